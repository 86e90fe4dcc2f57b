#pragma once

#include "base/result.h"
#include "domain/clients/settlement.h"
#include "domain/parties/debtpaymentform.h"

#include <QString>

class SqlDb;

// A client paying off what it owes at the sales counter (`tasdidamil`):
// one receipt voucher (`sandam`, `sand_type` 1, `fid` 1, `type_daf` 1 cash,
// 2 card, 3 cheque), the amount spread over the client's open credit
// invoices oldest first, what they do not take on the client's balance, and
// a cash receipt in the cash box while the switch `isOn` is on.
namespace clients {

// The balance the counter's debt settlement shows for client `clientId`
// (getdin): with the counter editing invoice `editedFactId` (0 when not),
// that invoice's rest is left out of what the client owes, because it is
// about to be posted again; only when the invoice is a live one of that
// client. Minus it is what the client owes. A failing read is a failure.
Result<double> counterBalance(SqlDb& db, qint64 clientId, qint64 editedFactId);
// The same for the screen: never fails, a failing read gives 0.
double counterDebtBalance(SqlDb& db, qint64 clientId, qint64 editedFactId);

// The invoice whose rest counterDebtBalance leaves out, 0 for none.
qint64 leftOutInvoice(SqlDb& db, qint64 clientId, qint64 editedFactId);

struct CounterDebtPayment {
    qint64 clientId = 0;
    double amount = 0; // as typed; at the shop's decimals: the voucher's `mlgh` and the cash box's
    parties::DebtMethod method = parties::DebtMethod::Cash;
    QString statement;
    QString date;      // the form's date "yyyy-MM-dd"; the time is the posting's
    double total = 0;  // what the form showed as owed
    // The amount is above the total and the switch put the excess on the
    // balance: the excess cut to the shop's decimals (`excessText`) goes to
    // `rasif` first and the total is spread.
    bool excessToBalance = false;
    QString excessText;
    qint64 skipInvoice = 0; // the invoice the counter is editing, left out of the total
    int places = 2;
    bool boxSwitch = false; // `isOn`
};

// Posts the payment in one unit of work, all of it or nothing: the voucher,
// the excess on the balance, the spread (one `tasdidfact` row per invoice
// reached, naming the voucher), what it leaves on the balance, the cash box
// with its "sandam" journal row. Balances change by relative updates; the
// open invoices are read inside the unit. Refuses, writing nothing, an
// amount not above 0 ("InvalidAmountEntered") or too large to keep its last
// decimal ("amountTooLarge"), a client that is gone ("clientNotFound"), and,
// without `excessToBalance`, an amount above what the client owes now (at
// the shop's decimals, read inside the unit: another workstation may have
// taken a payment since the form opened), as pay-all does
// ("clientPaymentAboveDebt").
Result<PaymentPosted> tasdidamil(SqlDb& db, const CounterDebtPayment& payment);

} // namespace clients
