#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/parties/partybalances.h"
#include "domain/parties/voucherreprint.h"

#include <QString>

class SqlDb;

// The client balance operations: money that moves between the shop and one
// client outside any sales invoice, each with its voucher (`sandam`, `fid`
// 0). A receipt ("له") credits the client: it pays the client's open credit
// invoices first, oldest first, and what is left goes to the balance. A
// payment ("عليه") debits the client's balance by the whole amount (an
// opening debt, or money handed to the client) and touches no invoice.
namespace clients {

// The operation is the voucher's `sand_type`: a receipt credits the client,
// a payment debits the client.
using VoucherType = voucherreprint::Kind;

// The payment methods of this path, as it stores them in `type_daf`. Other
// writers of the client vouchers number theirs otherwise, so the column is
// read in the coding of the path that wrote the row, which `fid` tells: 0 a
// balance operation, 1 a settle screen, an invoice number a voucher taken
// with a sale or a refund.
enum class BalanceMethod {
    Cheque = 1,
    Card = 2,
    Cash = 3,
};

// The filter of the opening-balance list, in its declared order: `settings`
// lists the balances above 0 ("له": the shop owes the client), `about` those
// below 0 ("عليه": the client owes the shop), `logout` every client.
enum class MenuAction {
    settings,
    about,
    logout,
};

// The balances a filter lists.
parties::BalanceSign signOf(MenuAction filter);

// The clients whose name contains `text` (matched as text), allowed by
// `filter`, in ascending number: `amil_num`, `amil_name` and `rasif`. A
// balance of exactly 0 is listed only under `logout`.
Result<Rows> balanceRows(SqlDb& db, const QString& text, MenuAction filter);

// The first field of the operation dialog that stops a save: the amount
// (empty, a lone ".", no number, or not above 0; or above 0 as typed but 0
// once taken at the shop's `places` decimals, "0.004" at 2), else the
// statement (empty or blanks only).
enum class OperationFormError {
    None,
    Amount,
    AmountBelowPlaces,
    Statement,
};
OperationFormError checkOperationForm(const QString& amountText, const QString& statement, int places);

struct BalanceOperation {
    qint64 clientId = 0;            // `amil_num`
    VoucherType operation = VoucherType::Receipt;
    BalanceMethod method = BalanceMethod::Cash;
    // The dialog's own cash-box switch; it counts only for cash, and the
    // workstation's switches are not consulted.
    bool boxSwitch = true;
    double amount = 0;              // as typed, at full precision
    QString statement;              // `byn`, and `couse` of the journal row
    QString date;                   // the working date "yyyy-MM-dd"; the time is the posting's
    int places = 2;                 // the shop's decimal places, for the spread's comparisons
};

// Whether the operation moves the cash box.
bool movesCashBox(const BalanceOperation& operation);

struct OperationPosted {
    qint64 voucher = 0; // the new `sand_id`
    QString time;       // "HH:mm:ss": the moment of the posting, on every row it wrote
    double amount = 0;  // as posted: the typed amount at the shop's decimals
};

// Posts the operation in one unit of work, all of it or nothing, and gives
// the new voucher's number and the moment it was stamped with (moment::now). The client's balance changes by relative updates
// and the open invoices are read inside the unit, so operations posted at the
// same time on two workstations both count. Refuses, writing nothing, an
// amount that is not above 0 ("InvalidAmountEntered") or too large to keep
// its last decimal ("amountTooLarge"), and a client that is gone
// ("clientNotFound").
//
// Payment: the balance lowered, the voucher (`sand_type` 2), then for cash
// with the switch on a "sandam" journal row of money out with the box.
// Receipt: the voucher (`sand_type` 1), the journal row of money in, the
// spread over the open credit invoices (one `tasdidfact` row per invoice
// paid, carrying the voucher's number), and what is left added to the balance.
Result<OperationPosted> saveOperation(SqlDb& db, const BalanceOperation& operation);

} // namespace clients
