#pragma once

#include "domain/purchases/cancellation.h"
#include "ui/returns/cancelconfirmface.h"

class SqlDb;

// The confirmation of a purchase cancellation (a CancelConfirmFace), by the
// invoice's code: an invoice that is not live gets the not-found text and
// OK; the others say what the cancellation does to the supplier's account,
// or which invoice is cancelled, with Cancel and Save. Only its buttons
// close it.
class PurchaseCancelDialog : public CancelConfirmFace {
    Q_OBJECT
public:
    PurchaseCancelDialog(QWidget* context, SqlDb& db, purchases::CancelClass invoice, bool cashBoxOn);

Q_SIGNALS:
    // The invoice was cancelled; the dialog has closed.
    void cancelled(const purchases::CancelPosted& posted);
};
