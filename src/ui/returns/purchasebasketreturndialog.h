#pragma once

#include "domain/purchases/basketreturn.h"
#include "domain/purchases/returnmode.h"
#include "ui/returns/basketreturnface.h"

class SqlDb;

// The return dialog of the purchase screen in return mode (a
// BasketReturnFace of the supplier): the switch puts the basket into the
// cash box. Save refuses a return that reaches neither the cash box nor a
// supplier picked from the list. Cancel leaves the screen in return mode
// with its basket.
class PurchaseBasketReturnDialog : public BasketReturnFace {
    Q_OBJECT
public:
    PurchaseBasketReturnDialog(QWidget* context, purchases::NewBuyScreenState& state, SqlDb& db,
                               BarcodeScannerService* reader);

Q_SIGNALS:
    // The return was written; the dialog has closed.
    void posted(const purchases::PurchaseReturnPosted& posted);

private:
    purchases::NewBuyScreenState& m_state;
    SqlDb& m_db;
    purchases::ReturnDialogForm m_form;
};
