/*
 * Builds the money totals and chart series of a period from SQL aggregates. Most figures go
 * through sumOf or sumsOf, which read the single row of an aggregate statement, with the dates
 * bound by periodArgs; the product and expense charts read short lists of rows instead and turn
 * them into shares here. The two product charts start from the same grouped subquery,
 * productsOfLiveSales, and differ in how they rank and name its rows. The functions share no state
 * and can be called in any order, and a failed read is returned as it is.
 */
#include "domain/reports/activityfigures.h"

#include "base/helpers.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/cashbox/journal.h"
#include "domain/clients/clientcodes.h"
#include "domain/parties/suppliercodes.h"
#include "domain/purchases/records.h"
#include "domain/reports/reportsql.h"
#include "domain/sales/salecodes.h"

#include <algorithm>

namespace reportdata {
namespace {

namespace sale = sales::codes;
using PurchaseType = purchases::codes::PayType;

QVariantList periodArgs(const Period& period)
{
    // The order matters: the first value binds to ?1 and the second to ?2. BETWEEN includes both
    // ends, so a period with equal bounds covers that one day. Because the parameters are
    // numbered, a statement may repeat them and still take just these two values.
    return {pos::arabicToEnglishNumbers(period.from), pos::arabicToEnglishNumbers(period.to)};
}

// The reals of the one row of an aggregate statement.
Result<QList<double>> sumsOf(SqlDb& db, const QString& sql, const QVariantList& args)
{
    QList<double> sums;
    Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        for (int i = 0; i < c.count(); ++i)
            sums.append(c.real(i));
        // Returning false stops the stream after the first row, so sums holds one entry per
        // selected column, in the order of the SELECT.
        return false;
    });
    if (!read)
        return read.failure();
    return sums;
}

Result<double> sumOf(SqlDb& db, const QString& sql, const QVariantList& args = {})
{
    auto sums = sumsOf(db, sql, args);
    if (!sums)
        return sums.failure();
    // value(0) falls back to 0 when the list is empty, where first() would need an entry.
    return sums.value().value(0);
}

// The sum of `total` of each payment type, in the order cash, credit, card,
// cheque, as columns of a statement over `fact` or `factb`.
QString totalsByType(int cash, int credit, int card, int cheque)
{
    // A CASE without ELSE gives NULL for the other types, which TOTAL skips, and a type with no
    // invoice comes out as 0.0 rather than NULL. An invoice of a fifth type is in none of these
    // columns, so the four need not add up to the overall total.
    return QStringLiteral("TOTAL(CASE WHEN fact_type = %1 THEN total END), "
                          "TOTAL(CASE WHEN fact_type = %2 THEN total END), "
                          "TOTAL(CASE WHEN fact_type = %3 THEN total END), "
                          "TOTAL(CASE WHEN fact_type = %4 THEN total END)")
        .arg(cash)
        .arg(credit)
        .arg(card)
        .arg(cheque);
}

// The lines of the period's live sales invoices, one row per product
// named by `product_id`: `first`, where the product first appears when the
// invoices are read in number order and each one's lines in stored order
// (the invoice number above the line's row number, both below 2^31 and
// 2^32), `n` the number of lines, and `line_name` the name stored on the
// line where it first appears.
QString productsOfLiveSales()
{
    // The factor 4294967296 is 2^32, which makes the invoice number outrank the row number:
    // invoice 3, row 10 gives 12884901898, below anything from invoice 4. SQLite takes a bare
    // column from the row that supplied a lone MIN, which is why product_name is that of the first
    // line. Adding another MIN or MAX to this SELECT would make that choice unreliable.
    return QStringLiteral("SELECT s.product_id AS id, COUNT(*) AS n, "
                          "MIN(s.fact_id * 4294967296 + s.rowid) AS first, s.product_name AS line_name "
                          "FROM fact f JOIN saledprod s ON s.fact_id = f.fact_id "
                          "WHERE %1 AND f.date BETWEEN ?1 AND ?2 GROUP BY s.product_id")
        .arg(sale::liveInvoice(QStringLiteral("f")));
}

} // namespace

Result<double> cashMovement(SqlDb& db, const Period& period)
{
    return sumOf(db,
                 QStringLiteral("SELECT TOTAL(%1) FROM editboxmoney e WHERE e.date BETWEEN ?1 AND ?2")
                     .arg(cashbox::movementSql(QStringLiteral("e"))),
                 periodArgs(period));
}

Result<double> expensesTotal(SqlDb& db, const Period& period)
{
    return sumOf(db, QStringLiteral("SELECT TOTAL(amount) FROM Masrofat WHERE date BETWEEN ?1 AND ?2"),
                 periodArgs(period));
}

namespace trackstore {

Result<SalesFigures> bey(SqlDb& db, const Period& period)
{
    // The results are read by position below: total is 0, the four payment types are 1 to 4, then
    // rimis, tax and the owed sum. A column added in the middle shifts every index after it.
    auto sums = sumsOf(db,
                       QStringLiteral("SELECT TOTAL(total), %1, TOTAL(rimis), TOTAL(tax), TOTAL(%3) "
                                      "FROM fact WHERE %2 AND date BETWEEN ?1 AND ?2")
                           .arg(totalsByType(sale::cash, sale::credit, sale::card, sale::cheque),
                                sale::notCancelled(), reportsql::saleOwed(QStringLiteral("fact"))),
                       periodArgs(period));
    if (!sums)
        return sums.failure();
    const QList<double>& s = sums.value();
    SalesFigures f;
    f.total = s.value(0);
    f.cash = s.value(1);
    f.credit = s.value(2);
    f.card = s.value(3);
    f.cheque = s.value(4);
    f.discounts = s.value(5);
    f.taxes = s.value(6);
    f.owed = s.value(7);
    return f;
}

Result<double> rett(SqlDb& db, const Period& period)
{
    return sumOf(db, QStringLiteral("SELECT TOTAL(total) FROM freturn WHERE state = 0 AND date BETWEEN ?1 AND ?2"),
                 periodArgs(period));
}

Result<double> totalrasamil(SqlDb& db)
{
    // The sign is turned inside the sum, so the result is a positive debt. Clients with -30, 20
    // and -5 give 35, since the 20 does not reduce what the others owe.
    return sumOf(db, QStringLiteral("SELECT TOTAL(-rasif) FROM amil WHERE rasif < 0"));
}

Result<double> totalpayamil(SqlDb& db, const Period& period)
{
    // The receipt must have a fid that is neither NULL nor an empty text; a receipt without one is
    // not counted.
    return sumOf(db,
                 QStringLiteral("SELECT TOTAL(mlgh) FROM sandam WHERE sand_type = %1 AND fid IS NOT NULL "
                                "AND fid <> '' AND date BETWEEN ?1 AND ?2")
                     .arg(clients::codes::receipt),
                 periodArgs(period));
}

// A line sold at 10 with a current cost of 6 and quantity 3 adds 12; a discount of 2 on its
// invoice brings that to 10. Discounts come from a separate subquery over invoice headers, because
// summing rimis in the join would count it once per line. Since the cost is the product's present
// one, changing it also changes the profit of past periods.
Result<double> faida(SqlDb& db, const Period& period)
{
    // One statement, so that the three parts read the same state of the file.
    // Each line's current cost is read from the products' cost index.
    return sumOf(db,
                 QStringLiteral(
                     "SELECT "
                     "(SELECT TOTAL((s.product_price - p.price_cost) * s.product_quantity) "
                     " FROM fact f JOIN saledprod s ON s.fact_id = f.fact_id "
                     " JOIN products2 p ON %3 "
                     " WHERE %1 AND f.date BETWEEN ?1 AND ?2) "
                     "- %4 "
                     "- (SELECT TOTAL(rimis) FROM fact WHERE %2 AND date BETWEEN ?1 AND ?2)")
                     .arg(sale::notCancelled(QStringLiteral("f")), sale::notCancelled(),
                          reportsql::productOfLine(QStringLiteral("p"), QStringLiteral("s.product_id")),
                          reportsql::basketReturnsMargin()),
                 periodArgs(period));
}

Result<PurchaseFigures> mchtrayat(SqlDb& db, const Period& period)
{
    // The first arg call fills %1 with text whose own placeholders are already replaced, so the
    // second call finds only %2 left. Here owed is the plain sum of rest, without the adjustment
    // the sales figures make through saleOwed.
    auto sums = sumsOf(db,
                       QStringLiteral("SELECT TOTAL(total), %1, TOTAL(rest) "
                                      "FROM factb WHERE state <> %2 AND date BETWEEN ?1 AND ?2")
                           .arg(totalsByType(int(PurchaseType::Cash), int(PurchaseType::Term),
                                             int(PurchaseType::Card), int(PurchaseType::Cheque)))
                           .arg(purchases::codes::cancelled),
                       periodArgs(period));
    if (!sums)
        return sums.failure();
    const QList<double>& s = sums.value();
    PurchaseFigures f;
    f.total = s.value(0);
    f.cash = s.value(1);
    f.credit = s.value(2);
    f.card = s.value(3);
    f.cheque = s.value(4);
    f.owed = s.value(5);
    return f;
}

Result<double> returnmosht(SqlDb& db, const Period& period)
{
    return sumOf(db, QStringLiteral("SELECT TOTAL(total) FROM fbreturn WHERE state = 0 AND date BETWEEN ?1 AND ?2"),
                 periodArgs(period));
}

Result<double> totalrasmord(SqlDb& db)
{
    // Suppliers with a negative rasrec are left out instead of lowering the sum: 100 and -40 give
    // 100.
    return sumOf(db, QStringLiteral("SELECT TOTAL(rasrec) FROM resc WHERE rasrec >= 0"));
}

Result<double> totalpaymoard(SqlDb& db, const Period& period)
{
    return sumOf(db,
                 QStringLiteral("SELECT TOTAL(mlgh) FROM sandmo WHERE sand_type = %1 AND fid IS NOT NULL "
                                "AND fid <> '' AND date BETWEEN ?1 AND ?2")
                     .arg(suppliers::codes::payment),
                 periodArgs(period));
}

Result<double> allmoney(SqlDb& db)
{
    // TOTAL makes a missing row read as 0 rather than as a failure.
    return sumOf(db, QStringLiteral("SELECT TOTAL(total) FROM money WHERE total_id = 1"));
}

} // namespace trackstore

namespace activitycharts {

Result<double> bey(SqlDb& db, const Period& period)
{
    return sumOf(db,
                 QStringLiteral("SELECT TOTAL(total) FROM fact WHERE %1 AND date BETWEEN ?1 AND ?2")
                     .arg(sale::liveInvoice()),
                 periodArgs(period));
}

Result<double> faida(SqlDb& db, const Period& period)
{
    return sumOf(db,
                 QStringLiteral("SELECT TOTAL(paye) FROM factb WHERE state = %1 AND date BETWEEN ?1 AND ?2")
                     .arg(purchases::codes::live),
                 periodArgs(period));
}

Result<QList<Slice>> bestSelling(SqlDb& db, const Period& period)
{
    struct Counted {
        double count = 0;
        QString name;
    };
    // The LEFT JOIN keeps products that are gone. For them product_name is NULL, which makes the
    // whole joined text NULL, so COALESCE moves on to line_name and then to an empty text. The
    // inner COALESCE stops a product without a unit from losing its name in the same way.
    auto rows = db.readInto<Counted>(
        QStringLiteral("SELECT g.n, COALESCE(p.product_name || COALESCE(p.price_unit, ''), g.line_name, '') "
                       "FROM (%1) g LEFT JOIN products2 p ON p.product_id = g.id "
                       "ORDER BY g.n DESC, g.first DESC LIMIT 5")
            .arg(productsOfLiveSales()),
        periodArgs(period), [](const sqliteraw::Cells& c) { return Counted{c.real(0), c.text(1)}; });
    if (!rows)
        return rows.failure();
    double sum = 0;
    for (const Counted& r : rows.value())
        sum += r.count;
    QList<Slice> slices;
    // Each group has at least one line, so sum is above 0 whenever this loop runs, and an empty
    // result never reaches the division. Counts of 3 and 1 give 75 and 25.
    for (const Counted& r : rows.value())
        slices.append({r.name, r.count / sum * 100});
    return slices;
}

Result<QList<Slice>> paymentKinds(SqlDb& db, const Period& period)
{
    // A comparison is 1 or 0 in SQLite, so TOTAL over it counts the invoices of that type.
    auto sums = sumsOf(db,
                       QStringLiteral("SELECT COUNT(*), TOTAL(fact_type = %1), TOTAL(fact_type = %2), "
                                      "TOTAL(fact_type = %3), TOTAL(fact_type = %4) "
                                      "FROM fact WHERE %5 AND date BETWEEN ?1 AND ?2")
                           .arg(sale::cash)
                           .arg(sale::credit)
                           .arg(sale::card)
                           .arg(sale::cheque)
                           .arg(sale::liveInvoice()),
                       periodArgs(period));
    if (!sums)
        return sums.failure();
    const QList<double>& s = sums.value();
    const double n = s.value(0);
    // The division below needs a count above 0.
    if (!(n > 0))
        return QList<Slice>{};
    // The names must stay in the order of the four counted columns, because the loop pairs name i
    // with column i + 1.
    const QString names[] = {S::reports_paidCash(), S::reports_paidCredit(), S::Card(), S::Check()};
    QList<Slice> slices;
    for (int i = 0; i < 4; ++i)
        slices.append({names[i], s.value(i + 1) / n * 100});
    return slices;
}

Result<QList<Slice>> mostProfitable(SqlDb& db, const Period& period)
{
    // The inner join drops products that are gone, and the margin filter keeps only values above
    // 0. That also keeps the divisor of the shares positive whenever there is a row. How often a
    // product sold plays no part in the ranking.
    auto rows = db.readInto<Slice>(
        QStringLiteral("SELECT p.product_name, p.product_price - p.price_cost AS margin "
                       "FROM (%1) g JOIN products2 p ON p.product_id = g.id "
                       "WHERE p.product_price - p.price_cost > 0 "
                       "ORDER BY margin DESC, g.first DESC LIMIT 5")
            .arg(productsOfLiveSales()),
        periodArgs(period), [](const sqliteraw::Cells& c) { return Slice{c.text(0), c.real(1)}; });
    if (!rows)
        return rows.failure();
    double total = 0;
    for (const Slice& r : rows.value())
        total += r.share;
    QList<Slice> slices;
    for (const Slice& r : rows.value())
        slices.append({r.name, twoDecimals(r.share / total * 100)});
    return slices;
}

// The sort and reverse run after every account, and each pass flips equal sums. With A 10 and B 10
// the list is B, A; adding C 5 makes it A, B, C. One sort at the end would place ties differently
// and could keep another account at the cut.
QList<AccountSlice> expensesTopFive(const QList<AccountSlice>& accountsInFirstOrder)
{
    QList<AccountSlice> kept;
    for (const AccountSlice& account : accountsInFirstOrder) {
        kept.append(account);
        std::stable_sort(kept.begin(), kept.end(), [](const AccountSlice& a, const AccountSlice& b) {
            return a.totalAmount < b.totalAmount;
        });
        std::reverse(kept.begin(), kept.end());
        // A sixth account drops off at once and cannot return. Nothing larger is lost, since the
        // list is in descending order here.
        if (kept.size() > 5)
            kept.resize(5);
    }
    return kept;
}

Result<QList<AccountSlice>> expensesByAccount(SqlDb& db, const Period& period)
{
    // MIN(mas_id) orders the accounts by their first expense in the period, the input order
    // expensesTopFive relies on for ties. The percentage starts at 0 and is set after the cut.
    auto accounts = db.readInto<AccountSlice>(
        QStringLiteral("SELECT foracc, TOTAL(amount) FROM Masrofat WHERE date BETWEEN ?1 AND ?2 "
                       "GROUP BY foracc ORDER BY MIN(mas_id)"),
        periodArgs(period), [](const sqliteraw::Cells& c) { return AccountSlice{c.text(0), c.real(1), 0}; });
    if (!accounts)
        return accounts.failure();
    QList<AccountSlice> kept = expensesTopFive(accounts.value());
    double grand = 0;
    for (const AccountSlice& a : kept)
        grand += a.totalAmount;
    // Negative amounts can bring the kept sums to 0 or below, where percentages would be undefined
    // or have the wrong sign.
    if (!(grand > 0))
        return QList<AccountSlice>{};
    for (AccountSlice& a : kept)
        a.percentage = a.totalAmount / grand * 100;
    return kept;
}

double twoDecimals(double share)
{
    // A third, 33.3333, becomes the text 33.33 and is read back as that number. Each share is
    // rounded alone, so three equal ones add up to 99.99.
    return QString::number(share, 'f', 2).toDouble();
}

} // namespace activitycharts

} // namespace reportdata
