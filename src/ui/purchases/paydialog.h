#pragma once

#include "domain/purchases/payform.h"
#include "domain/purchases/purchaseinput.h"
#include "ui/parties/partypaydialog.h"

class SqlDb;

namespace purchases {
struct NewBuyScreenState;
}

// The Pay dialog of the purchase screen (a PartyPayDialog of the
// supplier): its values live in the screen's state and in the values of
// this one opening. Save posts the purchase (or keeps it as an order) and
// closes. A refusal or a failure is shown in the dialog, which stays open
// with what was typed.
class PurchasePayDialog
    : public PartyPayDialogOf<purchases::NewBuyScreenState, purchases::payform::PayValues> {
    Q_OBJECT
public:
    PurchasePayDialog(purchases::NewBuyScreenState& state, SqlDb& db, BarcodeScannerService* reader,
                      const QSize& screenSize, const purchases::payform::PayValues& values, QWidget* parent);

    void save() override;

Q_SIGNALS:
    // A purchase or an order was written; the dialog has closed. `lines`
    // is the basket as it was posted (the screen's basket is empty now).
    void posted(const purchases::PurchaseInput& input, const purchases::PurchasePosted& posted);

private:
    Face face() const override;
    void edited(Field field, const QString& text) override;
    void acted(Act act, int value) override;
};
