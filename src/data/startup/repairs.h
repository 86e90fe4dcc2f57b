#pragma once

#include "base/result.h"

class SqlDb;

// Brings a data file made by an earlier version of the program to the
// current layout: columns appended to old tables, tables made when missing,
// old time texts normalised, orphan barcodes removed. Each routine looks at
// the file first and changes only what is missing, so running it on a
// complete file only reads. Each runs as one unit of work: a failure leaves
// the file as the routine found it, and the next start tries again.
// A routine that deletes or rewrites rows from what it read writes only
// once the tables it read were found whole (a damaged page may read as no
// row without an error); else it writes nothing and fails as damaged.
namespace startup {

// `products2.visibl`, `isfav`, `wsf`; `iadadat.ison21`, `ison32` .. `ison35`.
Status addColumnIfNotExists(SqlDb& db);
// `iadadat.ison24`, `ison26`.
Status addColumnIfNotExists2(SqlDb& db);
// `addtomagaza.state`.
Status addColumnIfNotExists3(SqlDb& db);
// The tables `tasdidfactfromfact`, `tasdidfactbfromfact`, `cfyiftitah`.
// Each is tried even when an earlier one failed; gives the first failure.
Status faaaf(SqlDb& db);
// `fact.userid`.
Status addColusertofacts(SqlDb& db);
// The table `latamilprix`.
Status addtable(SqlDb& db);
// `factb.checktime`, `fact.returner`, `fact.checktime`. The start that adds a
// `checktime` column also turns Arabic-Indic digits of that table's invoice
// times into 0 to 9 and marks every row 1, together with the column.
Status checktime(SqlDb& db);
// `freturn.refundmode`: how a sales return gave its money back. Left empty
// on the returns already in the file, which the readers take by the rule of
// their own records.
Status addReturnRefundMode(SqlDb& db);
// `freturn.creditback`: what of the client's balance the returned invoice
// had used, given back onto that balance by the return. Left empty on the
// returns already in the file, which gave nothing of the kind back.
Status addReturnCreditBack(SqlDb& db);
// `retprod.linekind`: which of the two ways a purchase return's line names
// its return (1: through the returned invoice's number, 2: through the
// return's own number), so that an invoice and a return of one number keep
// their lines apart. Left empty on the lines already in the file, which
// the readers take by the rule of their headers alone.
Status addReturnLineKind(SqlDb& db);
// `fbreturn.refundmode`: how a purchase return gave its money back. Left
// empty on the returns already in the file, which the readers take as they
// always did.
Status addPurchaseReturnRefundMode(SqlDb& db);
// `factb.leftonaccount`: what the return or the cancellation of a purchase
// left on the supplier's account of the invoice's money (its surplus paid
// at posting). Left empty on the invoices already in the file, which the
// readers take as they always did.
Status addPurchaseLeftOnAccount(SqlDb& db);

// Appends to the settings row `journaltimes`, the last cash-journal row
// whose time a start has checked (0 on the files before it: the next start
// checks the whole journal once).
Status addJournalTimesMark(SqlDb& db);
// Deletes the barcodes of products that are neither in `products2` nor in the
// deleted-products basket.
Status checkbar(SqlDb& db);
// Cleans the binary noise that relative stock updates of earlier versions
// left in `products2.product_quantity`: a stock a few units in the last
// place away from a value of 3 decimals (7.4999999999999982, 16.622999999999998)
// becomes that value (7.5, 16.623). A stock with more real decimals
// (1.23456) is left as it is. Each row is written only while it still holds
// the value read, so a sale made meanwhile on another workstation stands.
Status cleanStockNoise(SqlDb& db);
// Cleans the binary noise that relative updates of earlier versions left in
// the money the books keep: the balances `amil.rasif` and `resc.rasrec`,
// the rests and paid amounts of `fact` and `factb`, and the box's
// `money.total`. A value within 1e-9 of a multiple of the shop's last
// decimal (`numpart` of the settings row) becomes that multiple
// (-0.1000000000000002 -> -0.1, 5.55e-17 -> 0); a value with more real
// decimals (10.004 at 2 places) is left as it is, and so is every value of
// a file without a settings row. Each value is written only while it still
// holds the value read, in the statement that reads it.
// It reads every invoice, so it runs once per count of decimals: the
// settings row's `moneyplaces` keeps the count it last ran at. Since this
// version every relative update of that money writes at the shop's
// decimals itself, so nothing new is left to clean.
Status cleanMoneyNoise(SqlDb& db);
// Appends to the settings row `moneyplaces`, the shop's count of decimals
// at which the money noise was last cleaned (empty on the files before it:
// the next start cleans them once).
Status addMoneyNoiseMark(SqlDb& db);

} // namespace startup
