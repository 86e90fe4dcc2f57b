// The purchase reports over a year of the report-volume shop (about 6,700
// purchase invoices with 33,000 lines, 700 purchase returns, 1,000
// purchase orders): each fetch (target under 1 s) beside the same
// statement stepped on a raw SQLite handle, and the query plans of the
// period's reads. Each pair reads a fresh copy of the file.
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "domain/purchases/returnrecords.h"
#include "domain/reports/purchasereports.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace {

using purchases::codes::PayType;

// The first and last day both count, since the statements compare with BETWEEN. The same period
// goes to the program's fetches and to the query plans below.
const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};

// Gives a number as it is and 0 for anything else. SQLite sorts text and blobs above all numbers,
// and 9e999 reads as infinity, so numbers pass the comparison and the rest don't; null fails it as
// well. The unary plus takes away the column's affinity, so that no conversion happens before the
// comparison. 12.5 stays 12.5, while 'abc' and null become 0.
#define NUM(c) "(CASE WHEN +(" c ") <= 9e999 THEN " c " ELSE 0 END)"
// Puts the unit in brackets after the name: 'Milk' with 'box' gives 'Milk[box]'. A null unit or a
// single space adds nothing. A null name counts as empty, because joining null with || would make
// the whole text null.
#define NAME_UNIT(n, u) "(COALESCE(" n ", '') || CASE WHEN " u " IS NULL OR " u " = ' ' THEN '' ELSE '[' || " u " || ']' END)"
// Needs the supplier table left-joined as `r`. The order of the cases matters: an id of 0 or null
// finds no supplier row either, so it is tested first and gives an empty text, and 'Unknown' is
// left for an id whose supplier is gone.
#define SUPPLIER(s)                                                                                              \
    "CASE WHEN COALESCE(" s ", 0) = 0 THEN '' WHEN r.resc_num IS NULL THEN 'Unknown' ELSE r.resc_name END"
// The filter for invoices in state 0 within the period, with the first day as ?1 and the last as
// ?2. It needs `factb` under the alias `f`. The spaces at both ends are part of it, as it is
// pasted straight between WHERE and the next keyword.
#define LIVE " f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
// A line's fbr_id can hold either of two numbers, and linekind tells which. A return with number 9
// and f_id 40 takes the lines with fbr_id 40 of kind 1; one with number 9 and f_id 0 takes the
// lines with fbr_id 9 of kind 2. A line with no kind fits either branch. Needs the aliases `h` and
// `l`.
#define RETURN_LINES                                                                                             \
    "((h.f_id <> 0 AND l.fbr_id = h.f_id AND COALESCE(l.linekind, 1) = 1) OR "                                  \
    "(h.f_id = 0 AND l.fbr_id = h.fbr_id AND COALESCE(l.linekind, 2) = 2))"

REPORT_VOLUME_PAIR(
    purchaseMovement, [](SqlDb& db) { return reportdata::purchaseMovement(db, year).ok(); },
    "SELECT f.factb_id, f.date, l.product_name, l.product_cost, l.product_quantity, l.cost_total, "
    "(typeof(l.product_cost) IN ('integer', 'real') AND typeof(l.product_quantity) IN ('integer', 'real') AND "
    "typeof(l.cost_total) IN ('integer', 'real')), " NUM("f.rimis") ", " NUM("f.tax") " "
    "FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id WHERE" LIVE "ORDER BY f.factb_id, l.rowid")

REPORT_VOLUME_PAIR(
    purchasesByProduct, [](SqlDb& db) { return reportdata::purchasesByProduct(db, year).ok(); },
    "SELECT " NAME_UNIT("p.product_name", "p.price_unit") " AS shown, p.product_brc, TOTAL(" NUM("l.product_quantity")
    "), TOTAL(" NUM("l.cost_total") "), MIN(f.factb_id * 4294967296 + l.rowid), TOTAL(p.product_id IS NULL) "
    "FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id LEFT JOIN products2 p ON p.product_id = l.product_id "
    "WHERE" LIVE "GROUP BY shown ORDER BY MIN(f.factb_id * 4294967296 + l.rowid)")

REPORT_VOLUME_PAIR(
    purchasesByCategory, [](SqlDb& db) { return reportdata::purchasesByCategory(db, year).ok(); },
    "SELECT c, SUM(p), SUM(q), SUM(t), SUM(SUM(t)) OVER (), SUM(SUM(q)) OVER () FROM ("
    "SELECT COALESCE(CASE WHEN pr.product_id IS NULL OR pr.classname IS NULL OR pr.classname IN ('', 'لا يوجد') "
    "THEN 'غير مصنف' ELSE pr.classname END, '') AS c, g.p AS p, g.q AS q, g.t AS t, g.first AS first FROM ("
    "SELECT l.product_id AS pid, SUM(" NUM("l.product_cost") ") AS p, SUM(" NUM("l.product_quantity") ") AS q, SUM("
    NUM("l.cost_total") ") AS t, MIN(f.factb_id * 4294967296 + l.rowid) AS first "
    "FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id WHERE" LIVE " GROUP BY 1) g "
    "LEFT JOIN products2 pr ON pr.product_id + 0 = +g.pid) GROUP BY c ORDER BY MIN(first)")

REPORT_VOLUME_PAIR(
    purchasesOfType, [](SqlDb& db) { return reportdata::purchasesOfType(db, year, PayType::Cash).ok(); },
    "SELECT f.factb_id, f.date, COALESCE(r.resc_name, ''), f.total, (COALESCE(f.moard_id, 0) <> 0 AND r.resc_num IS NULL), "
    "(typeof(f.total) IN ('integer', 'real')) FROM factb f "
    "LEFT JOIN resc r ON r.resc_num = f.moard_id AND f.moard_id <> 0 WHERE" LIVE "AND f.fact_type = 5 ORDER BY f.factb_id")

REPORT_VOLUME_PAIR(
    purchasesAllMethods, [](SqlDb& db) { return reportdata::purchasesAllMethods(db, year).ok(); },
    "SELECT f.factb_id, f.fact_type, f.date, f.time, f.paye, f.rest, f.total, (typeof(f.paye) IN ('integer', 'real') "
    "AND typeof(f.rest) IN ('integer', 'real') AND typeof(f.total) IN ('integer', 'real')) FROM factb f "
    "WHERE" LIVE "ORDER BY f.factb_id")

REPORT_VOLUME_PAIR(
    purchasesBySupplier, [](SqlDb& db) { return reportdata::purchasesBySupplier(db, year).ok(); },
    "SELECT COALESCE(r.resc_name, '') AS mord, COALESCE(CAST(r.resc_number AS TEXT), ''), TOTAL(" NUM("f.total")
    "), MIN(f.factb_id), TOTAL((COALESCE(f.moard_id, 0) <> 0 AND r.resc_num IS NULL)), "
    "TOTAL(NOT (typeof(f.total) IN ('integer', 'real'))), "
    "CASE WHEN COALESCE(r.resc_name, '') IN ('', 'NoName') THEN 'NoName' ELSE r.resc_name END AS grp "
    "FROM factb f LEFT JOIN resc r ON r.resc_num = f.moard_id AND f.moard_id <> 0 WHERE" LIVE
    "GROUP BY grp ORDER BY MIN(f.factb_id)")

REPORT_VOLUME_PAIR(
    purchasesToExport, [](SqlDb& db) { return reportdata::purchasesToExport(db, year).ok(); },
    "SELECT f.factb_id, f.date, f.time, f.fact_type, COALESCE(r.resc_name, ''), f.tax, f.total, "
    "(COALESCE(f.moard_id, 0) <> 0 AND r.resc_num IS NULL) FROM factb f "
    "LEFT JOIN resc r ON r.resc_num = f.moard_id AND f.moard_id <> 0 WHERE" LIVE "ORDER BY f.factb_id")

REPORT_VOLUME_PAIR(
    purchaseReturns, [](SqlDb& db) { return reportdata::purchaseReturns(db, year).ok(); },
    "SELECT h.fbr_id, " SUPPLIER("h.momid") ", h.total, 0, 0, 0, 0, CASE WHEN p.product_id IS NULL THEN l.product_name "
    "ELSE " NAME_UNIT("l.product_name", "p.price_unit") " END, l.product_cost, l.product_quantity, l.cost_total, h.date, "
    "h.time FROM fbreturn h JOIN retprod l ON " RETURN_LINES " LEFT JOIN products2 p ON p.product_id = l.product_id "
    "LEFT JOIN resc r ON r.resc_num = h.momid WHERE h.date BETWEEN ?1 AND ?2 AND h.state = 0 AND h.fact_type = 1 "
    "ORDER BY h.fbr_id, l.rowid")

REPORT_VOLUME_PAIR(
    cancelledPurchases, [](SqlDb& db) { return reportdata::cancelledPurchases(db, year).ok(); },
    "SELECT f.factb_id, " SUPPLIER("f.moard_id") ", f.total, f.rest, f.paye, f.rimis, f.tax, l.product_name, "
    "l.product_cost, l.product_quantity, l.cost_total FROM factb f JOIN canceldbey l ON l.factb_id = f.factb_id "
    "LEFT JOIN resc r ON r.resc_num = f.moard_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 2 "
    "ORDER BY f.factb_id, l.rowid")

REPORT_VOLUME_PAIR(
    purchaseOrders, [](SqlDb& db) { return reportdata::purchaseOrders(db, year).ok(); },
    "SELECT q.bon_id, " SUPPLIER("q.amil_id") ", q.total, 0, 0, 0, 0, l.product_name, l.product_cost, "
    "l.product_quantity, l.cost_total FROM bonc2 q JOIN bonlist2 l ON l.bon_id = q.bon_id "
    "LEFT JOIN resc r ON r.resc_num = q.amil_id WHERE q.time BETWEEN ?1 AND ?2 ORDER BY q.bon_id, l.rowid")

REPORT_VOLUME_PAIR(
    livePurchaseInvoices, [](SqlDb& db) { return reportdata::livePurchaseInvoices(db, year).ok(); },
    "SELECT f.factb_id, " SUPPLIER("f.moard_id") ", f.total, f.rest, f.paye, f.rimis, f.tax, "
    "CASE WHEN p.product_id IS NULL THEN l.product_name ELSE " NAME_UNIT("l.product_name", "p.price_unit") " END, "
    "l.product_cost, l.product_quantity, l.cost_total FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id "
    "LEFT JOIN products2 p ON p.product_id = l.product_id LEFT JOIN resc r ON r.resc_num = f.moard_id "
    "WHERE" LIVE "ORDER BY f.factb_id, l.rowid")

// The plans of the period's reads: each starts on an index of its date
// (the orders on `bonc2_time`) and finds lines and returns on theirs.
void queryPlans(benchmark::State& state)
{
    // The path is bound first, as the handle is made without one.
    SqlDb::bindPath(benchdata::freshCopy(reportvolume::dataFile()));
    SqlDb db;
    // The condition comes from the program's own function and not from the macro above, so the
    // plan shown is that of the clause the program builds. It replaces %1 in the second statement;
    // ?1 and ?2 stay as SQL parameters.
    const QString rule = purchases::returnLinesSql(QStringLiteral("h"), QStringLiteral("l"));
    // Cut down to the joins and the filters, without the reports' grouping, sorting and name
    // lookups, so that the plans show just how the period's headers and their lines are reached.
    const QStringList reads{
        QStringLiteral("SELECT * FROM factb f JOIN buyprod l ON l.factb_id = f.factb_id WHERE f.date BETWEEN ?1 AND ?2 "
                       "AND f.state = 0"),
        QStringLiteral("SELECT * FROM fbreturn h JOIN retprod l ON %1 WHERE h.date BETWEEN ?1 AND ?2").arg(rule),
        QStringLiteral("SELECT * FROM bonc2 q JOIN bonlist2 l ON l.bon_id = q.bon_id WHERE q.time BETWEEN ?1 AND ?2"),
        QStringLiteral("SELECT * FROM factb f JOIN canceldbey l ON l.factb_id = f.factb_id WHERE f.date BETWEEN ?1 AND ?2 "
                       "AND f.state = 2"),
    };
    for (auto _ : state) {
        for (const QString& sql : reads) {
            // Starts empty for each statement, so the steps of one plan don't run into the next.
            QStringList plan;
            (void)db.streamData(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {year.from, year.to},
                                [&](const sqliteraw::Cells& c) {
                                    // EXPLAIN QUERY PLAN returns four columns, and the last, at
                                    // index 3, holds the readable description of a step. A
                                    // statement with two tables gives at least a row for each.
                                    plan << c.text(3);
                                    return true;
                                });
            // A new label replaces the one before, so the benchmark's own line ends up with the
            // plan of the last statement. All four are printed below, to stderr, which keeps them
            // out of results written to stdout.
            state.SetLabel(plan.join(QStringLiteral("; ")).toStdString());
            std::fprintf(stderr, "plan: %s\n", qPrintable(plan.join(QStringLiteral("; "))));
        }
    }
}
// Once is enough, as the plans are the result and not the time; more iterations would print the
// same four again.
BENCHMARK(queryPlans)->Name("purchaseReports/plans")->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
