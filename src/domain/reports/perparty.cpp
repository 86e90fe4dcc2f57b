/*
 * Builds the reports about one client or one supplier over a period: the account movement,
 * invoices with their lines, totals per invoice and per product, returns, vouchers and payments.
 * The public functions at the end pass through ofParty, which checks the party and runs the
 * report's reads in one snapshot. Clients and suppliers mostly share a reader, steered by a flag
 * or by a set of table names. Readers turn each database row into a named-cell Row while adding up
 * sums from the numeric columns; reports in date and time order are sorted once the read is over.
 */
#include "domain/reports/perparty.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/parties/partyrecord.h"
#include "domain/reports/momentorder.h"
#include "domain/reports/reportsql.h"

#include <QHash>

namespace reportdata {
namespace {

using reportsql::number;

// Changes the digits only and leaves one-digit parts as they are. Sorting does not depend on
// padding here, since momentKey pads for itself.
QString normalTime(const QString& stored)
{
    return pos::arabicToEnglishNumbers(stored);
}

// A product's label: its name and its unit mark, one blank for the unit
// " " (and for a product that is gone), else "[" + unit + "]".
QString label(const QString& name, const QVariant& unit)
{
    const QString u = unit.toString();
    // Only a missing unit and the single blank count as no unit: "Tea" with unit "kg" gives
    // "Tea[kg]", with " " gives "Tea ", and with an empty text gives "Tea[]".
    if (unit.isNull() || u == QStringLiteral(" "))
        return name + QStringLiteral(" ");
    return name + QStringLiteral("[") + u + QStringLiteral("]");
}

// The whole number a year text starts with.
qint64 yearOf(const QString& date)
{
    // The first four characters must read as a number together: "2024-03-01" gives 2024, while
    // "24-03-01" is cut to "24-0" and gives 0.
    return date.left(4).toLongLong();
}

// A report of a party that does not exist (number 0, which names the sales
// and purchases of no party, or a row that is gone) is empty. The check and
// the report's reads see one state of the file, under one lock.
template <typename T, typename Report>
Result<T> ofParty(SqlDb& db, parties::Party kind, qint64 id, Report report)
{
    // The closure returns the report's own Result, so a failure in the check or in a later read
    // comes out the same way. Reports of several statements, such as the returns, rely on this
    // snapshot to have their reads agree with each other.
    return db.readSnapshot([&]() -> Result<T> {
        auto known = parties::exists(db, kind, id);
        if (!known)
            return known.failure();
        // An absent party is a success with an empty report, which a caller can tell from a failed
        // check.
        if (!known.value())
            return T{};
        return report();
    });
}

// Rows sorted here must carry their moment in cells named `date` and `time`. Rows of one moment
// keep the order they were read in, and a row whose moment cannot be read stays behind the one
// before it.
void sortByMoment(Rows& rows)
{
    sortRowsByMoment(rows, [](const Row& r) { return r.text(QStringLiteral("date")); },
                     [](const Row& r) { return r.text(QStringLiteral("time")); });
}

// Lists an account's movement from up to four sources in one UNION ALL, whose first column tells
// the callback how to read the row. Credits add to `laho` and debits to `alih`, in the row and in
// the report's sums. Rows stay in source order, then rowid order, and are not sorted by moment.
// `places` affects voucher rows only, `printTime` carried balances only.
Result<OpeningMovement> openingMovement(SqlDb& db, qint64 party, const Period& period, const QString& printTime,
                                        int places, bool client)
{
    OpeningMovement out;
    // The two sides differ in table and column names, not in the shape of the first two sources.
    // These names go into the statement as text, while the party and the dates are bound.
    const QString voucherTable = client ? QStringLiteral("sandam") : QStringLiteral("sandmo");
    const QString partyColumn = client ? QStringLiteral("amil_id") : QStringLiteral("resc_num");
    const QString paymentTable = client ? QStringLiteral("tasdidfact") : QStringLiteral("tasdidfactb");
    const QString invoiceColumn = client ? QStringLiteral("fact_id") : QStringLiteral("factb_id");
    const QString paymentText = client ? QStringLiteral("من حساب فواتير مبيعات") : QStringLiteral("من حساب فواتير اجل");
    // One read of the four sources in their order, each in table order:
    // source, number, sand_type, amount, byn, date, time.
    QString sql = QStringLiteral(
                      "SELECT 1 AS src, v.rowid AS ord, v.sand_id AS num, v.sand_type AS kind, %1 AS amount, "
                      "v.byn AS byn, v.date AS date, v.time AS time FROM %2 v "
                      "WHERE v.%3 = ?1 AND v.date BETWEEN ?2 AND ?3 "
                      "UNION ALL SELECT 2, p.rowid, p.%4, 0, %5, NULL, p.date, p.time FROM %6 p "
                      "JOIN %2 v ON v.sand_id = p.sandid AND v.%3 = ?1 "
                      "WHERE p.sandid > 0 AND p.date BETWEEN ?2 AND ?3 ")
                      .arg(number(QStringLiteral("v.mlgh")), voucherTable, partyColumn, invoiceColumn,
                           number(QStringLiteral("p.amount")), paymentTable);
    // Only the client statement has source 3. A sale with `rest` -30 and change of 10 gives a row
    // of 20; with change of 30 nothing remains and the sale has no row.
    if (client) {
        // What a sale was paid beyond its total, less the change handed back.
        sql += QStringLiteral("UNION ALL SELECT 3, f.rowid, f.fact_id, 0, -%1 - %2, NULL, f.date, f.time FROM fact f "
                              "WHERE f.amil_id = ?1 AND f.rest < 0 AND -%1 - %2 > 0 AND f.date BETWEEN ?2 AND ?3 ")
                   .arg(number(QStringLiteral("f.rest")), reportsql::saleChange(QStringLiteral("f")));
    }
    // Both sides' carried balances sit in `cfyiftitah` under `amil_id`, so the bound ?4 keeps a
    // client and a supplier of the same number apart. ORDER BY 1, 2 closes the whole union,
    // sorting by source and then rowid.
    sql += QStringLiteral("UNION ALL SELECT 4, c.rowid, c.cfy_id, 0, %1, NULL, c.date, NULL FROM cfyiftitah c "
                          "WHERE c.type_cfy = ?4 AND c.amil_id = ?1 AND c.date BETWEEN ?2 AND ?3 ORDER BY 1, 2")
               .arg(number(QStringLiteral("c.amount")));
    // The order here is the numbering in the statement: ?1 the party, ?2 and ?3 the period, ?4 the
    // kind of carried balance. Every arm reuses the first three.
    const QVariantList bound{party, period.from, period.to,
                             client ? QStringLiteral("amil") : QStringLiteral("moard")};
    // Carried balances have a date but no time, so they take the print time, made ready once
    // before the read.
    const QString carriedTime = pos::padTime(pos::arabicToEnglishNumbers(printTime));

    const Status read = db.streamData(sql, bound, [&](const sqliteraw::Cells& c) {
        const int source = int(c.integer(0));
        const double amount = c.real(4);
        const QString date = c.text(6);
        Row r;
        switch (source) {
        case 1: {
            // The sums take the amount as read, while the row's cells are cut to `places`, so the
            // printed cells need not add up exactly to the sums.
            const bool receipt = c.integer(3) == 1;
            (receipt ? out.laho : out.alih) += amount;
            r = Row::of({{QStringLiteral("num"), c.integer(2)},
                         {QStringLiteral("laho"), money::cutTowardZero(places, receipt ? amount : 0.0)},
                         {QStringLiteral("alih"), money::cutTowardZero(places, c.integer(3) == 2 ? amount : 0.0)},
                         {QStringLiteral("byn"), c.text(5)},
                         {QStringLiteral("date"), date},
                         {QStringLiteral("time"), normalTime(c.text(7))}});
            break;
        }
        case 2:
            // A client's voucher paying its invoices is a debit of the
            // account; a supplier's, a credit.
            (client ? out.alih : out.laho) += amount;
            // The number is that of the invoice paid, not of the voucher. The unused side holds an
            // integer 0 and the used one a double, and both are wrapped in QVariant because a
            // conditional expression needs one type.
            r = Row::of({{QStringLiteral("num"), c.integer(2)},
                         {QStringLiteral("laho"), client ? QVariant(qint64(0)) : QVariant(amount)},
                         {QStringLiteral("alih"), client ? QVariant(amount) : QVariant(qint64(0))},
                         {QStringLiteral("byn"), paymentText},
                         {QStringLiteral("date"), date},
                         {QStringLiteral("time"), normalTime(c.text(7))}});
            break;
        case 3:
            // The statement has already taken off the change and kept only amounts above 0, so the
            // value is a pure credit.
            out.laho += amount;
            r = Row::of({{QStringLiteral("num"), c.integer(2)},
                         {QStringLiteral("laho"), amount},
                         {QStringLiteral("alih"), qint64(0)},
                         {QStringLiteral("byn"), QStringLiteral("وارد للعميل من المبيعات")},
                         {QStringLiteral("date"), date},
                         {QStringLiteral("time"), normalTime(c.text(7))}});
            break;
        default:
            // Source 4, the balance carried over from a closed year. The two sides book it
            // differently: a client's is split by its sign, a supplier's goes whole into `laho`.
            if (client) {
                // A carried balance of 40 adds 40 to `laho`, one of -40 adds 40 to `alih`, and 0
                // changes neither sum.
                if (amount > 0)
                    out.laho += amount;
                if (amount < 0)
                    out.alih += -amount;
                // Both amounts are texts here, unlike the numbers of the other sources, so whoever
                // reads `laho` and `alih` must accept either. A balance of 0 falls on the `laho`
                // side.
                r = Row::of({{QStringLiteral("num"), c.integer(2)},
                             {QStringLiteral("laho"), amount >= 0 ? money::shortestText(amount) : QStringLiteral("0.0")},
                             {QStringLiteral("alih"), amount < 0 ? money::shortestText(-amount) : QStringLiteral("0.00")},
                             {QStringLiteral("byn"), QStringLiteral("رصيد افتتاحي من إقفال السنة المالية  [ ") +
                                            QString::number(yearOf(date)) + QStringLiteral(" ]")},
                             {QStringLiteral("date"), pos::padDate(pos::arabicToEnglishNumbers(date))},
                             {QStringLiteral("time"), carriedTime}});
            } else {
                // The amount keeps its sign, so a negative balance lowers `laho` and leaves `alih`
                // as it was. The row's number is 0 rather than the balance's own id.
                out.laho += amount;
                r = Row::of({{QStringLiteral("num"), qint64(0)},
                             {QStringLiteral("laho"), amount},
                             {QStringLiteral("alih"), qint64(0)},
                             {QStringLiteral("byn"), QStringLiteral("رصيد إفتتاحي من إقفال السنة المالية  [ ") +
                                            QString::number(yearOf(date)) + QStringLiteral(" ]")},
                             {QStringLiteral("date"), date},
                             {QStringLiteral("time"), carriedTime}});
            }
            break;
        }
        out.rows.append(std::move(r));
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

// The invoices of a party with their lines, live only. `lines` names the
// line table and its amount columns.
struct InvoiceTables {
    QString invoices;   // fact / factb
    QString id;         // fact_id / factb_id
    QString party;      // amil_id / moard_id
    QString lines;      // saledprod / buyprod
    QString price;      // product_price / product_cost
    QString lineTotal;  // price_total / cost_total
    QString paid;       // what reached an invoice `f` of its payment
    QString owed;       // what it still owes
    // The statements of the pages and of the totals, made once from the
    // names above rather than at every report.
    QString pagesSql = {};
    // Empty until withStatements fills it, like `pagesSql`. The defaults let the table sets below
    // be written with the eight names alone.
    QString totalsSql = {};
};

// Completes a copy of the names with its two statements. In the first one, the first arg call
// fills the nine lowest markers and the second fills %10 to %12, so no text put in by the first
// may itself hold a percent marker. The column positions are what invoicePages and invoiceTotals
// read by number, so they change together.
InvoiceTables withStatements(InvoiceTables t)
{
    // One row per line (one with no line for an invoice without any), in
    // invoice and line order.
    t.pagesSql =
        QStringLiteral("SELECT f.%2, f.date, f.fact_type, %8, %9, %10, %11, %12, "
                       "l.rowid, COALESCE(p.product_name, l.product_name), p.price_unit, l.%5, %6, %7 "
                       "FROM %1 f LEFT JOIN %4 l ON l.%2 = f.%2 "
                       "LEFT JOIN products2 p ON p.product_id = l.product_id "
                       "WHERE f.%3 = ?1 AND f.fact_type != 1 AND f.state = 0 AND f.date BETWEEN ?2 AND ?3 "
                       "ORDER BY f.rowid, l.rowid")
            .arg(t.invoices, t.id, t.party, t.lines, t.price, number(QStringLiteral("l.product_quantity")),
                 number(QStringLiteral("l.") + t.lineTotal), number(QStringLiteral("f.rimis")), t.paid)
            .arg(t.owed, number(QStringLiteral("f.tax")), number(QStringLiteral("f.total")));
    // The amounts come twice: columns 4 to 6 fill the row's cells and 7 to 9 feed the sums. No
    // order is asked for because invoiceTotals sorts by moment. The `paid` and `owed` expressions
    // are written for the alias `f`, which the statement must keep.
    t.totalsSql = QStringLiteral("SELECT date, time, %2, fact_type, %4, %5, %6, %4, %5, %6 FROM %1 f "
                                 "WHERE %3 = ?1 AND fact_type != 1 AND state = 0 AND date BETWEEN ?2 AND ?3")
                      .arg(t.invoices, t.id, t.party, t.paid, t.owed, number(QStringLiteral("total")));
    return t;
}

// The values must follow the order of the struct's fields. Sales take what was paid and owed from
// the reportsql expressions, where purchases below use the stored `paye` and `rest` read as
// numbers.
const InvoiceTables salesTables = withStatements(
    {QStringLiteral("fact"), QStringLiteral("fact_id"), QStringLiteral("amil_id"), QStringLiteral("saledprod"),
     QStringLiteral("product_price"), QStringLiteral("price_total"), reportsql::salePaid(QStringLiteral("f")),
     reportsql::saleOwed(QStringLiteral("f"))});
const InvoiceTables purchaseTables = withStatements(
    {QStringLiteral("factb"), QStringLiteral("factb_id"), QStringLiteral("moard_id"), QStringLiteral("buyprod"),
     QStringLiteral("product_cost"), QStringLiteral("cost_total"), number(QStringLiteral("f.paye")),
     number(QStringLiteral("f.rest"))});

// Folds the joined rows into one header and one line list per invoice, where headers[i] belongs to
// lineLists[i]. A change of invoice number starts a new page, so the rows of an invoice must
// arrive together, as the statement's order sees to.
Result<InvoicePages> invoicePages(SqlDb& db, const InvoiceTables& t, qint64 party, const Period& period)
{
    InvoicePages out;
    // No invoice is open yet. The value lies outside the ids, which are taken to be 0 or more, and
    // makes close do nothing after an empty read.
    qint64 current = -1;
    double qtotal = 0;
    double tot = 0;
    // Writes the finished line sums into the last header, so it has to run before the next header
    // is appended.
    auto close = [&] {
        if (current < 0)
            return;
        out.headers.last().set(QStringLiteral("qtotal"), qtotal);
        out.headers.last().set(QStringLiteral("tot"), tot);
    };
    const Status read = db.streamData(t.pagesSql, {party, period.from, period.to}, [&](const sqliteraw::Cells& c) {
        const qint64 id = c.integer(0);
        // For rows of invoices 7, 7, 9 the third row closes 7 and opens 9, and the call after the
        // read closes 9.
        if (id != current) {
            close();
            current = id;
            qtotal = 0;
            tot = 0;
            out.headers.append(Row::of({{QStringLiteral("date"), c.value(1)},
                                        {QStringLiteral("nf"), id},
                                        {QStringLiteral("nftype"), payTypeText(int(c.integer(2)))},
                                        {QStringLiteral("rimis"), c.value(3)},
                                        {QStringLiteral("paye"), c.value(4)},
                                        {QStringLiteral("rest"), c.value(5)},
                                        {QStringLiteral("tax"), c.value(6)},
                                        {QStringLiteral("total"), c.value(7)}}));
            // Added with each header, even when no line follows, to keep the two lists at the same
            // index.
            out.lineLists.append(Rows());
        }
        // A null line rowid means the outer join found no line. The invoice keeps its page, with
        // an empty list and both sums 0.
        if (c.isNull(8))
            return true;
        const double quantity = c.real(12);
        const double total = c.real(13);
        qtotal += quantity;
        tot += total;
        // The label takes the product's present name and falls back to the name stored on the line
        // when the product is gone. The price is shown as stored, while quantity and total are the
        // same numbers that were summed.
        out.lineLists.last().append(Row::of({{QStringLiteral("name"), label(c.text(9), c.value(10))},
                                             {QStringLiteral("prix"), c.value(11)},
                                             {QStringLiteral("qunt"), quantity},
                                             {QStringLiteral("total"), total}}));
        return true;
    });
    if (!read)
        return read.failure();
    // The last invoice has no following row to close it, so without this call its header would
    // lack `qtotal` and `tot`.
    close();
    return out;
}

// One row per invoice, without lines. The period's sums and the rows come from the same pass, so
// they cover the same invoices.
Result<InvoiceTotals> invoiceTotals(SqlDb& db, const InvoiceTables& t, qint64 party, const Period& period)
{
    InvoiceTotals out;
    const Status read = db.streamData(
        t.totalsSql, {party, period.from, period.to}, [&](const sqliteraw::Cells& c) {
            out.paye += c.real(7);
            out.rest += c.real(8);
            out.total += c.real(9);
            out.rows.append(Row::of({{QStringLiteral("date"), c.value(0)},
                                     {QStringLiteral("time"), normalTime(c.text(1))},
                                     {QStringLiteral("nf"), c.integer(2)},
                                     {QStringLiteral("type"), payTypeText(int(c.integer(3)))},
                                     {QStringLiteral("paye"), c.value(4)},
                                     {QStringLiteral("rest"), c.value(5)},
                                     {QStringLiteral("total"), c.value(6)}}));
            return true;
        });
    if (!read)
        return read.failure();
    // The statement sets no order, so this sort alone puts the invoices in date and time order. It
    // leaves the sums untouched.
    sortByMoment(out.rows);
    return out;
}

// Reads columns 0 to 7 by position, so a statement must start with voucherColumns or match its
// order. The party's name and number come from the caller's pick and not from the database, and
// are the same on each row.
Row voucherRow(const sqliteraw::Cells& c, const PartyPick& who)
{
    return Row::of({{QStringLiteral("sand"), c.integer(0)},
                    {QStringLiteral("type"), c.value(1)},
                    {QStringLiteral("typedaf"), c.value(2)},
                    {QStringLiteral("mlgh"), c.value(3)},
                    {QStringLiteral("date"), c.value(4)},
                    {QStringLiteral("byn"), c.value(5)},
                    {QStringLiteral("fid"), c.value(6)},
                    {QStringLiteral("time"), normalTime(c.text(7))},
                    {QStringLiteral("name"), who.name},
                    {QStringLiteral("mid"), who.number}});
}

// The amount is selected twice: column 3 as stored, for display, and column 8 through number, for
// the payment sums.
QString voucherColumns()
{
    return QStringLiteral("sand_id, sand_type, type_daf, mlgh, date, byn, fid, time, ") + number(QStringLiteral("mlgh"));
}

// Groups the lines by the product's `product_brc`, so products sharing one are added up together.
// Lines without one, as when the product is gone, group by product id behind the prefix "gone ",
// which keeps such an id from meeting an equal code. The MIN key puts invoice order before line
// order: invoice rowid 3 with line rowid 8 gives 12884901896, ahead of each line of invoice 4
// while line rowids stay below 4294967296.
Result<ProductTotals> productTotals(SqlDb& db, const InvoiceTables& t, qint64 party, const Period& period)
{
    ProductTotals out;
    // SQLite takes the bare columns of a group from the row of its MIN():
    // the first line of each product number.
    const QString sql =
        QStringLiteral("SELECT MIN(f.rowid * 4294967296 + l.rowid), CAST(p.product_brc AS INTEGER), "
                       "COALESCE(l.product_name, ''), p.price_unit, l.%5, TOTAL(%6), TOTAL(%7) "
                       "FROM %1 f JOIN %4 l ON l.%2 = f.%2 "
                       "LEFT JOIN products2 p ON p.product_id = l.product_id "
                       "WHERE f.%3 = ?1 AND f.fact_type != 1 AND f.date BETWEEN ?2 AND ?3 "
                       "GROUP BY COALESCE(CAST(p.product_brc AS TEXT), 'gone ' || l.product_id) ORDER BY 1")
            .arg(t.invoices, t.id, t.party, t.lines, t.price, number(QStringLiteral("l.product_quantity")),
                 number(QStringLiteral("l.") + t.lineTotal));
    const Status read = db.streamData(sql, {party, period.from, period.to}, [&](const sqliteraw::Cells& c) {
        out.quantity += c.real(5);
        out.amount += c.real(6);
        // Name, unit and price come from the group's first line, so a product sold at several
        // prices shows the earliest invoice's price beside the sums of all its lines.
        out.rows.append(Row::of({{QStringLiteral("Pname"), label(c.text(2), c.value(3))},
                                 {QStringLiteral("prix"), c.value(4)},
                                 {QStringLiteral("qunt"), c.real(5)},
                                 {QStringLiteral("brc"), c.integer(1)},
                                 {QStringLiteral("total"), c.real(6)}}));
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

} // namespace

// Other numbers give an empty text. Type 1 is among them, but the invoice statements here leave it
// out before a row gets this far.
QString payTypeText(int factType)
{
    switch (factType) {
    case 2: return S::Check();
    case 3: return S::Card();
    case 4: return S::cdidi();
    case 5: return S::Cash();
    default: return {};
    }
}

// The closing `true` picks the client tables, the client-only overpaid sales and the splitting of
// carried balances by sign.
Result<OpeningMovement> clientOpeningMovement(SqlDb& db, qint64 client, const Period& period, const QString& printTime,
                                              int places)
{
    return ofParty<OpeningMovement>(db, parties::Party::Client, client,
                                    [&] { return openingMovement(db, client, period, printTime, places, true); });
}

// With `false` the shared reader uses the supplier tables, has no source for overpaid sales and
// books invoice payments as credits.
Result<OpeningMovement> supplierOpeningMovement(SqlDb& db, qint64 supplier, const Period& period,
                                                const QString& printTime, int places)
{
    return ofParty<OpeningMovement>(db, parties::Party::Supplier, supplier,
                                    [&] { return openingMovement(db, supplier, period, printTime, places, false); });
}

Result<InvoicePages> clientInvoicePages(SqlDb& db, qint64 client, const Period& period)
{
    return ofParty<InvoicePages>(db, parties::Party::Client, client, [&] { return invoicePages(db, salesTables, client, period); });
}

Result<InvoicePages> supplierInvoicePages(SqlDb& db, qint64 supplier, const Period& period)
{
    return ofParty<InvoicePages>(db, parties::Party::Supplier, supplier, [&] { return invoicePages(db, purchaseTables, supplier, period); });
}

Result<InvoiceTotals> clientInvoiceTotals(SqlDb& db, qint64 client, const Period& period)
{
    return ofParty<InvoiceTotals>(db, parties::Party::Client, client, [&] { return invoiceTotals(db, salesTables, client, period); });
}

Result<InvoiceTotals> supplierInvoiceTotals(SqlDb& db, qint64 supplier, const Period& period)
{
    return ofParty<InvoiceTotals>(db, parties::Party::Supplier, supplier, [&] { return invoiceTotals(db, purchaseTables, supplier, period); });
}

// Reads the live returns first and their lines second, joining the two in memory through `at`,
// which maps a return's number to its place in `headers`. Rows keep the database's own column
// names, so a changed table changes the cells of the report.
static Result<InvoicePages> clientReturnsRead(SqlDb& db, qint64 client, const Period& period)
{
    InvoicePages out;
    QHash<qint64, int> at;
    const QVariantList args{client, period.from, period.to};
    // Copies the columns from `from` on under their own names, which lets the second read skip its
    // leading join key.
    auto wholeRow = [](const sqliteraw::Cells& c, int from) {
        Row r;
        for (int i = from; i < c.count(); ++i)
            r.set(c.name(i), c.value(i));
        return r;
    };
    Status read = db.streamData(QStringLiteral("SELECT * FROM freturn WHERE momid = ?1 AND state = 0 "
                                               "AND date BETWEEN ?2 AND ?3 ORDER BY rowid"),
                                args, [&](const sqliteraw::Cells& c) {
                                    Row r = wholeRow(c, 0);
                                    // The size before the append is the index the header is about
                                    // to get. Were two returns to share a number, the later would
                                    // replace the earlier here and take the lines.
                                    at.insert(r.integer(QStringLiteral("fr_id")), int(out.headers.size()));
                                    out.headers.append(std::move(r));
                                    out.lineLists.append(Rows());
                                    return true;
                                });
    if (!read)
        return read.failure();
    // With no returns there can be no lines, so the second read is spared.
    if (out.headers.isEmpty())
        return out;
    // Repeats the filter of the first read so that only lines of the listed returns come back.
    // Ordering by line rowid mixes the returns, but each list still receives its own lines in row
    // order.
    read = db.streamData(QStringLiteral("SELECT r.fr_id, l.* FROM retprod2 l JOIN freturn r ON r.fr_id = l.fr_id "
                                        "WHERE r.momid = ?1 AND r.state = 0 AND r.date BETWEEN ?2 AND ?3 "
                                        "ORDER BY l.rowid"),
                         args, [&](const sqliteraw::Cells& c) {
                             const auto found = at.constFind(c.integer(0));
                             // A line whose return is not in the map is passed over rather than
                             // failing the report.
                             if (found != at.constEnd())
                                 out.lineLists[found.value()].append(wholeRow(c, 1));
                             return true;
                         });
    if (!read)
        return read.failure();
    return out;
}

// `kind` is compared with `sand_type`, so one call lists one kind of voucher. The statement sets
// no order and no sort follows, unlike in the payment reports.
static Result<Rows> clientVouchersRead(SqlDb& db, const PartyPick& client, const Period& period, int kind)
{
    return db.readInto<Row>(QStringLiteral("SELECT %1 FROM sandam WHERE amil_id = ?1 AND sand_type = ?4 "
                                           "AND date BETWEEN ?2 AND ?3")
                                .arg(voucherColumns()),
                            {client.number, period.from, period.to, kind},
                            [&](const sqliteraw::Cells& c) { return voucherRow(c, client); });
}

// The same read on `sandmo`, where the party column is `resc_num`.
static Result<Rows> supplierVouchersRead(SqlDb& db, const PartyPick& supplier, const Period& period, int kind)
{
    return db.readInto<Row>(QStringLiteral("SELECT %1 FROM sandmo WHERE resc_num = ?1 AND sand_type = ?4 "
                                           "AND date BETWEEN ?2 AND ?3")
                                .arg(voucherColumns()),
                            {supplier.number, period.from, period.to, kind},
                            [&](const sqliteraw::Cells& c) { return voucherRow(c, supplier); });
}

// Joins the client's receipts with the sales paid beyond their total. The second arm has to give
// the nine voucher columns in the same places, with fillers where a sale has no value, and column
// 9 tells the arms apart. A sale with `rest` -50 and change of 20 counts as a payment of 30.
static Result<PartyPayments> clientPaymentsOfRead(SqlDb& db, const PartyPick& client, const Period& period)
{
    PartyPayments out;
    const Status read = db.streamData(
        QStringLiteral("SELECT %1, 1 FROM sandam WHERE amil_id = ?1 AND sand_type = 1 AND date BETWEEN ?2 AND ?3 "
                       "UNION ALL SELECT 0, '0', '0', -%2 - %3, date, NULL, NULL, time, -%2 - %3, 2 FROM fact "
                       "WHERE amil_id = ?1 AND rest < 0 AND -%2 - %3 > 0 AND date BETWEEN ?2 AND ?3")
            .arg(voucherColumns(), number(QStringLiteral("rest")), reportsql::saleChange(QStringLiteral("fact"))),
        {client.number, period.from, period.to}, [&](const sqliteraw::Cells& c) {
            // Column 8 is the amount as a number, whichever arm the row comes from.
            out.total += c.real(8);
            Row r = voucherRow(c, client);
            // A sale has no voucher behind it, so the row gets number 0, a fixed statement text
            // and an empty `fid`.
            if (c.integer(9) == 2) {
                r.set(QStringLiteral("sand"), qint64(0));
                r.set(QStringLiteral("byn"), QStringLiteral("وارد من المبيعات للعميل"));
                r.set(QStringLiteral("fid"), QVariant());
            }
            out.rows.append(std::move(r));
            return true;
        });
    if (!read)
        return read.failure();
    // Brings the receipts and the overpaid sales, read one arm after the other, into a single date
    // and time order.
    sortByMoment(out.rows);
    return out;
}

// Only vouchers with a `fid` other than 0 count; a null one fails the comparison too and is left
// out. The client report has no such condition on its receipts.
static Result<PartyPayments> supplierPaymentsOfRead(SqlDb& db, const PartyPick& supplier, const Period& period)
{
    PartyPayments out;
    const Status read = db.streamData(
        QStringLiteral("SELECT %1 FROM sandmo WHERE resc_num = ?1 AND sand_type = 2 AND fid != 0 "
                       "AND date BETWEEN ?2 AND ?3")
            .arg(voucherColumns()),
        {supplier.number, period.from, period.to}, [&](const sqliteraw::Cells& c) {
            out.total += c.real(8);
            out.rows.append(voucherRow(c, supplier));
            return true;
        });
    if (!read)
        return read.failure();
    sortByMoment(out.rows);
    return out;
}

Result<ProductTotals> clientProductTotals(SqlDb& db, qint64 client, const Period& period)
{
    return ofParty<ProductTotals>(db, parties::Party::Client, client, [&] { return productTotals(db, salesTables, client, period); });
}

Result<ProductTotals> supplierProductTotals(SqlDb& db, qint64 supplier, const Period& period)
{
    return ofParty<ProductTotals>(db, parties::Party::Supplier, supplier, [&] { return productTotals(db, purchaseTables, supplier, period); });
}

// The snapshot matters most here: the headers and the lines are read by separate statements, and a
// write between them could otherwise leave the two out of step.
Result<InvoicePages> clientReturns(SqlDb& db, qint64 client, const Period& period)
{
    return ofParty<InvoicePages>(db, parties::Party::Client, client,
                                 [&] { return clientReturnsRead(db, client, period); });
}

// The check uses the number of the pick alone; its name is copied into the rows as given.
Result<Rows> clientVouchers(SqlDb& db, const PartyPick& client, const Period& period, int kind)
{
    return ofParty<Rows>(db, parties::Party::Client, client.number,
                         [&] { return clientVouchersRead(db, client, period, kind); });
}

Result<Rows> supplierVouchers(SqlDb& db, const PartyPick& supplier, const Period& period, int kind)
{
    return ofParty<Rows>(db, parties::Party::Supplier, supplier.number,
                         [&] { return supplierVouchersRead(db, supplier, period, kind); });
}

Result<PartyPayments> clientPaymentsOf(SqlDb& db, const PartyPick& client, const Period& period)
{
    return ofParty<PartyPayments>(db, parties::Party::Client, client.number,
                                  [&] { return clientPaymentsOfRead(db, client, period); });
}

Result<PartyPayments> supplierPaymentsOf(SqlDb& db, const PartyPick& supplier, const Period& period)
{
    return ofParty<PartyPayments>(db, parties::Party::Supplier, supplier.number,
                                  [&] { return supplierPaymentsOfRead(db, supplier, period); });
}

} // namespace reportdata
