#include "domain/reports/profit.h"

#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/reports/costofgoods.h"
#include "domain/reports/reportsql.h"
#include "domain/sales/salecodes.h"

#include <QHash>

namespace reportdata {
namespace {

using reportsql::number;

QString live()
{
    return sales::codes::liveInvoice(QStringLiteral("f"));
}

// The period's live invoices joined to their lines, `f` and `l`, each
// line to its product `p` as the narrow product indexes find it (a
// statement that reads only the category reads the category index).
QString periodLines()
{
    return QStringLiteral("FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
                          "LEFT JOIN products2 p ON %2 "
                          "WHERE f.date BETWEEN ?1 AND ?2 AND %1")
        .arg(live(), reportsql::productOfLine(QStringLiteral("p"), QStringLiteral("l.product_id")));
}

Failure lineWithoutProduct()
{
    return Failure::technical(QStringLiteral("a sale line of the period has no product number"));
}

// One sum over the period, ?1 and ?2 bound.
Result<double> sumOf(SqlDb& db, const QString& sql, const QVariantList& args)
{
    double sum = 0;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        sum = c.real(0);
        return false;
    });
    if (!read)
        return read.failure();
    return sum;
}

Result<double> liveDiscounts(SqlDb& db, const Period& period, bool withLinesOnly)
{
    return sumOf(db,
                 QStringLiteral("SELECT TOTAL(%1) FROM fact f WHERE f.date BETWEEN ?1 AND ?2 AND %2%3")
                     .arg(number(QStringLiteral("f.rimis")), live(),
                          withLinesOnly ? QStringLiteral(" AND EXISTS (SELECT 1 FROM saledprod l WHERE l.fact_id = f.fact_id)")
                                        : QString()),
                 {period.from, period.to});
}

// The live sales returns of the period, as the amounts they gave back.
QString liveReturns()
{
    return QStringLiteral("FROM freturn r WHERE r.date BETWEEN ?1 AND ?2 AND COALESCE(r.state, 0) = 0");
}

// The condition that the product `p` is of the category bound as ?3, or of
// none when there is no category.
QString ofCategory(const std::optional<QString>& category)
{
    return category ? QStringLiteral("(p.product_id IS NOT NULL AND p.classname = ?3)")
                    : QStringLiteral("(p.product_id IS NOT NULL AND %1)").arg(catalogue::noCategorySql(QStringLiteral("p.classname")));
}

QVariantList categoryArgs(const Period& period, const std::optional<QString>& category)
{
    QVariantList args{period.from, period.to};
    if (category)
        args.append(*category);
    return args;
}

// Products grouped in SQL: one row per product, its first line (by
// `firstKey`, smallest first) giving name, price, date and time, as SQLite
// takes the bare columns of the row of the one MIN(). The lines of the
// period are summed first; each product is then joined once, for its
// unit, category and base cost, and `condition` on the product `p` keeps
// the products of the report. `name` is over the line's stored name
// `g.line_name` and `p`.
QString groupedProducts(const QString& name, const QString& firstKey, const QString& condition)
{
    return QStringLiteral(
               "SELECT g.id, %1, g.prix, g.q, g.t, g.date, g.time, COALESCE(CAST(p.classname AS TEXT), ''), %2, g.bad, "
               "g.first FROM (SELECT l.product_id AS id, l.product_name AS line_name, %3 AS prix, TOTAL(%4) AS q, "
               "TOTAL(%5) AS t, COALESCE(f.date, '') AS date, COALESCE(f.time, '') AS time, "
               "TOTAL(typeof(l.product_id) <> 'integer') AS bad, MIN(%6) AS first "
               "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND %7 "
               "GROUP BY l.product_id) g "
               "LEFT JOIN products2 p ON p.product_id = g.id WHERE %8 ORDER BY g.first")
        .arg(name, number(QStringLiteral("p.price_cost")), number(QStringLiteral("l.product_price")),
             number(QStringLiteral("l.product_quantity")), number(QStringLiteral("l.price_total")), firstKey, live(),
             condition);
}

// The order of a line by its invoice's date and time, then the invoice's
// and the line's numbers, as one text that compares as those four in turn:
// the date and the time each closed by a character below any they hold,
// the numbers at a fixed width.
QString byDateTimeKey()
{
    return QStringLiteral("f.date || char(1) || f.time || char(1) || printf('%019d%019d', f.fact_id, l.rowid)");
}

// The order of a line by its invoice's number, then its own (the invoice
// number above the line's row number, both below 2^31 and 2^32).
QString byInvoiceKey()
{
    return QStringLiteral("f.fact_id * 4294967296 + l.rowid");
}

Status readProducts(SqlDb& db, const QString& sql, const QVariantList& args, const PurchaseCosts& costs,
                    const QString* fixedCutoff, ProductProfits& out)
{
    bool bad = false;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        if (c.real(9) > 0) {
            bad = true;
            return false;
        }
        ProductProfit r;
        r.id = c.integer(0);
        r.name = c.text(1);
        r.prix = c.real(2);
        r.qunt = c.real(3);
        r.total = c.real(4);
        r.date = c.text(5);
        r.time = c.text(6);
        r.calss = c.text(7);
        r.totalcost = costs.cost(r.id, fixedCutoff ? *fixedCutoff : r.date, r.qunt, c.real(8));
        r.arbah = r.total - r.totalcost;
        out.profit += r.arbah;
        out.rows.append(std::move(r));
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return lineWithoutProduct();
    return {};
}

} // namespace

Result<ProductProfits> profitByProduct(SqlDb& db, const Period& period)
{
    ProductProfits out;
    if (period.from.isEmpty() || period.to.isEmpty())
        return out;
    const PurchaseCosts costs = PurchaseCosts::load(db, period.to);
    // The unit trimmed of its blanks; none for a product that is gone.
    const QString name = QStringLiteral("COALESCE(g.line_name, '') || CASE WHEN p.product_id IS NULL "
                                        "OR TRIM(COALESCE(p.price_unit, '')) = '' THEN '' "
                                        "ELSE '[' || TRIM(p.price_unit) || ']' END");
    const QString sql = groupedProducts(name, byDateTimeKey(), QStringLiteral("1"));
    if (Status read = readProducts(db, sql, {period.from, period.to}, costs, &period.to, out); !read)
        return read.failure();
    auto discount = liveDiscounts(db, period, true);
    if (!discount)
        return discount.failure();
    out.discount = discount.value();
    auto returns = sumOf(db, QStringLiteral("SELECT TOTAL(%1) %2").arg(number(QStringLiteral("r.total")), liveReturns()),
                         {period.from, period.to});
    if (!returns)
        return returns.failure();
    out.returns = returns.value();
    return out;
}

Result<ProductProfits> profitOfCategory(SqlDb& db, const Period& period, const std::optional<QString>& category)
{
    ProductProfits out;
    const QVariantList args = categoryArgs(period, category);
    const PurchaseCosts costs = PurchaseCosts::load(db, period.to);
    const QString sql = groupedProducts(reportsql::nameWithUnit(QStringLiteral("g.line_name"), QStringLiteral("p.price_unit")),
                                        byInvoiceKey(), ofCategory(category));
    if (Status read = readProducts(db, sql, args, costs, nullptr, out); !read)
        return read.failure();

    // The category's discount: its lines' own, and of each invoice's header
    // discount (its whole discount less its lines') the part of the
    // category's line amounts in the invoice's.
    const QString lineDiscount = QStringLiteral("%1 * %2").arg(number(QStringLiteral("l.rimis")),
                                                               number(QStringLiteral("l.product_quantity")));
    const QString amount = number(QStringLiteral("l.price_total"));
    auto discount = sumOf(
        db,
        QStringLiteral("SELECT TOTAL(mine + CASE WHEN amounts <> 0 THEN (header - lines) * myAmounts / amounts ELSE 0 END) "
                       "FROM (SELECT %1 AS header, TOTAL(%2) AS lines, TOTAL(%3) AS amounts, "
                       "TOTAL(CASE WHEN %4 THEN %2 END) AS mine, TOTAL(CASE WHEN %4 THEN %3 END) AS myAmounts, "
                       "MAX(%4) AS has %5 GROUP BY f.fact_id) WHERE has")
            .arg(number(QStringLiteral("f.rimis")), lineDiscount, amount, ofCategory(category), periodLines()),
        args);
    if (!discount)
        return discount.failure();
    out.discount = discount.value();
    auto returns = sumOf(db,
                         QStringLiteral("SELECT TOTAL(%1) FROM freturn h JOIN retprod2 l ON l.fr_id = h.fr_id "
                                        "LEFT JOIN products2 p ON %3 "
                                        "WHERE h.date BETWEEN ?1 AND ?2 AND COALESCE(h.state, 0) = 0 AND %2")
                             .arg(number(QStringLiteral("l.cost_total")), ofCategory(category),
                                  reportsql::productOfLine(QStringLiteral("p"), QStringLiteral("l.product_id"))),
                         args);
    if (!returns)
        return returns.failure();
    out.returns = returns.value();
    return out;
}

Result<QList<std::optional<QString>>> productCategories(SqlDb& db)
{
    return db.readInto<std::optional<QString>>(
        QStringLiteral("SELECT CASE WHEN %1 THEN NULL ELSE CAST(classname AS TEXT) END AS name FROM products2 "
                       "GROUP BY name ORDER BY MIN(product_id)")
            .arg(catalogue::noCategorySql()),
        {}, [](const sqliteraw::Cells& c) { return c.isNull(0) ? std::nullopt : std::optional<QString>(c.text(0)); });
}

Result<QList<CategoryProfit>> profitByCategory(SqlDb& db, const Period& period)
{
    QList<CategoryProfit> out;
    QHash<QString, int> index;
    const PurchaseCosts costs = PurchaseCosts::load(db, period.to);
    // Each product's category, read once: the lines then find their cost
    // in the products' cost index alone.
    QHash<qint64, QString> categoryOf;
    const Status categories = db.streamData(
        QStringLiteral("SELECT product_id, COALESCE(CAST(classname AS TEXT), ?1) FROM products2"), {unclassified},
        [&](const sqliteraw::Cells& c) {
            categoryOf.insert(c.integer(0), c.text(1));
            return true;
        });
    if (!categories)
        return categories.failure();
    const QString sql = QStringLiteral("SELECT p.product_id, l.product_id, f.date, %1, %2, %3 "
                                       "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
                                       "LEFT JOIN products2 p ON %4 "
                                       "WHERE f.date BETWEEN ?1 AND ?2 AND %5 AND p.product_id IS NOT NULL "
                                       "ORDER BY f.fact_id, l.rowid")
                            .arg(number(QStringLiteral("l.product_quantity")), number(QStringLiteral("l.price_total")),
                                 number(QStringLiteral("p.price_cost")),
                                 reportsql::productOfLine(QStringLiteral("p"), QStringLiteral("l.product_id")), live());
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        const QString name = categoryOf.value(c.integer(0), unclassified);
        auto at = index.constFind(name);
        if (at == index.constEnd()) {
            at = index.insert(name, int(out.size()));
            out.append(CategoryProfit{name});
        }
        const double q = c.real(3);
        const double total = c.real(4);
        const double cost = costs.cost(c.integer(1), c.text(2), q, c.real(5));
        CategoryProfit& g = out[*at];
        g.totalcost += cost;
        g.total += total;
        g.arbah += total - cost;
        g.qunt += q;
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

Result<SalesAndProfit> salesAndProfit(SqlDb& db, const Period& period)
{
    SalesAndProfit out;
    const PurchaseCosts costs = PurchaseCosts::load(db, period.to);
    // The date of each product's first invoice by number: the bare column
    // of the row of the one MIN().
    // The lines are summed first, each product joined once after.
    const QString sql = QStringLiteral("SELECT g.id, g.date, g.q, g.t, %3, g.first "
                                       "FROM (SELECT l.product_id AS id, f.date AS date, TOTAL(%1) AS q, TOTAL(%2) AS t, "
                                       "MIN(f.fact_id) AS first FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
                                       "WHERE f.date BETWEEN ?1 AND ?2 AND %4 GROUP BY l.product_id) g "
                                       "LEFT JOIN products2 p ON p.product_id = g.id WHERE p.product_id IS NOT NULL")
                            .arg(number(QStringLiteral("l.product_quantity")), number(QStringLiteral("l.price_total")),
                                 number(QStringLiteral("p.price_cost")), live());
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        const double q = c.real(2);
        const double total = c.real(3);
        const double cost = costs.cost(c.integer(0), c.text(1), q, c.real(4));
        out.cost += cost;
        out.sales += total;
        out.quantity += q;
        out.profit += total - cost;
        return true;
    });
    if (!read)
        return read.failure();
    auto discount = liveDiscounts(db, period, false);
    if (!discount)
        return discount.failure();
    out.discount = discount.value();
    auto expenses = sumOf(db, QStringLiteral("SELECT TOTAL(%1) FROM Masrofat WHERE date BETWEEN ?1 AND ?2")
                                  .arg(number(QStringLiteral("amount"))),
                          {period.from, period.to});
    if (!expenses)
        return expenses.failure();
    out.expenses = expenses.value();
    return out;
}

Result<QList<InvoiceProfit>> profitByInvoice(SqlDb& db, const Period& period)
{
    QList<InvoiceProfit> out;
    const PurchaseCosts costs = PurchaseCosts::load(db, period.to);
    const QString sql =
        QStringLiteral("SELECT f.fact_id, f.amil_id, COALESCE(f.date, ''), COALESCE(f.time, ''), "
                       "CASE WHEN a.amil_num IS NULL THEN '' ELSE COALESCE(CAST(a.amil_name AS TEXT), ?3) END, "
                       "COALESCE(CAST(a.amil_number AS TEXT), ''), "
                       "l.rowid IS NOT NULL, typeof(l.product_id) = 'integer', l.product_id, %1, %2, %3 "
                       "FROM fact f LEFT JOIN saledprod l ON l.fact_id = f.fact_id "
                       "LEFT JOIN products2 p ON %5 "
                       "LEFT JOIN amil a ON a.amil_num = f.amil_id "
                       "WHERE f.date BETWEEN ?1 AND ?2 AND %4 ORDER BY f.fact_id, l.rowid")
            .arg(number(QStringLiteral("l.product_quantity")), number(QStringLiteral("l.price_total")),
                 number(QStringLiteral("p.price_cost")), live(),
                 reportsql::productOfLine(QStringLiteral("p"), QStringLiteral("l.product_id")));
    bool bad = false;
    const Status read = db.streamData(sql, {period.from, period.to, reportsql::unknownName}, [&](const sqliteraw::Cells& c) {
        const qint64 id = c.integer(0);
        if (out.isEmpty() || out.last().id != id) {
            InvoiceProfit r;
            r.id = id;
            r.amil_id = c.integer(1);
            r.date = c.text(2);
            r.time = c.text(3);
            if (r.amil_id != 0) {
                r.name = c.text(4);
                r.amil_number = c.text(5);
            }
            out.append(std::move(r));
        }
        if (c.integer(6) == 0)
            return true; // an invoice without lines
        if (c.integer(7) == 0) {
            bad = true;
            return false;
        }
        InvoiceProfit& r = out.last();
        const double q = c.real(9);
        const double total = c.real(10);
        const double cost = costs.cost(c.integer(8), r.date, q, c.real(11));
        r.arbah += total - cost;
        r.cost += cost;
        r.total += total;
        r.qunt += q;
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return lineWithoutProduct();
    return out;
}

Result<QList<CustomerProfit>> profitByCustomer(SqlDb& db, const Period& period)
{
    auto invoices = profitByInvoice(db, period);
    if (!invoices)
        return invoices.failure();
    // The clients' returns of the period, by client number (0: none).
    QHash<qint64, double> returns;
    const Status read = db.streamData(
        QStringLiteral("SELECT COALESCE(r.momid, 0), TOTAL(%1) %2 GROUP BY COALESCE(r.momid, 0)")
            .arg(number(QStringLiteral("r.total")), liveReturns()),
        {period.from, period.to}, [&](const sqliteraw::Cells& c) {
            returns.insert(c.integer(0), c.real(1));
            return true;
        });
    if (!read)
        return read.failure();

    QList<CustomerProfit> out;
    QHash<qint64, int> index;
    for (const InvoiceProfit& inv : invoices.value()) {
        auto at = index.constFind(inv.amil_id);
        if (at == index.constEnd()) {
            at = index.insert(inv.amil_id, int(out.size()));
            CustomerProfit c;
            c.amil_id = inv.amil_id;
            c.amil_name = inv.name;
            c.amil_number = inv.amil_number;
            c.returns = returns.value(inv.amil_id);
            out.append(std::move(c));
        }
        CustomerProfit& c = out[*at];
        c.sum_arbah += inv.arbah;
        c.sum_cost += inv.cost;
        c.sum_total += inv.total;
    }
    return out;
}

} // namespace reportdata
