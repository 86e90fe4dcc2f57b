/*
 * Reads and writes the records behind purchase returns: the return headers in `fbreturn`, their
 * lines in `retprod`, and the figures of the invoice concerned. Some functions build SQL
 * conditions instead of running them, so that different queries judge old and new rows by one
 * rule. Most report failure through their Result or Status; takeBackLines returns nothing and lets
 * a failure out through value(), so it belongs inside a transaction.
 */
#include "domain/purchases/returnrecords.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/journal.h"
#include "domain/purchases/records.h"
#include "domain/catalogue/stockchange.h"

#include <algorithm>

namespace purchases {

// An invoice that is missing or not live gives an empty optional, which is a success; only a
// failed read is a Failure. The left join keeps invoices without a supplier, whose amilname is
// left unset.
Result<std::optional<PurchaseSummary>> fahssbey(SqlDb& db, qint64 factbId)
{
    auto rows = db.readData(QStringLiteral("SELECT f.factb_id, f.rest, f.total, f.paye, f.moard_id, f.fact_type, "
                                           "r.resc_name FROM factb f LEFT JOIN resc r ON r.resc_num = f.moard_id "
                                           "WHERE f.factb_id = ? AND f.state = 0"),
                            {factbId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<PurchaseSummary>();
    const Row& r = rows.value().first();
    PurchaseSummary s;
    s.factbId = r.integer(QStringLiteral("factb_id"));
    s.rest = money::safeDouble(r.value(QStringLiteral("rest")), 0);
    s.total = money::safeDouble(r.value(QStringLiteral("total")), 0);
    s.paye = money::safeDouble(r.value(QStringLiteral("paye")), 0);
    s.amilid = r.integer(QStringLiteral("moard_id"));
    s.type = int(r.integer(QStringLiteral("fact_type")));
    if (s.amilid != 0)
        s.amilname = r.text(QStringLiteral("resc_name"));
    return std::optional<PurchaseSummary>(s);
}

Result<qint64> getreturnid(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT MAX(fbr_id) AS largest FROM fbreturn"));
    if (!rows)
        return rows.failure();
    // A largest number of 41 gives 42. Nothing is reserved: two screens may be shown the same
    // number, and insertReturnHeader does not take it, as its INSERT leaves `fbr_id` out.
    return rows.value().value(0).integer(QStringLiteral("largest")) + 1;
}

// The refund mode is stored as the enum's integer, the form creditedToSupplierSql compares with,
// so the values of RefundTarget must not be renumbered.
Result<qint64> insertReturnHeader(SqlDb& db, const PurchaseReturnHeader& h)
{
    return db.insertData(QStringLiteral("INSERT INTO fbreturn (f_id, fact_type, total, state, momid, momname, date, "
                                        "time, refundmode) VALUES (?, 1, ?, 0, ?, ?, ?, ?, ?)"),
                         {h.fId, h.total, h.momid, h.momname, h.date, h.time, int(h.mode)});
}

Status keepLeftOnAccount(SqlDb& db, qint64 factbId, double amount)
{
    auto done = db.updateData(QStringLiteral("UPDATE factb SET leftonaccount = ? WHERE factb_id = ?"), {amount, factbId});
    if (!done)
        return done.failure();
    return {};
}

// Gives an SQL expression, not a value. While the invoice's state is 0 it yields NULL, whatever
// the column holds. The alias may not be empty, as the text would then begin its column names with
// a bare dot.
QString leftOnAccountSql(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.state = 0 THEN NULL ELSE %1.leftonaccount END").arg(alias);
}

QString creditedToSupplierSql(const QString& alias)
{
    const QString column = alias.isEmpty() ? QStringLiteral("refundmode") : alias + QStringLiteral(".refundmode");
    // A header whose `refundmode` is NULL counts as credited to the supplier, because COALESCE
    // puts that very mode in its place. The mode is written into the text as a number, so the
    // caller has no extra value to bind.
    return QStringLiteral("COALESCE(%1, %2) = %2").arg(column).arg(int(RefundTarget::SupplierAccount));
}

// What `linesKey` must be depends on `kind`, as returnLinesSql looks the lines up again: the
// header's `f_id` for WholeInvoice, its `fbr_id` for Basket.
Status insertReturnLine(SqlDb& db, ReturnKind kind, qint64 linesKey, const PurchaseReturnLine& l)
{
    auto done = db.insertData(QStringLiteral("INSERT INTO retprod (fbr_id, type, product_id, product_name, "
                                             "product_cost, cost_total, product_quantity, linekind) "
                                             "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                              {linesKey, l.productId, l.productName, l.unitCost, l.costTotal, l.quantity, int(kind)});
    if (!done)
        return done.failure();
    return {};
}

QString returnLinesSql(const QString& header, const QString& line)
{
    // Two branches on the header's kind, each an equality on `retprod.fbr_id`
    // and on a key of `fbreturn`, so that SQLite searches an index from
    // either side. A line of unknown kind (written before `linekind`)
    // follows its header.
    const QString h = header + QLatin1Char('.');
    const QString l = line + QLatin1Char('.');
    // The two kinds of key can be equal, so the kind has to decide. A header with `f_id` 12 takes
    // lines keyed 12 of kind WholeInvoice; a basket return with `f_id` 0 and `fbr_id` 12 takes
    // lines keyed 12 of kind Basket. A NULL kind satisfies either branch.
    return QStringLiteral("((%1f_id <> 0 AND %2fbr_id = %1f_id AND COALESCE(%2linekind, %3) = %3) "
                          "OR (%1f_id = 0 AND %2fbr_id = %1fbr_id AND COALESCE(%2linekind, %4) = %4))")
        .arg(h, l, QString::number(int(ReturnKind::WholeInvoice)), QString::number(int(ReturnKind::Basket)));
}

Result<Rows> returnLines(SqlDb& db, qint64 fbrId)
{
    return db.readData(QStringLiteral("SELECT l.product_id, l.product_name, l.product_cost, l.cost_total, "
                                      "l.product_quantity FROM fbreturn h JOIN retprod l ON %1 "
                                      "WHERE h.fbr_id = ? ORDER BY l.rowid")
                           .arg(returnLinesSql(QStringLiteral("h"), QStringLiteral("l"))),
                       {fbrId});
}

Status takeOutOfStock(SqlDb& db, qint64 productId, double quantity)
{
    return catalogue::restock(db, productId, -quantity);
}

// Undoes the lines of an invoice: each line's quantity leaves the stock, then `keep` receives the
// line so the caller can store it elsewhere. The rows are deleted last, after every line has been
// handed over. Run it in a unit of work, since a failure halfway would otherwise leave stock moved
// for lines that still exist.
void takeBackLines(SqlDb& db, qint64 factbId, const std::function<void(const BoughtLine&)>& keep)
{
    const Rows lines = db.readData(QStringLiteral("SELECT product_id, product_name, product_cost, cost_total, "
                                                  "product_quantity FROM buyprod WHERE factb_id = ? ORDER BY rowid"),
                                   {factbId})
                           .value();
    for (const Row& l : lines) {
        const BoughtLine line{l.integer(QStringLiteral("product_id")), l.text(QStringLiteral("product_name")),
                              money::safeDouble(l.value(QStringLiteral("product_cost")), 0),
                              money::safeDouble(l.value(QStringLiteral("cost_total")), 0),
                              money::safeDouble(l.value(QStringLiteral("product_quantity")), 0)};
        takeOutOfStock(db, line.productId, line.quantity).value();
        keep(line);
    }
    db.deleteData(QStringLiteral("DELETE FROM buyprod WHERE factb_id = ?"), {factbId}).value();
}

Result<Rows> cancelledLines(SqlDb& db, qint64 factbId)
{
    return db.readData(QStringLiteral("SELECT product_id, product_name, product_cost, product_tax, cost_total, "
                                      "product_quantity FROM canceldbey WHERE factb_id = ? ORDER BY rowid"),
                       {factbId});
}

Result<double> takenFromBox(SqlDb& db, qint64 factbId)
{
    auto net = cashbox::netOf(db, cashbox::Kind::Factb, factbId);
    if (!net)
        return net.failure();
    // Money paid out makes the journal's net negative, so the sign is turned: a net of -150 means
    // 150 was taken. A net above 0 means nothing is left taken and gives 0.
    return std::max(0.0, -net.value().net);
}

Result<double> coveredByDebt(SqlDb& db, qint64 factbId, int places)
{
    // TOTAL yields 0.0 where SUM would yield NULL, and an aggregate without GROUP BY always
    // returns one row, so first() below has a row even when no debt was set against the invoice.
    auto rows = db.readData(QStringLiteral("SELECT TOTAL(amount) AS used FROM tasdidfactb "
                                           "WHERE factb_id = ? AND sandid = 0 AND byn = ?"),
                            {factbId, codes::debtSetAgainst});
    if (!rows)
        return rows.failure();
    // Rows of 30 and 20.5 give 50.5. The sum is rounded to the money's decimals to drop the
    // residue of adding doubles, and a negative sum counts as 0.
    return std::max(0.0, money::roundOnDecimalText(places, rows.value().first().real(QStringLiteral("used"))));
}

} // namespace purchases
