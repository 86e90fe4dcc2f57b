// The sales reports over a year of the report-volume shop (300,000
// invoices, a million sale lines): each report's one read of the period
// (target under 1 s), beside the same statement stepped on a raw SQLite
// handle (with the data file's own rounding and digit functions written as
// SQLite's ROUND and the column itself). Each pair reads a fresh copy of
// the file.
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "domain/reports/returnlists.h"
#include "domain/reports/salesreports.h"

#include <QCoreApplication>

namespace {

// The period handed to the data-layer side of the pairs below. The SQL twins state the same period
// as BETWEEN ?1 AND ?2, which takes in both end days, so an invoice dated exactly on either bound
// counts. The two sides of a pair are comparable only while they cover the same days and keep the
// same conditions, such as f.state = 0 for the sales reports. A change to a report's filter,
// grouping or order therefore belongs in its twin as well, or the ratio between them compares
// different work.
const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};

// The surplus of a cash sale, which the invoice reports count neither as
// paid nor as owed.
#define CASH_CHANGE "(CASE WHEN f.fact_type = 5 AND f.rest < 0 THEN -f.rest ELSE 0 END)"

// The lines as the file finds them; the program adds their sums and puts
// them invoice by invoice as it reads.
REPORT_VOLUME_PAIR(
    periodSales, [](SqlDb& db) { return reportdata::periodSales(db, year, 2).ok(); },
    "SELECT f.fact_id, l.rowid, f.date, COALESCE(l.product_name, ''), l.product_price, l.product_quantity, "
    "ROUND(l.price_total, 2), l.rimis, ROUND(l.product_tax * l.product_quantity, 2), ROUND(l.rimis * l.product_quantity, 2), "
    "pr.product_id IS NOT NULL FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
    "LEFT JOIN products2 pr ON pr.product_id + 0 = +l.product_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
    "UNION ALL SELECT 0, 0, '', '', 0, 0, 0, TOTAL(f.rimis), 0, 0, 0 FROM fact f WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0")

// The same over the file's three years: within 3.3 times the year.
void periodSalesThreeYears(benchmark::State& state)
{
    // Only the start of the period moves, back to the first day of the file, while the end stays
    // at yearTo, so this range holds the benchmark year and the days before it. Qt::ISODate writes
    // the day as yyyy-MM-dd, zero-padded, a form in which comparing dates as text also puts them
    // in calendar order. The last argument is the same 2 that the one-year pair passes, so the
    // length of the period is the only difference between the two measurements.
    reportvolume::runFetchOnCopy(state, [](SqlDb& db) {
        return reportdata::periodSales(db, {reportvolume::firstDay.toString(Qt::ISODate), reportvolume::yearTo}, 2).ok();
    });
}
// Registered by hand since it has no raw twin: the time to hold it against is that of the one-year
// periodSales. The iteration count is fixed at three, as the library would otherwise choose one
// from the measured time.
BENCHMARK(periodSalesThreeYears)->Name("periodSales/threeYears")->Unit(benchmark::kMillisecond)->Iterations(3);

REPORT_VOLUME_PAIR(
    salesByCategory, [](SqlDb& db) { return reportdata::salesByCategory(db, year).ok(); },
    "SELECT c, SUM(p), SUM(q), SUM(t), SUM(SUM(t)) OVER (), SUM(SUM(q)) OVER () FROM (SELECT COALESCE(CASE WHEN "
    "pr.product_id IS NULL OR pr.classname IS NULL OR pr.classname IN ('', 'لا يوجد') THEN 'غير مصنف' ELSE pr.classname END, '') AS c, "
    "g.p AS p, g.q AS q, g.t AS t, g.first AS first FROM (SELECT l.product_id AS pid, SUM(l.product_price) AS p, "
    "SUM(l.product_quantity) AS q, SUM(l.price_total) AS t, MIN(f.fact_id * 4294967296 + l.rowid) AS first "
    "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 GROUP BY 1) g "
    "LEFT JOIN products2 pr ON pr.product_id + 0 = +g.pid) GROUP BY c ORDER BY MIN(first)")

REPORT_VOLUME_PAIR(
    cashSales, [](SqlDb& db) { return reportdata::salesOfType(db, year, 5).ok(); },
    "SELECT f.fact_id, f.fact_type, f.date, f.time, a.amil_name, f.userid, f.total, f.paye - " CASH_CHANGE ", f.rest + " CASH_CHANGE ", f.tax, "
    "SUM(f.total) OVER (), SUM(f.paye - " CASH_CHANGE ") OVER (), SUM(f.rest + " CASH_CHANGE ") OVER () "
    "FROM fact f LEFT JOIN amil a ON a.amil_num = f.amil_id "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 AND f.fact_type = 5 ORDER BY f.fact_id")

REPORT_VOLUME_PAIR(
    allSales, [](SqlDb& db) { return reportdata::salesOfType(db, year, std::nullopt).ok(); },
    "SELECT f.fact_id, f.fact_type, f.date, f.time, a.amil_name, f.userid, f.total, f.paye - " CASH_CHANGE ", f.rest + " CASH_CHANGE ", f.tax, "
    "SUM(f.total) OVER (), SUM(f.paye - " CASH_CHANGE ") OVER (), SUM(f.rest + " CASH_CHANGE ") OVER () "
    "FROM fact f LEFT JOIN amil a ON a.amil_num = f.amil_id "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 ORDER BY f.fact_id")

REPORT_VOLUME_PAIR(
    salesOfUser, [](SqlDb& db) { return reportdata::salesOfUser(db, year, 0).ok(); },
    "SELECT f.fact_id, f.fact_type, f.date, f.time, a.amil_name, f.userid, f.total, f.paye - " CASH_CHANGE ", f.rest + " CASH_CHANGE ", f.tax, "
    "SUM(f.total) OVER (), SUM(f.paye - " CASH_CHANGE ") OVER (), SUM(f.rest + " CASH_CHANGE ") OVER () "
    "FROM fact f LEFT JOIN amil a ON a.amil_num = f.amil_id "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 AND COALESCE(f.userid, 0) = 0 ORDER BY f.fact_id")

REPORT_VOLUME_PAIR(
    salesByCustomer, [](SqlDb& db) { return reportdata::salesByCustomer(db, year).ok(); },
    "WITH s AS (SELECT COALESCE(f.amil_id, 0) AS id, MIN(f.fact_id) AS first, TOTAL(f.total) AS t FROM fact f "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 GROUP BY 1), r AS (SELECT COALESCE(momid, 0) AS id, TOTAL(total) AS t "
    "FROM freturn WHERE date BETWEEN ?1 AND ?2 AND COALESCE(state, 0) = 0 AND fact_type = 0 GROUP BY 1) "
    "SELECT s.id, p.amil_name, p.amil_number, s.t, COALESCE(r.t, 0), SUM(s.t) OVER () FROM s "
    "LEFT JOIN amil p ON p.amil_num = s.id LEFT JOIN r ON r.id = s.id ORDER BY s.first")

REPORT_VOLUME_PAIR(
    taxByProduct, [](SqlDb& db) { return reportdata::taxByProduct(db, year, 2).ok(); },
    "SELECT g.pid, g.first, CASE WHEN pr.product_id IS NULL THEN g.n ELSE g.n || pr.price_unit END, pr.product_brc, "
    "g.x, g.q, SUM(g.x) OVER (), SUM(g.q) OVER () FROM (SELECT l.product_id AS pid, "
    "MIN(f.fact_id * 4294967296 + l.rowid) AS first, l.product_name AS n, "
    "TOTAL(ROUND(l.product_tax * l.product_quantity, 2)) AS x, TOTAL(l.product_quantity) AS q "
    "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
    "GROUP BY l.product_id) g LEFT JOIN products2 pr ON pr.product_id = g.pid ORDER BY g.first")

REPORT_VOLUME_PAIR(
    taxByCustomer, [](SqlDb& db) { return reportdata::taxByCustomer(db, year, 2).ok(); },
    "WITH t AS (SELECT COALESCE(f.amil_id, 0) AS id, MIN(f.fact_id) AS first, "
    "TOTAL(ROUND(l.product_tax * l.product_quantity, 2)) AS x FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 GROUP BY 1), r AS (SELECT COALESCE(momid, 0) AS id, TOTAL(total) AS t "
    "FROM freturn WHERE date BETWEEN ?1 AND ?2 AND COALESCE(state, 0) = 0 AND fact_type = 0 GROUP BY 1) "
    "SELECT t.id, p.amil_name, p.amil_number, t.x, COALESCE(r.t, 0), SUM(t.x) OVER () FROM t "
    "LEFT JOIN amil p ON p.amil_num = t.id LEFT JOIN r ON r.id = t.id ORDER BY t.first")

REPORT_VOLUME_PAIR(
    returnedSales, [](SqlDb& db) { return reportdata::returnedSalesInvoices(db, year).ok(); },
    "SELECT r.fr_id, p.amil_name, r.total, r.date, r.time, l.product_name, pr.price_unit, l.product_cost, "
    "l.product_quantity, l.cost_total FROM freturn r JOIN retprod2 l ON l.fr_id = r.fr_id AND l.type = 0 "
    "LEFT JOIN amil p ON p.amil_num = r.momid LEFT JOIN products2 pr ON pr.product_id = l.product_id "
    "WHERE r.date BETWEEN ?1 AND ?2 AND r.state = 0 AND r.fact_type = 0 ORDER BY r.fr_id, l.rowid")

REPORT_VOLUME_PAIR(
    cancelledSales, [](SqlDb& db) { return reportdata::cancelledSalesInvoices(db, year).ok(); },
    "SELECT f.fact_id, p.amil_name, f.total, f.rest, f.paye, f.rimis, f.tax, l.product_name, pr.price_unit, "
    "l.product_price, l.product_quantity, l.price_total FROM fact f JOIN canceldsla l ON l.fact_id = f.fact_id "
    "LEFT JOIN amil p ON p.amil_num = f.amil_id LEFT JOIN products2 pr ON pr.product_id = l.product_id "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 2 ORDER BY f.fact_id, l.rowid")

REPORT_VOLUME_PAIR(
    editedInvoices, [](SqlDb& db) { return reportdata::editedInvoices(db, year).ok(); },
    "SELECT factid, dayedit, timeedit, totalafter, totalbefor, typeafter, typebefor FROM editedfact "
    "WHERE dayedit BETWEEN ?1 AND ?2 ORDER BY rowid")

} // namespace

// The benchmarks are registered by static objects before main starts, so nothing is listed here
// and a new one needs only its own registration above.
int main(int argc, char** argv)
{
    // The application object keeps a reference to argc, so it has to be built on main's own
    // parameter and not on a short-lived copy. It is created before the benchmarks run and
    // destroyed after runWithRatios has returned.
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
