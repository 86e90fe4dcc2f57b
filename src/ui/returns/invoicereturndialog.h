#pragma once

#include "domain/returns/invoicereturn.h"
#include "domain/returns/returnforms.h"
#include "ui/returns/invoicereturnface.h"

class SqlDb;

// The return dialog of a whole sales invoice (an InvoiceReturnFace of the
// client): the switch gives the money back out of the cashier and changes
// only for an invoice with a client; what the client's balance takes shows
// while it is off. Escape closes it while it does not post.
class InvoiceReturnDialog : public InvoiceReturnFace {
    Q_OBJECT
public:
    InvoiceReturnDialog(QWidget* context, SqlDb& db, BarcodeScannerService* reader, returns::InvoiceReturnForm form,
                        bool cashBoxOn);

Q_SIGNALS:
    // The return was written; the dialog has closed.
    void posted(const returns::ReturnPosted& posted);

private:
    returns::InvoiceReturnForm m_form;
};
