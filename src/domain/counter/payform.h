#pragma once

#include "base/result.h"
#include "base/texts/livetext.h"
#include "base/texts/s.h"
#include "data/row.h"
#include "domain/sales/saleinput.h"

#include <QString>

#include <optional>

class SqlDb;

namespace counter {
struct ShopState;
}

// What the Pay dialog works out while the cashier types, on the counter's
// state (the amount paid, the discount and its percentage, the remainder,
// the payment type, the client), and how a press of its save button becomes
// the input of the posting. The dialog only shows these values.
//
// The remainder is always what stays owed once the discount and the amount
// paid (and, on an invoice posted again, what reached it from elsewhere) are
// all taken off the total, whichever field was typed last: a
// credit sale must never owe more than the customer did not pay.
namespace payform {

// The values of one opening of the dialog, shared with its save action.
struct PayValues {
    bool cashBoxOn = false;       // the switch `isOn` as the counter passed it
    int isSaving = 0;             // not 0 while a press of save is posting
    bool paidLessError = false;   // "المبلغ المدفوع أصغر من الإجمالي"
    bool paidNotLessError = false; // "المبلغ المدفوع أكبر من أو يساوي الإجمالي"
    bool paidInvalidError = false; // the amount paid does not read as a number
    bool paidTooLargeError = false; // the amount paid has more digits than money keeps
    bool surplusToBalance = false; // the surplus box is ticked
    double shownClientBalance = 0; // the balance of the client shown
    // On an invoice posted again: what reached it from elsewhere (vouchers,
    // other invoices' surplus) and stays paid; the remainder is net of it.
    double paidElsewhere = 0;
};

// Shown under the client field while it is empty on a credit sale.
inline constexpr texts::LiveText<&S::counterClientMissing> clientMissingText{};

// When the posting happens: the sale date (`Shop.dateStr`) and the time
// taken once as the save starts, both with Western digits.
struct SaveMoment {
    QString date;
    QString time;
};

// The input of the posting made of the counter's cart, client and Pay
// dialog values; the amount paid is the caller's (read strictly). The user
// is the one logged in, who may add clients when the permission test lets
// them.
sales::SaleInput saleInputOf(const counter::ShopState& state, const PayValues& values, double paid,
                             const SaveMoment& moment);

// The input with which the fast-sale keys post again an invoice loaded for
// editing: the cart with the invoice's stored payment type, discount, note
// and client. Cash, card and cheque are paid in full (a cash invoice keeps
// the larger amount it was handed, its change given back again); a credit
// invoice keeps the amount paid on it.
sales::SaleInput repostInputOf(const counter::ShopState& state, const PayValues& values, const SaveMoment& moment);

// The leading part of a discount text that is digits with at most one
// decimal point ("12.5x" keeps "12.5", "1.2.3" keeps "1.2").
QString keepLeadingNumber(const QString& text);

// The opening of the dialog (`_ShopState.haseb`, after `awa`): the cart's
// total, no discount, the client's balance when the counter has a client
// (with what the edited invoice owes added back), and the amount paid and
// remainder by `payAllDefault`. An invoice loaded for editing opens on its
// stored payment instead: its payment type, the amount paid at the counter,
// discount and note, with what reached it from elsewhere read afresh and
// counted as paid. An empty cart shows no dialog, nor does
// the return mode, whose payment is another dialog's. The balance read never
// fails: it gives 0.
enum class Opening {
    EmptyCart,
    ReturnMode,
    Pay,
};
Opening open(SqlDb& db, counter::ShopState& state, PayValues& values);

// Typing in the percentage, the discount and the amount paid (`text` is the
// field's new text); the button that pays the full amount. Each sets the
// remainder and its text. A discount or percentage that is no number (a
// lone ".") changes nothing else; an emptied amount paid becomes "0".
void typePercent(counter::ShopState& state, PayValues& values, const QString& text);
void typeDiscount(counter::ShopState& state, PayValues& values, const QString& text);
void typePaid(counter::ShopState& state, PayValues& values, const QString& text);
void payFull(counter::ShopState& state, PayValues& values);

// A payment-type chip. Credit (whose permission the caller has tested)
// empties the amount paid; credit and quote hide the surplus box; cash,
// card and cheque change nothing else.
void chooseType(counter::ShopState& state, PayValues& values, sales::PayType type);

// Every change of the client text (`text`) drops the client chosen and
// reads the suggestions; the list opens when there are some.
Status typeClient(SqlDb& db, counter::ShopState& state, const QString& text);
// A suggestion tapped: that client, its balance (with what the edited
// invoice owes added back) and its credit ceiling; the list closes.
void pickClient(SqlDb& db, counter::ShopState& state, PayValues& values, const Row& client);
// The client field is empty while the sale is on credit.
bool clientMissing(const counter::ShopState& state);

// The checks of a press of save that need no data. Gives the input to post,
// or none with the error flag set (or, for an empty client field where one
// is needed, nothing but the field's own message).
std::optional<sales::SaleInput> prepareSave(counter::ShopState& state, PayValues& values, const SaveMoment& moment);

// A posting refused for its amounts raises the dialog's error flags and
// gives true; other failures give false and are the caller's to show. A
// refused cheque sale, like a posted one, leaves the counter without a
// client. A client removed since it was picked ("clientNotFound") is
// dropped from the sale and from the counter, so that the field shows
// there is none until the cashier picks or types one again.
bool showRefusal(counter::ShopState& state, PayValues& values, const Failure& failure);

// After a posting: the balances and the time for the print, the payment
// type of the captions, the remainder; the note and the cart's product ids
// go. A cheque sale leaves the counter without a client.
void afterPosting(counter::ShopState& state, const sales::SaleInput& input, const sales::SalePosted& posted);

} // namespace payform
