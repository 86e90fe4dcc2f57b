#include "domain/reports/salesreports.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/reports/productnumbers.h"
#include "domain/reports/reportsql.h"
#include "domain/sales/salecodes.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace reportdata {
namespace {

using reportsql::number;

// Every statement binds the period as ?1 and ?2 and the live state as ?3.
QVariantList periodArgs(const Period& period)
{
    return {period.from, period.to, sales::codes::live};
}

const QString livePeriod = QStringLiteral("f.date BETWEEN ?1 AND ?2 AND f.state = ?3");

// A line's tax: its tax per piece times its quantity, rounded at the
// places bound as ?4, as the counter charged it.
QString lineTax()
{
    return QStringLiteral("round_half(%1 * %2, ?4)")
        .arg(number(QStringLiteral("l.product_tax")), number(QStringLiteral("l.product_quantity")));
}

// The live sales returns of the period summed by client (0 for none).
const QString returnsByClient =
    QStringLiteral("SELECT COALESCE(momid, 0) AS id, TOTAL(%1) AS t FROM freturn "
                   "WHERE date BETWEEN ?1 AND ?2 AND COALESCE(state, 0) = 0 AND fact_type = 0 GROUP BY 1")
        .arg(number(QStringLiteral("total")));

// The client's name for id `id` and the joined `amil` row `p`: empty for
// 0, `gone` when the row is gone.
QString clientName(const QString& id, const QString& gone)
{
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) = 0 THEN '' WHEN p.amil_num IS NULL THEN '%2' "
                          "ELSE COALESCE(p.amil_name, '') END")
        .arg(id, gone);
}

QString clientPhone(const QString& id)
{
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) = 0 OR p.amil_num IS NULL THEN '' "
                          "ELSE COALESCE(p.amil_number, '') END")
        .arg(id);
}

Result<SaleInvoices> invoicesWhere(SqlDb& db, const QString& narrow, const QVariantList& args)
{
    const QString sql =
        QStringLiteral("SELECT f.fact_id, f.fact_type, f.date, western_digits(f.time), %1, COALESCE(f.userid, 0), "
                       "%2, %3, %4, %5, SUM(%2) OVER (), SUM(%3) OVER (), SUM(%4) OVER () "
                       "FROM fact f LEFT JOIN amil p ON p.amil_num = f.amil_id "
                       "WHERE %6%7 ORDER BY f.fact_id")
            .arg(clientName(QStringLiteral("f.amil_id"), reportsql::unknownName), number(QStringLiteral("f.total")),
                 reportsql::salePaid(QStringLiteral("f")), reportsql::saleOwed(QStringLiteral("f")),
                 number(QStringLiteral("f.tax")), livePeriod, narrow);
    SaleInvoices out;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        SaleInvoice r;
        r.factid = c.integer(0);
        r.type = int(c.integer(1));
        r.date = c.text(2);
        r.time = c.text(3);
        r.mord = c.text(4);
        r.userid = c.integer(5);
        r.total = c.real(6);
        r.paye = c.real(7);
        r.rest = c.real(8);
        r.tax = c.real(9);
        out.rows.append(r);
        out.total = c.real(10);
        out.paye = c.real(11);
        out.rest = c.real(12);
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

// The texts of a long read, each distinct one made once: the lines of a
// year repeat a few hundred dates and the names of the products sold, so
// the lines share their texts instead of each holding copies of its own.
class SharedTexts {
public:
    QString of(QByteArrayView utf8)
    {
        const QByteArray key = QByteArray::fromRawData(utf8.data(), utf8.size());
        if (const auto found = m_made.constFind(key); found != m_made.cend())
            return found.value();
        const QString text = QString::fromUtf8(utf8);
        m_made.insert(QByteArray(utf8.data(), utf8.size()), text);
        return text;
    }

private:
    QHash<QByteArray, QString> m_made;
};

} // namespace

Result<PeriodSales> periodSales(SqlDb& db, const Period& period, int places)
{
    // Each line's amount, discount and tax rounded at `places` as the
    // counter rounded them into its invoice's total (the file's round_half,
    // done here on the same numbers). The lines come as the file finds
    // them, by the invoices' dates; the sums are added in that order, as
    // SQLite's TOTAL() added them, and the lines are then put invoice by
    // invoice here: a sorted read of a year's lines would write every line
    // once more before handing back the first. Lines of products that are
    // gone count only in the invoices' discount at the payment: their
    // `rimis` less every line's own. Whether a line's product exists is
    // looked up in the numbers of the products, read once, rather than in
    // an index at every line; a line names a product only by an integer,
    // as the join of reportsql::productOfLine compares.
    const QString sql =
        QStringLiteral("SELECT f.fact_id, f.date, COALESCE(l.product_name, ''), %1, %2, %3, %4, %5, l.product_id "
                       "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE %6")
            .arg(number(QStringLiteral("l.product_price")), number(QStringLiteral("l.product_quantity")),
                 number(QStringLiteral("l.price_total")), number(QStringLiteral("l.rimis")),
                 number(QStringLiteral("l.product_tax")), livePeriod);
    ByProductNumber<bool> products(false);
    const Status catalogue =
        db.streamData(QStringLiteral("SELECT product_id FROM products2"), {}, [&](const sqliteraw::Cells& c) {
            products.insert(c.integer(0), true);
            return true;
        });
    if (!catalogue)
        return catalogue.failure();
    // Room for every line of the period at once, counted on the two
    // indexes the read walks: a year's lines in a list that grows as it is
    // read were copied to larger blocks again and again, which cost more
    // than the read itself.
    qsizetype room = 0;
    const Status counted = db.streamData(
        QStringLiteral("SELECT COUNT(*) FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE %1").arg(livePeriod),
        periodArgs(period), [&](const sqliteraw::Cells& c) {
            room = qsizetype(c.integer(0));
            return false;
        });
    if (!counted)
        return counted.failure();
    PeriodSales out;
    out.lines.reserve(room);
    SharedTexts texts;
    // The lines of one invoice come together, in stored order: each
    // invoice's first line is where it starts.
    struct Start {
        qint64 invoice;
        qsizetype line;
    };
    std::vector<Start> starts;
    const int linePlaces = std::clamp(places, 0, 15);
    const auto rounded = [linePlaces](double v) { return money::roundHalfAwayFromZero(linePlaces, v) + 0.0; };
    double quantity = 0, total = 0, tax = 0, discount = 0, everyLineDiscount = 0;
    const Status read = db.streamData(sql, periodArgs(period), [&](const sqliteraw::Cells& c) {
        const double q = c.real(4);
        const double rimis = c.real(6);
        everyLineDiscount += rimis * q;
        if (!c.isInteger(8) || !products.value(c.integer(8)))
            return true;
        const qint64 invoice = c.integer(0);
        if (starts.empty() || starts.back().invoice != invoice)
            starts.push_back({invoice, out.lines.size()});
        const PeriodSaleLine& l = out.lines.emplace_back(
            PeriodSaleLine{texts.of(c.utf8(1)), texts.of(c.utf8(2)), c.real(3), q, rounded(c.real(5)), rimis,
                           rounded(c.real(7) * q), rounded(rimis * q)});
        quantity += l.qunt;
        total += l.total;
        tax += l.tax;
        discount += l.discount;
        return true;
    });
    if (!read)
        return read.failure();
    double invoicesDiscount = 0;
    const Status invoices =
        db.streamData(QStringLiteral("SELECT TOTAL(%1) FROM fact f WHERE %2").arg(number(QStringLiteral("f.rimis")), livePeriod),
                      periodArgs(period), [&](const sqliteraw::Cells& c) {
                          invoicesDiscount = c.real(0);
                          return true;
                      });
    if (!invoices)
        return invoices.failure();
    const auto byInvoice = [](const Start& a, const Start& b) { return a.invoice < b.invoice; };
    if (!std::is_sorted(starts.cbegin(), starts.cend(), byInvoice)) {
        // Each invoice's lines, from its start to the next invoice's.
        std::vector<std::pair<Start, qsizetype>> runs;
        runs.reserve(starts.size());
        for (size_t i = 0; i < starts.size(); ++i)
            runs.emplace_back(starts[i], i + 1 < starts.size() ? starts[i + 1].line : out.lines.size());
        std::sort(runs.begin(), runs.end(), [&](const auto& a, const auto& b) { return byInvoice(a.first, b.first); });
        QList<PeriodSaleLine> sorted;
        sorted.reserve(out.lines.size());
        for (const auto& [start, end] : runs) {
            for (qsizetype i = start.line; i < end; ++i)
                sorted.append(std::move(out.lines[i]));
        }
        out.lines = std::move(sorted);
    } else if (out.lines.capacity() > 2 * out.lines.size() + 64) {
        out.lines.squeeze(); // many lines of products that are gone
    }
    const auto sum = [places](double v) { return money::roundHalfAwayFromZero(places, v) + 0.0; };
    out.quantity = quantity;
    out.total = sum(total);
    out.paymentDiscount = sum(invoicesDiscount - everyLineDiscount);
    out.tax = sum(tax);
    out.discount = sum(discount);
    return out;
}

Result<CategoryGroups> salesByCategory(SqlDb& db, const Period& period)
{
    CategoryLineQuery q;
    q.cls = QStringLiteral("CASE WHEN pr.product_id IS NULL OR %1 THEN '%2' ELSE pr.classname END")
                .arg(catalogue::noCategorySql(QStringLiteral("pr.classname")), noCategoryName);
    q.prix = number(QStringLiteral("l.product_price"));
    q.qunt = number(QStringLiteral("l.product_quantity"));
    q.total = number(QStringLiteral("l.price_total"));
    q.product = QStringLiteral("l.product_id");
    q.from = QStringLiteral("FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE ") + livePeriod;
    q.order = QStringLiteral("f.fact_id * 4294967296 + l.rowid");
    q.args = periodArgs(period);
    return aggregateItems2(db, q);
}

Result<SaleInvoices> salesOfType(SqlDb& db, const Period& period, std::optional<int> type)
{
    QVariantList args = periodArgs(period);
    if (!type)
        return invoicesWhere(db, QString(), args);
    args << *type;
    return invoicesWhere(db, QStringLiteral(" AND f.fact_type = ?4"), args);
}

Result<SaleInvoices> salesOfUser(SqlDb& db, const Period& period, qint64 userId)
{
    QVariantList args = periodArgs(period);
    args << userId;
    return invoicesWhere(db, QStringLiteral(" AND COALESCE(f.userid, 0) = ?4"), args);
}

Result<SalesByCustomer> salesByCustomer(SqlDb& db, const Period& period)
{
    const QString sql =
        QStringLiteral("WITH s AS (SELECT COALESCE(f.amil_id, 0) AS id, MIN(f.fact_id) AS first, TOTAL(%1) AS t "
                       "FROM fact f WHERE %2 GROUP BY 1), r AS (%3) "
                       "SELECT s.id, %4, %5, s.t, COALESCE(r.t, 0), SUM(s.t) OVER () "
                       "FROM s LEFT JOIN amil p ON p.amil_num = s.id LEFT JOIN r ON r.id = s.id ORDER BY s.first")
            .arg(number(QStringLiteral("f.total")), livePeriod, returnsByClient,
                 clientName(QStringLiteral("s.id"), reportsql::unknownName), clientPhone(QStringLiteral("s.id")));
    SalesByCustomer out;
    const Status read = db.streamData(sql, periodArgs(period), [&](const sqliteraw::Cells& c) {
        out.rows.append({c.integer(0), c.text(1), c.text(2), c.real(3), c.real(4)});
        out.total = c.real(5);
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

Result<ProductTaxes> taxByProduct(SqlDb& db, const Period& period, int places)
{
    // The lines are summed by product first, each product keeping its
    // first line's key and, as the one bare column beside that min(), that
    // line's name; each product's row is then read once.
    const QString sql =
        QStringLiteral("SELECT g.pid, g.first, CASE WHEN pr.product_id IS NULL THEN COALESCE(g.n, '') ELSE %1 END, "
                       "pr.product_brc, g.x, g.q, SUM(g.x) OVER (), SUM(g.q) OVER () "
                       "FROM (SELECT l.product_id AS pid, MIN(f.fact_id * 4294967296 + l.rowid) AS first, "
                       "l.product_name AS n, TOTAL(%2) AS x, TOTAL(%3) AS q "
                       "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE %4 GROUP BY l.product_id) g "
                       "LEFT JOIN products2 pr ON pr.product_id = g.pid ORDER BY g.first")
            .arg(reportsql::nameWithUnit(QStringLiteral("g.n"), QStringLiteral("pr.price_unit")), lineTax(),
                 number(QStringLiteral("l.product_quantity")), livePeriod);
    QVariantList args = periodArgs(period);
    args << places;
    ProductTaxes out;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        ProductTax r;
        r.id = c.integer(0);
        r.name = c.text(2);
        if (!c.isNull(3))
            r.brc = c.integer(3);
        r.Tax = c.real(4);
        r.qunt = c.real(5);
        out.rows.append(r);
        out.tax = c.real(6);
        out.quantity = c.real(7);
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

Result<CustomerTaxes> taxByCustomer(SqlDb& db, const Period& period, int places)
{
    const QString sql =
        QStringLiteral("WITH t AS (SELECT COALESCE(f.amil_id, 0) AS id, MIN(f.fact_id) AS first, TOTAL(%1) AS x "
                       "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE %2 GROUP BY 1), r AS (%3) "
                       "SELECT t.id, %4, %5, t.x, COALESCE(r.t, 0), SUM(t.x) OVER () "
                       "FROM t LEFT JOIN amil p ON p.amil_num = t.id LEFT JOIN r ON r.id = t.id ORDER BY t.first")
            .arg(lineTax(), livePeriod, returnsByClient, clientName(QStringLiteral("t.id"), QString()),
                 clientPhone(QStringLiteral("t.id")));
    QVariantList args = periodArgs(period);
    args << places;
    CustomerTaxes out;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        out.rows.append({c.integer(0), c.text(1), c.text(2), c.real(3), c.real(4)});
        out.tax = c.real(5);
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

Result<QList<EditedInvoice>> editedInvoices(SqlDb& db, const Period& period)
{
    // The time in Western digits, turned here: most stored times have none
    // other, and a call of the file's function on every row cost as much
    // as reading the row.
    const QString sql = QStringLiteral("SELECT factid, dayedit, COALESCE(timeedit, ''), totalafter, totalbefor, "
                                       "typeafter, typebefor FROM editedfact WHERE dayedit BETWEEN ? AND ? ORDER BY rowid");
    QList<EditedInvoice> out;
    bool incomplete = false;
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        for (int i = 3; i <= 6; ++i) {
            if (c.isNull(i)) {
                incomplete = true;
                return false;
            }
        }
        QString time = c.text(2);
        if (!std::all_of(time.cbegin(), time.cend(), [](QChar ch) { return ch.unicode() < 0x80; }))
            time = pos::arabicToEnglishNumbers(time);
        out.append({c.integer(0), c.text(1), time, c.real(3), c.real(4), int(c.integer(5)), int(c.integer(6))});
        return true;
    });
    if (!read)
        return read.failure();
    if (incomplete)
        return Failure::technical(QStringLiteral("a re-posting of the log has no totals or types"));
    return out;
}

spreadsheet::Sheet salesSheet(const SaleInvoices& invoices, const std::function<QString(int)>& typeText)
{
    spreadsheet::Sheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    sheet.rows.reserve(invoices.rows.size() + 1);
    sheet.rows.append({QStringLiteral("invoice_id"), QStringLiteral("invoice_date"), QStringLiteral("invoice_time"),
                       QStringLiteral("invoice_type"), QStringLiteral("costumer"), QStringLiteral("Tax"),
                       QStringLiteral("Total")});
    for (const SaleInvoice& r : invoices.rows)
        sheet.rows.append({r.factid, r.date, r.time, typeText(r.type), r.mord, r.tax, r.total});
    return sheet;
}

QString salesSheetFileName(const QString& printDate, const QString& printTime)
{
    QString name = QStringLiteral("allbi3_") + printDate + QLatin1Char('_') + printTime + QStringLiteral(".xlsx");
    name.remove(QLatin1Char(':'));
    return name;
}

} // namespace reportdata
