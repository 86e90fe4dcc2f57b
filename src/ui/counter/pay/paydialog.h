#pragma once

#include "domain/counter/payform.h"
#include "domain/sales/saleinput.h"
#include "ui/parties/partypaydialog.h"

class SqlDb;

namespace counter {
struct ShopState;
}

// The Pay dialog of the sales counter (a PartyPayDialog of the client):
// its values live in the counter's state and in the values of this one
// opening. Save checks the amounts, then posts the sale through the sale
// posting and closes. A credit sale that would take the client over its
// ceiling writes nothing: the refusal shows over the dialog, which stays
// open with the cart, the client and the amounts as they were. Cancel, Escape or a tap outside close it without
// effect while it is not posting.
class PayDialog : public PartyPayDialogOf<counter::ShopState, payform::PayValues> {
    Q_OBJECT
public:
    PayDialog(counter::ShopState& state, SqlDb& db, BarcodeScannerService* reader, const QSize& screenSize,
              const payform::PayValues& values, QWidget* parent);

    void save() override;

Q_SIGNALS:
    // An invoice or a quote was written; the dialog has closed. The
    // receiver reports the change to the rest of the program.
    void posted(const sales::SaleInput& input, const sales::SalePosted& posted);
    // Lines of products deleted meanwhile were taken out of the cart; the
    // dialog has closed, for the cashier to pay the cart as it is now.
    void cartChanged();

private:
    Face face() const override;
    void edited(Field field, const QString& text) override;
    void acted(Act act, int value) override;
};
