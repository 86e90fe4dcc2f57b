/*
 * Reads the purchases, purchase returns and purchase orders of a period into the structs that
 * reports print. The SQL is put together from the fragments at the top, which count on the aliases
 * `f` for the invoice, `l` for its lines and `r` for the joined supplier. The list and total
 * reports stream rows through a callback that adds up the totals; a row that breaks a rule sets a
 * local and stops the read, and the partly filled result is dropped. The category report hands its
 * SQL to aggregateItems2, the per-document reports theirs to sheetsOf. For the spreadsheet, the
 * rows of purchasesToExport go into purchaseSheet.
 */
#include "domain/reports/purchasereports.h"

#include "base/helpers.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/purchases/returnrecords.h"
#include "domain/reports/reportsql.h"
#include "domain/reports/salesreports.h"

namespace reportdata {
namespace {

using purchases::codes::live;

// The period's live invoices: `f` is `factb`.
const QString livePeriod = QStringLiteral("f.date BETWEEN ? AND ? AND f.state = ?");

// The values for the three placeholders of `livePeriod`, in their order: from, to, state. A
// statement with a placeholder of its own must put it after `livePeriod` and append its value, as
// purchasesOfType does.
QVariantList periodArgs(const Period& period)
{
    return {period.from, period.to, live};
}

// 1 when every one of the columns holds a number.
QString allNumbers(const QStringList& columns)
{
    // typeof() looks at how the value is stored, so NULL and a text such as '12' both give 0. The
    // list needs at least one column: an empty one would leave "()", which is no SQL expression.
    QStringList tests;
    for (const QString& c : columns)
        tests << QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(c);
    return QStringLiteral("(") + tests.join(QStringLiteral(" AND ")) + QStringLiteral(")");
}

// 1 when the invoice names a supplier whose row is gone (`r` the joined `resc`).
QString supplierGone(const QString& supplier)
{
    // Needs a LEFT JOIN of `resc`: an inner join would drop the very invoices this looks for. With
    // supplier 7 and no row 7 it gives 1; with 0 or NULL it gives 0, as no supplier was named.
    return QStringLiteral("(COALESCE(%1, 0) <> 0 AND r.resc_num IS NULL)").arg(supplier);
}

// The supplier's name as the per-entry documents print it: empty for none,
// "Unknown" when its row is gone.
QString supplierName(const QString& supplier)
{
    // The test for "no supplier" stands first, so 0 and NULL print empty and are not taken for a
    // supplier whose row is gone. The unknown text goes between SQL quotes as it is, so it must
    // hold no apostrophe.
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) = 0 THEN '' WHEN r.resc_num IS NULL THEN '%2' "
                          "ELSE r.resc_name END")
        .arg(supplier, unknownParty);
}

// The key of a line's place in the period: invoice number, then line. A
// group's first line is the one of the smallest key, which a GROUP BY
// reads without sorting the lines.
const QString firstMet = QStringLiteral("MIN(f.factb_id * 4294967296 + l.rowid)");

// Names the document by its number, so that the user can find the one row that made the whole
// report fail.
Failure notANumber(const char* what, qint64 id)
{
    return Failure::technical(QStringLiteral("purchase %1 %2: an amount that is no number")
                                  .arg(QString::fromLatin1(what))
                                  .arg(id));
}

// For the reports that read one row per invoice and so know which one is at fault;
// purchasesBySupplier sees only groups and words its own message.
Failure noSupplier(qint64 factbId)
{
    return Failure::technical(QStringLiteral("purchase invoice %1: its supplier is not in the file").arg(factbId));
}

} // namespace

// The rows come one per line with the header's discount and tax repeated on each, so the order by
// invoice number is what lets these be counted once.
Result<PurchaseMovement> purchaseMovement(SqlDb& db, const Period& period)
{
    PurchaseMovement out;
    const QString sql = QStringLiteral("SELECT f.factb_id, f.date, l.product_name, l.product_cost, l.product_quantity, "
                                       "l.cost_total, %1, %2, %3 "
                                       "FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id "
                                       "WHERE %4 ORDER BY f.factb_id, l.rowid")
                            .arg(allNumbers({QStringLiteral("l.product_cost"), QStringLiteral("l.product_quantity"),
                                             QStringLiteral("l.cost_total")}),
                                 reportsql::number(QStringLiteral("f.rimis")), reportsql::number(QStringLiteral("f.tax")),
                                 livePeriod);
    // The callback can only answer true or false, so the reason for stopping is kept out here and
    // looked at once the read has ended.
    std::optional<Failure> bad;
    const Status read = db.streamData(sql, periodArgs(period), [&](const sqliteraw::Cells& c) {
        const qint64 id = c.integer(0);
        // Column 6 is the allNumbers test. It comes before any sum, so no value that is not a
        // number gets into the totals.
        if (c.integer(6) == 0) {
            bad = notANumber("invoice", id);
            return false;
        }
        // The last row kept is still the previous line here, so this must run before the append.
        // An invoice of three lines with a discount of 10 adds 10, not 30.
        if (out.rows.isEmpty() || out.rows.last().fid != id) {
            out.discount += c.real(7);
            out.tax += c.real(8);
        }
        PurchaseLine l{id, c.text(1), c.text(2), c.real(3), c.real(4), c.real(5)};
        out.totalQuantity += l.qunt;
        out.totalCost += l.total;
        out.rows.append(l);
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return *bad;
    return out;
}

// Groups by the shown name, not by product number, so two products of the same name and unit make
// one row. The LEFT JOIN keeps lines whose product is gone; an inner join would leave them out of
// the totals unnoticed.
Result<PurchasesByProduct> purchasesByProduct(SqlDb& db, const Period& period)
{
    PurchasesByProduct out;
    bool gone = false;
    // The barcode is the bare column of the group's one MIN(): its first line's.
    const QString sql = QStringLiteral("SELECT %1 AS shown, p.product_brc, TOTAL(%2), TOTAL(%3), %4, "
                                       "TOTAL(p.product_id IS NULL) "
                                       "FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id "
                                       "LEFT JOIN products2 p ON p.product_id = l.product_id "
                                       "WHERE %5 GROUP BY shown ORDER BY %4")
                            .arg(reportsql::nameWithUnit(QStringLiteral("p.product_name"), QStringLiteral("p.price_unit")),
                                 reportsql::number(QStringLiteral("l.product_quantity")),
                                 reportsql::number(QStringLiteral("l.cost_total")), firstMet, livePeriod);
    // Column 4, the MIN() of the line key, is not read here: it is selected to fix which line the
    // barcode comes from.
    const Status read = db.streamData(sql, periodArgs(period), [&](const sqliteraw::Cells& c) {
        // TOTAL() gives a real, here the number of the group's lines without a product row; a
        // single one fails the report.
        if (c.real(5) > 0) {
            gone = true;
            return false;
        }
        ProductPurchase r{c.text(0), c.integer(1), c.real(2), c.real(3)};
        out.totalQuantity += r.qunt;
        out.totalCost += r.total;
        out.rows.append(r);
        return true;
    });
    if (!read)
        return read.failure();
    if (gone)
        return Failure::technical(QStringLiteral("a purchase line of the period names a product that is gone"));
    return out;
}

// Only describes the lines as SQL pieces; the grouping is done by aggregateItems2.
Result<CategoryGroups> purchasesByCategory(SqlDb& db, const Period& period)
{
    CategoryLineQuery q;
    // Uses the alias `pr`, which `q.from` below does not declare: it stands for the product row
    // found through `q.product`. The test for a missing row puts lines of products that are gone
    // with those that have no category, instead of failing as purchasesByProduct does.
    q.cls = QStringLiteral("CASE WHEN pr.product_id IS NULL OR %1 THEN '%2' ELSE pr.classname END")
                .arg(catalogue::noCategorySql(QStringLiteral("pr.classname")), noCategoryName);
    // Amounts go through reportsql::number and not allNumbers, so a bad one does not fail this
    // report.
    q.prix = reportsql::number(QStringLiteral("l.product_cost"));
    q.qunt = reportsql::number(QStringLiteral("l.product_quantity"));
    q.total = reportsql::number(QStringLiteral("l.cost_total"));
    q.product = QStringLiteral("l.product_id");
    q.from = QStringLiteral("FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id WHERE ") + livePeriod;
    q.order = QStringLiteral("f.factb_id * 4294967296 + l.rowid");
    q.args = periodArgs(period);
    return aggregateItems2(db, q);
}

// The join also asks for a supplier number other than 0, so a `resc` row numbered 0 could not lend
// its name to an invoice without a supplier.
Result<PurchasesOfType> purchasesOfType(SqlDb& db, const Period& period, purchases::codes::PayType type)
{
    PurchasesOfType out;
    std::optional<Failure> bad;
    const QString sql = QStringLiteral("SELECT f.factb_id, f.date, COALESCE(r.resc_name, ''), f.total, %1, %2 "
                                       "FROM factb f LEFT JOIN resc r ON r.resc_num = f.moard_id AND f.moard_id <> 0 "
                                       "WHERE %3 AND f.fact_type = ? ORDER BY f.factb_id")
                            .arg(supplierGone(QStringLiteral("f.moard_id")), allNumbers({QStringLiteral("f.total")}),
                                 livePeriod);
    QVariantList args = periodArgs(period);
    // Fills the fourth placeholder, `f.fact_type = ?`, which follows the three of `livePeriod`.
    args << int(type);
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        const qint64 id = c.integer(0);
        // An invoice with both troubles is reported for its supplier, as only the first one found
        // is named.
        if (c.integer(4) != 0)
            bad = noSupplier(id);
        else if (c.integer(5) == 0)
            bad = notANumber("invoice", id);
        if (bad)
            return false;
        TypedPurchase r{id, c.text(1), c.text(2), c.real(3)};
        out.total += r.total;
        out.rows.append(r);
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return *bad;
    return out;
}

// All three amounts must be numbers, since each has its own total. The payment type is passed on
// as stored, also when it is no known PayType.
Result<PurchasesAllMethods> purchasesAllMethods(SqlDb& db, const Period& period)
{
    PurchasesAllMethods out;
    std::optional<Failure> bad;
    const QString sql =
        QStringLiteral("SELECT f.factb_id, f.fact_type, f.date, f.time, f.paye, f.rest, f.total, %1 FROM factb f "
                       "WHERE %2 ORDER BY f.factb_id")
            .arg(allNumbers({QStringLiteral("f.paye"), QStringLiteral("f.rest"), QStringLiteral("f.total")}), livePeriod);
    const Status read = db.streamData(sql, periodArgs(period), [&](const sqliteraw::Cells& c) {
        const qint64 id = c.integer(0);
        if (c.integer(7) == 0) {
            bad = notANumber("invoice", id);
            return false;
        }
        MethodPurchase r{id,         int(c.integer(1)), c.text(2), pos::arabicToEnglishNumbers(c.text(3)),
                         c.real(4), c.real(5),         c.real(6)};
        out.total += r.total;
        out.paye += r.paye;
        out.rest += r.rest;
        out.rows.append(r);
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return *bad;
    return out;
}

// Suppliers of the same name share a row, and the first invoice gives the name and phone shown. If
// invoice 3 has no supplier and invoice 8 has one called "NoName", they form one group, shown with
// an empty name because invoice 3 comes first.
Result<PurchasesBySupplier> purchasesBySupplier(SqlDb& db, const Period& period)
{
    PurchasesBySupplier out;
    std::optional<Failure> bad;
    // One group per shown name; the name and phone are the bare columns of
    // the group's one MIN(): its first invoice's. The check columns count
    // the group's invoices of a gone supplier and of a total that is no
    // number, the first of each found by the same invoice order.
    const QString sql =
        QStringLiteral("SELECT COALESCE(r.resc_name, '') AS mord, COALESCE(CAST(r.resc_number AS TEXT), ''), "
                       "TOTAL(%1), MIN(f.factb_id), TOTAL(%2), TOTAL(NOT %3), "
                       "CASE WHEN COALESCE(r.resc_name, '') IN ('', 'NoName') THEN 'NoName' ELSE r.resc_name END AS grp "
                       "FROM factb f LEFT JOIN resc r ON r.resc_num = f.moard_id AND f.moard_id <> 0 "
                       "WHERE %4 GROUP BY grp ORDER BY MIN(f.factb_id)")
            .arg(reportsql::number(QStringLiteral("f.total")), supplierGone(QStringLiteral("f.moard_id")),
                 allNumbers({QStringLiteral("f.total")}), livePeriod);
    const Status read = db.streamData(sql, periodArgs(period), [&](const sqliteraw::Cells& c) {
        // A supplier that is gone has no name after the join, so its invoices land in the "NoName"
        // group; this count is what keeps them from passing as purchases without a supplier.
        if (c.real(4) > 0)
            bad = Failure::technical(QStringLiteral("a purchase invoice of the period names a supplier that is gone"));
        else if (c.real(5) > 0)
            bad = Failure::technical(QStringLiteral("a purchase invoice of the period has a total that is no number"));
        if (bad)
            return false;
        SupplierPurchase r{c.text(0), c.text(1), c.real(2), 0};
        out.total += r.sumTotal;
        out.rows.append(r);
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return *bad;
    return out;
}

// Nothing is summed here: the rows are kept in the form purchaseSheet writes them.
Result<QList<ExportedPurchase>> purchasesToExport(SqlDb& db, const Period& period)
{
    QList<ExportedPurchase> out;
    std::optional<Failure> bad;
    const QString sql = QStringLiteral("SELECT f.factb_id, f.date, f.time, f.fact_type, COALESCE(r.resc_name, ''), "
                                       "f.tax, f.total, %1 "
                                       "FROM factb f LEFT JOIN resc r ON r.resc_num = f.moard_id AND f.moard_id <> 0 "
                                       "WHERE %2 ORDER BY f.factb_id")
                            .arg(supplierGone(QStringLiteral("f.moard_id")), livePeriod);
    const Status read = db.streamData(sql, periodArgs(period), [&](const sqliteraw::Cells& c) {
        const qint64 id = c.integer(0);
        if (c.integer(7) != 0) {
            bad = noSupplier(id);
            return false;
        }
        // The tax is taken as a variant and not a double, since purchaseSheet decides by its
        // stored kind whether the cell is filled.
        out.append({id, c.text(1), pos::arabicToEnglishNumbers(c.text(2)), int(c.integer(3)), c.text(4), c.value(5),
                    c.real(6)});
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return *bad;
    return out;
}

QString purchaseTypeText(int factType)
{
    using purchases::codes::PayType;
    // Order and any number without a case reach the empty text at the end, which purchaseSheet
    // turns into an empty cell.
    switch (PayType(factType)) {
    case PayType::Cash:
        return S::Cash();
    case PayType::Term:
        return S::cdidi();
    case PayType::Card:
        return S::Card();
    case PayType::Cheque:
        return S::Check();
    case PayType::Order:
        break;
    }
    return QString();
}

// The cells of each row must stay in the order of the head row, as nothing else ties a value to
// its column.
spreadsheet::Sheet purchaseSheet(const QList<ExportedPurchase>& rows)
{
    spreadsheet::Sheet sheet;
    sheet.rows.reserve(rows.size() + 1);
    sheet.rows.append({QStringLiteral("invoice_id"), QStringLiteral("invoice_date"), QStringLiteral("invoice_time"),
                       QStringLiteral("invoice_type"), QStringLiteral("suppiler"), QStringLiteral("Tax"),
                       QStringLiteral("Total")});
    for (const ExportedPurchase& r : rows) {
        // A stored tax keeps its kind; a text or none is an empty cell.
        QVariant tax;
        // SQLite integers and reals arrive as LongLong and Double. A stored 15 is written as a
        // number, while the text "15" leaves the cell empty.
        if (r.tax.typeId() == QMetaType::LongLong || r.tax.typeId() == QMetaType::Double)
            tax = r.tax;
        const QString type = purchaseTypeText(r.type);
        // An invalid QVariant stands for an empty cell, which is why empty texts are swapped for
        // one here.
        sheet.rows.append({r.fid, r.date, r.time, type.isEmpty() ? QVariant() : QVariant(type),
                           r.mord.isEmpty() ? QVariant() : QVariant(r.mord), tax, r.total});
    }
    return sheet;
}

QString purchaseExportFileName(const QString& printDate, const QString& printTime)
{
    QString name = QStringLiteral("allshop") + printDate + printTime + QStringLiteral(".xlsx");
    // Colons are not allowed in Windows file names. It runs on the whole name, so a print time of
    // 10:30 ends up as 1030; other characters of the date and time stay.
    return name.remove(QLatin1Char(':'));
}

// The first eleven columns are laid out as in the other statements given to sheetsOf: number,
// supplier, total, rest, paid, discount, tax, then the line's name, cost, quantity and total. The
// zeros hold the places of amounts not read for a return, so they cannot be left out. A line whose
// product is gone prints its stored name without a unit.
Result<QList<InvoiceSheet>> purchaseReturns(SqlDb& db, const Period& period)
{
    const QString sql =
        QStringLiteral("SELECT h.fbr_id, %1, h.total, 0, 0, 0, 0, "
                       "CASE WHEN p.product_id IS NULL THEN l.product_name ELSE %2 END, "
                       "l.product_cost, l.product_quantity, l.cost_total, h.date, h.time "
                       "FROM fbreturn h JOIN retprod l ON %3 "
                       "LEFT JOIN products2 p ON p.product_id = l.product_id "
                       "LEFT JOIN resc r ON r.resc_num = h.momid "
                       "WHERE h.date BETWEEN ? AND ? AND h.state = 0 AND h.fact_type = 1 "
                       "ORDER BY h.fbr_id, l.rowid")
            .arg(supplierName(QStringLiteral("h.momid")),
                 reportsql::nameWithUnit(QStringLiteral("l.product_name"), QStringLiteral("p.price_unit")),
                 purchases::returnLinesSql(QStringLiteral("h"), QStringLiteral("l")));
    // Columns 11 and 12 lie past the shared layout and are read only here. Both come from the
    // return's header, so they are the same on all of its lines.
    return sheetsOf(db, sql, {period.from, period.to}, true, [](InvoiceSheet& s, const sqliteraw::Cells& c) {
        s.day = c.text(11);
        s.time = pos::arabicToEnglishNumbers(c.text(12));
    });
}

// `livePeriod` has the same shape, but the state is bound to `cancelled` here. The lines come from
// `canceldbey`, not from `buyprod` where live invoices have theirs.
Result<QList<InvoiceSheet>> cancelledPurchases(SqlDb& db, const Period& period)
{
    const QString sql = QStringLiteral("SELECT f.factb_id, %1, f.total, f.rest, f.paye, f.rimis, f.tax, "
                                       "l.product_name, l.product_cost, l.product_quantity, l.cost_total "
                                       "FROM factb f JOIN canceldbey l ON l.factb_id = f.factb_id "
                                       "LEFT JOIN resc r ON r.resc_num = f.moard_id "
                                       "WHERE f.date BETWEEN ? AND ? AND f.state = ? "
                                       "ORDER BY f.factb_id, l.rowid")
                            .arg(supplierName(QStringLiteral("f.moard_id")));
    return sheetsOf(db, sql, {period.from, period.to, purchases::codes::cancelled}, true);
}

// Orders are not tested for a state, and the rest, paid, discount and tax places are filled with
// zeros to keep the column layout of sheetsOf.
Result<QList<InvoiceSheet>> purchaseOrders(SqlDb& db, const Period& period)
{
    // The writer puts the order's number in both `bey_id` and `bon_id` of
    // its lines; the lines are found on the index of `bon_id`.
    const QString sql = QStringLiteral("SELECT q.bon_id, %1, q.total, 0, 0, 0, 0, "
                                       "l.product_name, l.product_cost, l.product_quantity, l.cost_total "
                                       "FROM bonc2 q JOIN bonlist2 l ON l.bon_id = q.bon_id "
                                       "LEFT JOIN resc r ON r.resc_num = q.amil_id "
                                       "WHERE q.time BETWEEN ? AND ? "
                                       "ORDER BY q.bon_id, l.rowid")
                            .arg(supplierName(QStringLiteral("q.amil_id")));
    return sheetsOf(db, sql, {period.from, period.to}, true);
}

// Same columns as cancelledPurchases, but each line's stored name gets the product's present unit.
// A product that is gone costs only the unit: the line still prints, where purchasesByProduct
// would fail.
Result<QList<InvoiceSheet>> livePurchaseInvoices(SqlDb& db, const Period& period)
{
    const QString sql =
        QStringLiteral("SELECT f.factb_id, %1, f.total, f.rest, f.paye, f.rimis, f.tax, "
                       "CASE WHEN p.product_id IS NULL THEN l.product_name ELSE %2 END, "
                       "l.product_cost, l.product_quantity, l.cost_total "
                       "FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id "
                       "LEFT JOIN products2 p ON p.product_id = l.product_id "
                       "LEFT JOIN resc r ON r.resc_num = f.moard_id "
                       "WHERE %3 ORDER BY f.factb_id, l.rowid")
            .arg(supplierName(QStringLiteral("f.moard_id")),
                 reportsql::nameWithUnit(QStringLiteral("l.product_name"), QStringLiteral("p.price_unit")), livePeriod);
    return sheetsOf(db, sql, periodArgs(period), true);
}

} // namespace reportdata
