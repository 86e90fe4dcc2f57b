// The invoice lists and the product sales over the report-volume shop: the
// sales list of a month (target under 20 ms) and of a year (under 200 ms),
// a name search of the year, the products sold in the year and the data of
// each invoice-list document for a year (under 1 s each), each beside the
// same statement stepped on a raw SQLite handle.
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "domain/reports/invoicelists.h"
#include "domain/reports/productsales.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace {

const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};
// Both bounds belong to the period, since the raw statements test it with BETWEEN. The dates are
// compared as text, which follows the calendar only while month and day have two digits:
// '2024-06-9' would sort after '2024-06-30' and fall out of June.
const reportdata::Period month{QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30")};

// The program's side of the comparison: the /ours and /in_turns benchmarks of the lists all read
// through this handle. It comes back by reference, so a benchmark neither owns nor closes it.
SqlDb& ours()
{
    return benchdata::boundHandle(reportvolume::dataFile());
}

// A fetch takes the handle and returns whether its report succeeded; the report itself is dropped
// inside the lambda. One pass therefore covers the read into the report's result, and no document
// is made from it.
template <typename Fetch>
void runOurs(benchmark::State& state, Fetch fetch)
{
    reportvolume::runFetch(state, ours(), fetch);
}

// The statement must take the period's first day as ?1 and its last as ?2 and can have no other
// parameter, for these two are all that is handed on. A search text or an invoice type is
// therefore written into the SQL itself, as with fact_type = 4.
void runRaw(benchmark::State& state, const reportdata::Period& period, const char* sql)
{
    // The braces make a list of one: runStatements takes a list, and here each report is a single
    // statement.
    reportvolume::runStatements(state, reportvolume::dataFile(), period.from, period.to, {sql});
}

// Each repetition runs for at least 2 s, so that a read of a year takes
// several iterations and its median is not of one read alone.
#define LIST_PAIR(name, period, fetch, sql)                                                                     \
    void name##_ours(benchmark::State& state) { runOurs(state, fetch); }                                       \
    BENCHMARK(name##_ours)->Name(#name "/ours")->Unit(benchmark::kMillisecond)->MinTime(2.0);                   \
    void name##_raw(benchmark::State& state) { runRaw(state, period, sql); }                                    \
    BENCHMARK(name##_raw)->Name(#name "/raw")->Unit(benchmark::kMillisecond)->MinTime(2.0);                     \
    void name##_inTurns(benchmark::State& state)                                                               \
    {                                                                                                          \
        reportvolume::runInTurnsOn(state, ours(), fetch, reportvolume::dataFile(), period.from, period.to,    \
                                   {sql});                                                                     \
    }                                                                                                          \
    BENCHMARK(name##_inTurns)->Name(#name "/in_turns")->Unit(benchmark::kMillisecond)->MinTime(4.0);

// Used for both the month and the year. The LEFT JOIN keeps invoices whose client has no row: an
// amil_id of 0 or NULL gives an empty name, an id without a match in amil gives 'Unknown', and a
// match gives the client's name. The COALESCE test has to come first, or an invoice with a NULL
// amil_id would come out as 'Unknown' too.
const char* const listSql =
    "SELECT f.fact_id, f.total, CASE WHEN COALESCE(f.amil_id, 0) = 0 THEN '' WHEN p.amil_num IS NULL THEN 'Unknown' "
    "ELSE p.amil_name END, f.time, f.date, f.fact_type FROM fact f LEFT JOIN amil p ON p.amil_num = f.amil_id "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 AND f.fact_type IN (5,4,3,2) ORDER BY f.fact_id";

// Each LIST_PAIR defines and registers three benchmarks from one name: salesListMonth/ours,
// salesListMonth/raw and salesListMonth/in_turns. The fetch and the SQL must cover the same period
// and the same invoices, or the times compare different work, so a change to a report's filter or
// order belongs in its SQL as well. The fetch is a macro argument, so commas in it must stand
// inside parentheses: neither braces nor square brackets shield them, and a capture list of two
// names would split it.
LIST_PAIR(salesListMonth, month,
          [](SqlDb& db) { return reportdata::listInvoices(db, reportdata::InvoiceSide::Sales, month, {}, {}).ok(); },
          listSql)
LIST_PAIR(salesListYear, year,
          [](SqlDb& db) { return reportdata::listInvoices(db, reportdata::InvoiceSide::Sales, year, {}, {}).ok(); },
          listSql)
LIST_PAIR(
    salesListYearByName, year,
    [](SqlDb& db) {
        // The raw twin writes this search as LIKE with % on both sides. Its test on p.amil_name
        // also drops the invoices without a client row, whose name is NULL after the LEFT JOIN, so
        // it needs no 'Unknown' case. The text matches longer numbers too, such as 990, and so can
        // find more than one client.
        return reportdata::listInvoices(db, reportdata::InvoiceSide::Sales, year,
                                        reportdata::classifySearch(QStringLiteral("عميل 99")), {})
            .ok();
    },
    "SELECT f.fact_id, f.total, p.amil_name, f.time, f.date, f.fact_type FROM fact f "
    "LEFT JOIN amil p ON p.amil_num = f.amil_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
    "AND p.amil_name LIKE '%عميل 99%' ORDER BY p.amil_num, f.fact_id")
LIST_PAIR(purchaseListYear, year,
          [](SqlDb& db) { return reportdata::listInvoices(db, reportdata::InvoiceSide::Purchases, year, {}, {}).ok(); },
          "SELECT f.factb_id, f.total, p.resc_name, f.time, f.date, f.fact_type FROM factb f "
          "LEFT JOIN resc p ON p.resc_num = f.moard_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
          "ORDER BY f.factb_id")
LIST_PAIR(productSalesYear, year, [](SqlDb& db) { return reportdata::getSalesProducts(db, year, {}).ok(); },
          "SELECT g.product_id, g.product_name, pr.product_brc, g.n, g.quantity, g.amount, g.average, g.first_day, "
          "g.last_day FROM (SELECT l.product_id, l.product_name, COUNT(*) AS n, TOTAL(l.product_quantity) AS quantity, "
          "TOTAL(l.product_price * l.product_quantity) AS amount, AVG(l.product_price) AS average, MIN(f.date) AS first_day, "
          "MAX(f.date) AS last_day, MIN(l.rowid) AS first_line FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
          "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 GROUP BY l.product_id, l.product_name) g "
          "LEFT JOIN products2 pr ON pr.product_id = g.product_id ORDER BY g.amount DESC, g.first_line")
LIST_PAIR(productClientSalesYear, year, [](SqlDb& db) { return reportdata::getallbyamil(db, year, {}).ok(); },
          "SELECT a.amil_name, g.amil_id, g.product_id, g.product_name, pr.product_brc, g.n, g.quantity, g.amount, "
          "g.average, g.first_day, g.last_day FROM (SELECT f.amil_id, l.product_id, l.product_name, COUNT(*) AS n, "
          "TOTAL(l.product_quantity) AS quantity, TOTAL(l.product_price * l.product_quantity) AS amount, "
          "AVG(l.product_price) AS average, MIN(f.date) AS first_day, MAX(f.date) AS last_day, MIN(l.rowid) AS first_line "
          "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
          "GROUP BY l.product_id, l.product_name, f.amil_id) g LEFT JOIN products2 pr ON pr.product_id = g.product_id "
          "LEFT JOIN amil a ON a.amil_num = g.amil_id ORDER BY g.amount DESC, g.first_line")

// The sheets' statement, its invoices narrowed by `narrow`: each line's
// product found on the products' unit index, the invoices read on the
// numbers of the period.
#define SHEETS_SQL(narrow)                                                                                      \
    "SELECT f.fact_id, CASE WHEN COALESCE(f.amil_id, 0) = 0 THEN '' WHEN p.amil_num IS NULL THEN 'Unknown' "     \
    "ELSE p.amil_name END, f.total, f.rest, f.paye, f.rimis, f.tax, CASE WHEN pr.product_id IS NULL THEN "       \
    "l.product_name ELSE (COALESCE(l.product_name, '') || CASE WHEN pr.price_unit IS NULL OR pr.price_unit = ' ' " \
    "THEN '' ELSE '[' || pr.price_unit || ']' END) END, l.product_price, l.product_quantity, l.price_total "      \
    "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id LEFT JOIN amil p ON p.amil_num = f.amil_id "           \
    "LEFT JOIN products2 pr ON pr.product_id + 0 = +l.product_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0" \
    narrow " AND f.fact_id BETWEEN (SELECT min(fact_id) FROM fact WHERE date BETWEEN ?1 AND ?2 AND state = 0) "  \
    "AND (SELECT max(fact_id) FROM fact WHERE date BETWEEN ?1 AND ?2 AND state = 0) ORDER BY f.fact_id, l.rowid"

LIST_PAIR(deferredSheetsYear, year, [](SqlDb& db) { return reportdata::deferredInvoices(db, year).ok(); },
          SHEETS_SQL(" AND f.fact_type = 4"))
LIST_PAIR(salesSheetsYear, year, [](SqlDb& db) { return reportdata::liveSalesInvoices(db, year).ok(); }, SHEETS_SQL(""))
LIST_PAIR(quotationSheetsYear, year, [](SqlDb& db) { return reportdata::quotations(db, year).ok(); },
          "SELECT q.bon_id, p.amil_name, l.product_name || pr.price_unit, l.product_cost, l.product_quantity, "
          "l.cost_total FROM bonc q JOIN bonlist l ON l.bon_id = q.bon_id LEFT JOIN amil p ON p.amil_num = q.amil_id "
          "LEFT JOIN products2 pr ON pr.product_id + 0 = +l.product_id WHERE q.time BETWEEN ?1 AND ?2 "
          "ORDER BY q.bon_id, l.rowid")

} // namespace

// The BENCHMARK lines register their functions before main starts; the data file is first asked
// for inside those functions, once the application object exists.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
