#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/purchases/purchaseinput.h"

#include <QString>

#include <optional>

class SqlDb;

namespace purchases {
struct NewBuyScreenState;
}

// What the purchase Pay dialog works out while the user types, on the
// purchase screen's state (the amount paid, the discount and its
// percentage, what stays owed, the supplier), and how a press of save
// becomes the input of the posting. The dialog only shows these values.
//
// What stays owed is always the cut total less the discount and the amount
// paid (and, on an invoice posted again, what reached it from elsewhere),
// whichever field was typed last: the one rule of the sale's Pay dialog.
namespace purchases::payform {

// The values of one opening of the dialog, shared with its save action.
struct PayValues {
    bool cashBoxOn = false;               // the switch `isOn1` as the screen passed it
    codes::PayType paymentType = codes::PayType::Cash;
    double supplierBalance = 0;           // the picked supplier's balance (getdin)
    bool isPosting = false;               // a press of save is posting
    bool paidBelowTotalError = false;     // "المبلغ المدفوع أصغر من الإجمالي"
    bool paidAtLeastTotalError = false;   // "المبلغ المدفوع أكبر من أو يساوي الإجمالي"
    // On an invoice posted again: what reached it from elsewhere and stays
    // paid (vouchers of several invoices, other invoices' surpluses).
    double paidElsewhere = 0;
    // The message of the last refusal that has no caption, empty for none,
    // and the key it was said by.
    QString refusalText;
    QString refusalKey;
};

// When the posting happens: the time taken once as the save starts and
// today's date (the date a purchase order keeps), Western digits.
struct SaveMoment {
    QString today;
    QString time;
};

enum class Opening {
    EmptyBasket,
    ReturnMode,
    Pay,
};

// The opening (`hasebbey`): cash, "0" in the three amount fields, no
// discount, what stays owed the total (0 with `prefillPaid`, the paid field
// then showing the total), the supplier field showing `supplierName`, the
// balance of `idmom`, the product panel closed. A failing balance read
// fails the opening: no dialog.
Result<Opening> open(SqlDb& db, NewBuyScreenState& state, PayValues& values);

// Typing in the paid, discount and percentage fields (`text` is the new
// text, already kept to its leading number); the button that pays the
// full amount; a type chip (Term only once its permission test passed).
void typePaid(NewBuyScreenState& state, PayValues& values, const QString& text);
void typeDiscount(NewBuyScreenState& state, PayValues& values, const QString& text);
void typePercent(NewBuyScreenState& state, PayValues& values, const QString& text);
void payFull(NewBuyScreenState& state, PayValues& values);
void chooseType(NewBuyScreenState& state, PayValues& values, codes::PayType type);

// Every change of the supplier text forgets the pick and reads the
// suggestions; the list opens when there are some. A failing read keeps
// the list as it was.
Status typeSupplier(SqlDb& db, NewBuyScreenState& state, const QString& text);
// A suggestion tapped: that supplier and its balance; the list closes.
Status pickSupplier(SqlDb& db, NewBuyScreenState& state, PayValues& values, const Row& supplier);

// The balance box: none while no supplier is picked; otherwise its text
// (`Uponyou` or `Foryou`, a space and the amount as money in the current
// language's form) and whether
// it is the red one (the supplier owes the shop).
struct BalanceBox {
    bool shown = false;
    bool owesShop = false;
    QString text;
};
BalanceBox balanceBox(const NewBuyScreenState& state, const PayValues& values);

// The input of the posting made of the screen's basket, supplier and the
// dialog's values; `paid` is the caller's (read strictly).
PurchaseInput purchaseInputOf(const NewBuyScreenState& state, const PayValues& values, double paid,
                              const SaveMoment& moment);

// The first check of a press of save: a typed name that is already a
// supplier's (the exact name, case as typed) must have been picked from the
// suggestions. Sets `isNameExists` (left as it was when the count cannot be
// read); refused, `refusalText` says to pick the supplier. Gives whether
// the press goes on.
bool supplierNamePicked(SqlDb& db, NewBuyScreenState& state, PayValues& values);

// The checks of a press of save that need no data: an amount paid that is
// not empty and reads as a number (a purchase order does not use it). Gives
// the input, or none with the paid caption raised. Sets `hour`.
std::optional<PurchaseInput> prepareSave(NewBuyScreenState& state, PayValues& values, const SaveMoment& moment);

// A posting refused for its amounts raises the caption the refusal names
// and gives true; other refusals set `refusalText`, also giving true;
// failures the user cannot fix give false and are the caller's to show.
bool showRefusal(PayValues& values, const Failure& failure);

// After a posting: the balances for the print, the supplier made, what
// stays owed; the basket emptied and edit mode left with the next number
// shown, so that the next purchase never overwrites the saved one.
void afterPosting(SqlDb& db, NewBuyScreenState& state, const PurchasePosted& posted);

} // namespace purchases::payform
