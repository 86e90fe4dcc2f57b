#pragma once

#include "domain/purchases/invoicereturn.h"
#include "domain/purchases/returnrecords.h"
#include "ui/returns/invoicereturnface.h"

class SqlDb;

// The return dialog of a whole purchase invoice (an InvoiceReturnFace of
// the supplier): the switch brings the paid amount back into the cash box
// (off, and not to be turned on, while the purchases' cash switch is off);
// what the supplier's account takes shows while it is off and there is a
// supplier. Only its buttons close it.
class PurchaseReturnDialog : public InvoiceReturnFace {
    Q_OBJECT
public:
    struct Form {
        purchases::PurchaseSummary summary;
        bool toCashBox = false;
        QString date;  // the return date, today at opening
        QString note;
        bool saving = false;
    };

    PurchaseReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader, Form form, bool cashBoxOn);

Q_SIGNALS:
    // The return was written; the dialog has closed.
    void posted(const purchases::PurchaseReturnPosted& posted);

private:
    Form m_form;
};
