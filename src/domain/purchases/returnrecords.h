#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

#include <functional>
#include <optional>

class SqlDb;

// The records of a purchase return and of a cancelled purchase invoice.
//
// `fbreturn` holds one header per return: a whole invoice (`f_id` its
// `factb_id`) or a basket of products sent back without one (`f_id` 0);
// `fact_type` is always 1 and `state` 0, and `total` is what the return was
// worth (the whole invoice: what the shop had paid on it and kept; the
// basket: its total). Its lines are `retprod` rows of `type` 1, and they
// name their return in two ways: the lines of a whole invoice carry the
// invoice's number in `fbr_id`, the lines of a basket the header's own
// `fbr_id`. Every reader finds them through returnLines() (one return) or
// returnLinesSql() (the returns of a period in one statement). An invoice
// and a basket return can carry one number (invoice 42, return 42): the
// lines written now say which way they name their return (`linekind`),
// so neither return takes the other's lines; lines written before the
// column existed are read by the header's rule alone. The column comes
// with the start-time repairs (startup::runAll), as on every opened file.
//
// `canceldbey` holds the lines of a cancelled invoice, copied there before
// they leave `buyprod`; the invoice's header stays with `state` 2.
namespace purchases {

// The purchase invoice summary of the return dialog (`newbuyscrre.fahssbey`).
struct PurchaseSummary {
    qint64 factbId = 0;
    double rest = 0;
    double total = 0;
    double paye = 0;
    qint64 amilid = 0;  // the supplier, 0 for none
    QString amilname;   // the supplier's name, empty for none (or a supplier row that is gone)
    int type = 0;       // `fact_type`
};

// The live purchase invoice `factbId` (`state` 0); none when there is no
// such invoice, or it was returned or cancelled.
Result<std::optional<PurchaseSummary>> fahssbey(SqlDb& db, qint64 factbId);

// The number the next purchase return is expected to carry: the largest
// `fbr_id` + 1, 1 when there is none. Only shown: a posting takes its
// number from its own insert.
Result<qint64> getreturnid(SqlDb& db);

// Where the money of a return went, as its header keeps it
// (`fbreturn.refundmode`). Returns written before the column existed hold
// none: their basket returns count as credited to the supplier's account,
// as they always did.
enum class RefundTarget : int {
    None = 0,            // nothing moved: nothing was paid, or no way was open
    CashBox = 1,         // into the cash box, with a "refactb" journal row (a whole
                         // invoice: what the box had paid; the rest onto the account)
    SupplierAccount = 2, // onto the supplier's account (a whole invoice: with a payment voucher "rfb")
};

// The condition, over the `fbreturn` row named `alias`, that its money went
// onto the supplier's account: what a supplier's statement debits of a
// basket return. A return written before the mode was stored counts as
// credited.
//   SELECT TOTAL(r.total) FROM fbreturn r WHERE r.momid = ? AND <creditedToSupplierSql("r")>
QString creditedToSupplierSql(const QString& alias);

// `factb.leftonaccount` of an invoice that a return or a cancellation took
// out of the live ones: what of the money the shop paid on it stays with
// the supplier and shows on no other row of the supplier's statement. That
// is the surplus of a cash purchase paid beyond its total on the purchase
// screen, which stays where it went (the supplier's older invoices, its
// balance) while the cash box gets back only the total; a surplus that
// came from the supplier's own account goes back with it and leaves
// nothing. Below 0 it is what the other rows count twice: the surplus of
// another invoice that had paid a returned one, refunded with it. Inside
// the posting's unit of work.
Status keepLeftOnAccount(SqlDb& db, qint64 factbId, double amount);

// The same amount as a statement reads it from the `factb` row named
// `alias`: none for a live invoice and for one left before it was kept.
QString leftOnAccountSql(const QString& alias);

// The header of a return as a posting writes it.
struct PurchaseReturnHeader {
    qint64 fId = 0;     // the returned invoice, 0 for a basket
    double total = 0;
    qint64 momid = 0;   // the supplier, 0 for none
    QString momname;
    QString date;       // "yyyy-MM-dd"
    QString time;       // "HH:mm:ss"
    RefundTarget mode = RefundTarget::None;
};
// Inserts the header; gives the `fbr_id` the insert made.
Result<qint64> insertReturnHeader(SqlDb& db, const PurchaseReturnHeader& header);

// Which way the lines of a return name it (`retprod.linekind`).
enum class ReturnKind : int {
    WholeInvoice = 1, // `fbr_id` is the returned invoice's `factb_id`
    Basket = 2,       // `fbr_id` is the return's own `fbr_id`
};

// One returned line, stored as given (a caller cuts what it must).
struct PurchaseReturnLine {
    qint64 productId = 0;
    QString productName;
    double unitCost = 0;   // `product_cost`
    double costTotal = 0;  // `cost_total`
    double quantity = 0;   // `product_quantity`
};
// `linesKey`: the `fbr_id` the line carries, the invoice's number for
// ReturnKind::WholeInvoice, the return's own for ReturnKind::Basket.
Status insertReturnLine(SqlDb& db, ReturnKind kind, qint64 linesKey, const PurchaseReturnLine& line);

// The lines of return `fbrId`, in the order written, by the rule of the
// header: through `f_id` for a whole invoice, through `fbr_id` for a
// basket. Columns `product_id`, `product_name`, `product_cost`,
// `cost_total` and `product_quantity`. A return that does not exist has
// none.
Result<Rows> returnLines(SqlDb& db, qint64 fbrId);

// The same rule as an SQL condition that joins the return headers
// `fbreturn` named `header` (a table alias) to their lines `retprod` named
// `line`, for readers of many returns in one statement:
//   SELECT ... FROM fbreturn h JOIN retprod l ON <returnLinesSql("h", "l")>
//   WHERE h.date BETWEEN ? AND ?
// It holds no bound value. Either table may drive the join: from the
// headers it finds the lines on `retprod_fbr`; from the lines (those of a
// product, say) it finds each line's header on the header's key or on
// `fbreturn_fid`. A line whose header is gone joins nothing.
QString returnLinesSql(const QString& header, const QString& line);

// Takes `quantity`, cut toward zero to 3 decimals, out of the stock of a
// product that keeps stock, by a relative update; the stock may go below 0.
// A service, or a product whose record is gone, is left as it is.
Status takeOutOfStock(SqlDb& db, qint64 productId, double quantity);

// One line of a saved purchase invoice (`buyprod`), as a return or a
// cancellation takes it over.
struct BoughtLine {
    qint64 productId = 0;
    QString productName;
    double unitCost = 0;
    double costTotal = 0;
    double quantity = 0; // as stored
};

// Takes the lines of invoice `factbId` away, in the order written: each
// line's goods leave the stock (takeOutOfStock) and `keep` records it
// where it goes; then the invoice's `buyprod` rows are deleted. Inside the
// caller's unit of work; a failing step throws.
void takeBackLines(SqlDb& db, qint64 factbId, const std::function<void(const BoughtLine&)>& keep);

// The lines of the cancelled invoice `factbId`, in the order written.
Result<Rows> cancelledLines(SqlDb& db, qint64 factbId);

// What the purchase of invoice `factbId` took out of the cash box when it
// was posted: the net of its own "factb" journal rows, 0 when they took
// nothing (a card or cheque purchase, or one saved while the box was not
// kept). What came back of it is all a return or cancellation puts in.
Result<double> takenFromBox(SqlDb& db, qint64 factbId);

// What the supplier's debt to the shop covered of invoice `factbId` when it
// was posted (its "bsd" payment rows), at `places` decimals: a return or
// cancellation puts it back onto that debt.
Result<double> coveredByDebt(SqlDb& db, qint64 factbId, int places);

} // namespace purchases
