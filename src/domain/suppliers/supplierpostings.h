#pragma once

#include "base/result.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/parties/partyvouchers.h"

#include <QString>

class SqlDb;

// The steps every supplier voucher posting is made of, inside its unit of
// work; a failing step throws there, which rolls the whole unit back.
namespace suppliers {

// The amount a voucher is posted with: the typed amount at the shop's
// decimals. Refuses one that is 0 or less there, or not finite
// ("InvalidAmountEntered"), and one too large to keep its last decimal
// ("amountTooLarge").
Result<double> checkedAmount(double amount, int places, const QString& what);

// One `sandmo` row as a posting writes it (the party's number is the
// supplier's `resc_num`).
using VoucherRow = parties::VoucherRow;

// Inserts the voucher; gives its new `sand_id`.
Result<qint64> insertVoucher(SqlDb& db, const VoucherRow& voucher);

// Spreads a payment voucher's money over the supplier's open credit
// invoices (or those of `scope`), oldest first, one `tasdidfactb` row per
// invoice paid naming the voucher, with the date, time and statement given;
// held to `onlyInvoice` when it is not 0 (a payment on one invoice).
Result<parties::SpreadOutcome> spreadVoucher(SqlDb& db, qint64 supplierId, double amount, qint64 voucher,
                                             const QString& date, const QString& time, const QString& statement,
                                             int places,
                                             parties::SpreadScope scope = parties::SpreadScope::CreditOnly,
                                             qint64 onlyInvoice = 0);

// The surplus of overpaid purchase invoice `invoiceId`, above 0: while the
// supplier owes the shop nothing (`rasrec` 0 or above) it pays the
// supplier's other live invoices still owed, of any payment type, oldest
// first, each linked in `tasdidfactbfromfact`, and what they do not take
// lowers `rasrec`; when the supplier already owes the shop, all of it is
// added to that debt. Gives what went to the balance. Fails with
// "supplierNotFound" when the supplier row is gone.
Result<double> spreadPurchaseSurplus(SqlDb& db, qint64 supplierId, qint64 invoiceId, double surplus,
                                     const QString& date, const QString& time, int places);

} // namespace suppliers
