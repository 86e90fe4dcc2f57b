// The report centre's own figures over a year of the report-volume shop:
// the payment movements of suppliers and customers, the inventory by
// category, the expiry dates, the damaged products and the capital (target
// under 1 s each), each beside its statements stepped on a raw SQLite
// handle; and the four pickers' searches as one pause in typing runs them
// (under 50 ms).
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "domain/cashbox/expense.h"
#include "domain/catalogue/productnames.h"
#include "domain/clients/clientnames.h"
#include "domain/reports/capital.h"
#include "domain/reports/paymentmovement.h"
#include "domain/reports/stockreports.h"
#include "domain/suppliers/supplierlist.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace {

// Times the report centre's fetches over one year, and the searches behind its pickers, on the
// shared report-volume file. REPORT_PAIR turns a fetch and its SQL into three benchmarks: the
// program's side through ours and runOurs, the plain statements through runRaw, and both within
// one benchmark. All of them take their period from this one constant, so the two sides cover the
// same days, first and last included. The searches have no raw side; they repeat one typed text on
// the program's connection.
const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};

SqlDb& ours()
{
    // The shared file itself and not a copy, which suits benchmarks that only read. It is made
    // when first asked for, and the callers here ask before their timed loop starts, so filling it
    // is not counted.
    return benchdata::boundHandle(reportvolume::dataFile());
}

template <typename Fetch>
void runOurs(benchmark::State& state, Fetch fetch)
{
    // The fetch answers true or false. runFetch opens the connection before it times anything,
    // because opening checks the whole file.
    reportvolume::runFetch(state, ours(), fetch);
}

// The raw twins: each statement with the period bound as ?1 and ?2.
void runRaw(benchmark::State& state, const std::vector<std::string>& statements)
{
    // The statements are prepared once and then read to their last row each time. Only parameters
    // that a statement has are bound, so one without ?1 or ?2 would run too.
    reportvolume::runStatements(state, reportvolume::dataFile(), year.from, year.to, statements);
}

// Every argument after the fetch is one statement: string literals side by side join into one, and
// a comma starts the next. The preprocessor protects commas only inside round brackets, so a fetch
// with a bare comma in its braces or capture list would be cut in two. The expansion ends in a
// semicolon, so its uses need none.
#define REPORT_PAIR(name, fetch, ...)                                                                           \
    void name##_ours(benchmark::State& state) { runOurs(state, fetch); }                                       \
    BENCHMARK(name##_ours)->Name(#name "/ours")->Unit(benchmark::kMillisecond)->Iterations(5);                    \
    void name##_raw(benchmark::State& state) { runRaw(state, {__VA_ARGS__}); }                                  \
    BENCHMARK(name##_raw)->Name(#name "/raw")->Unit(benchmark::kMillisecond)->Iterations(5);                    \
    void name##_inTurns(benchmark::State& state)                                                               \
    {                                                                                                          \
        reportvolume::runInTurnsOn(state, ours(), fetch, reportvolume::dataFile(), year.from, year.to,        \
                                   {__VA_ARGS__});                                                             \
    }                                                                                                          \
    BENCHMARK(name##_inTurns)->Name(#name "/in_turns")->Unit(benchmark::kMillisecond)->Iterations(10);

// Dates are compared as text, which follows the calendar only while they are zero-padded. The
// expiry statement therefore pads first: '2024-3-5' has a dash at place 7 and length 8, so it gets
// a zero before the month and one before the day and becomes '2024-03-05'. For the suppliers,
// sand_type 2 and fid != 0 keep two vouchers of every four, about 3,300 in the year. The left
// joins keep a row whose supplier, client or product is gone.
REPORT_PAIR(
    supplierPayments, [](SqlDb& db) { return reportdata::supplierPayments(db, year).ok(); },
    "SELECT v.date, v.time, COALESCE(s.resc_name, ''), v.sand_id, v.byn, v.mlgh FROM sandmo v "
    "LEFT JOIN resc s ON s.resc_num = v.resc_num WHERE v.sand_type = 2 AND v.fid != 0 AND v.date BETWEEN ?1 AND ?2 "
    "ORDER BY v.date, v.time")

REPORT_PAIR(
    customerPayments, [](SqlDb& db) { return reportdata::customerPayments(db, year).ok(); },
    "SELECT v.date, v.time, COALESCE(a.amil_name, ''), v.sand_id, v.byn, v.mlgh FROM sandam v "
    "LEFT JOIN amil a ON a.amil_num = v.amil_id WHERE v.sand_type = 1 AND v.date BETWEEN ?1 AND ?2 UNION ALL "
    "SELECT f.date, f.time, COALESCE(a.amil_name, ''), 0, COALESCE(a.amil_name, '') || ' وارد من المبيعات للعميل', "
    "-f.rest FROM fact f LEFT JOIN amil a ON a.amil_num = f.amil_id WHERE f.rest < 0 AND f.date BETWEEN ?1 AND ?2 "
    "ORDER BY 1, 2")

REPORT_PAIR(
    categoryInventory, [](SqlDb& db) { return reportdata::categoryInventory(db, year).ok(); },
    "SELECT p.classname, TOTAL(p.product_quantity), TOTAL(s.sold), TOTAL(r.returned), "
    "TOTAL(p.price_cost * p.product_quantity) FROM products2 p "
    "LEFT JOIN (SELECT l.product_id, TOTAL(l.product_quantity) AS sold FROM fact f JOIN saledprod l "
    "ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state != 2 GROUP BY l.product_id) s "
    "ON s.product_id = p.product_id "
    "LEFT JOIN (SELECT l.product_id, TOTAL(l.product_quantity) AS returned FROM freturn f JOIN retprod2 l "
    "ON l.fr_id = f.fr_id WHERE f.date BETWEEN ?1 AND ?2 GROUP BY l.product_id) r ON r.product_id = p.product_id "
    "GROUP BY p.classname")

REPORT_PAIR(
    expiryProducts, [](SqlDb& db) { return reportdata::expiryProducts(db, year).ok(); },
    "SELECT product_brc, product_name, price_unit, Date_lim, product_quantity FROM products2 "
    "WHERE Date_lim IS NOT NULL AND Date_lim != 'null' AND (CASE WHEN length(Date_lim) = 10 THEN Date_lim "
    "WHEN substr(Date_lim, 7, 1) = '-' THEN substr(Date_lim, 1, 5) || '0' || substr(Date_lim, 6, 2) "
    "|| CASE WHEN length(Date_lim) = 8 THEN '0' ELSE '' END || substr(Date_lim, 8) "
    "ELSE substr(Date_lim, 1, 8) || CASE WHEN length(Date_lim) = 9 THEN '0' ELSE '' END || substr(Date_lim, 9) END) "
    "BETWEEN ?1 AND ?2 ORDER BY product_id")

REPORT_PAIR(
    damagedProducts, [](SqlDb& db) { return reportdata::damagedProducts(db, year).ok(); },
    // As the report gives them: in the order they were written, a product
    // deleted since named from its basket row, the unit after the name.
    "SELECT COALESCE(p.product_brc, d.product_brc, ''), "
    "CASE WHEN p.product_id IS NOT NULL THEN COALESCE(p.product_name, '') || CASE WHEN p.price_unit IS NULL "
    "OR p.price_unit = ' ' THEN '' ELSE '[' || p.price_unit || ']' END "
    "WHEN d.product_id IS NOT NULL THEN COALESCE(d.product_name, '') || CASE WHEN d.price_unit IS NULL "
    "OR d.price_unit = ' ' THEN '' ELSE '[' || d.price_unit || ']' END ELSE '?' END, "
    "CASE WHEN p.product_id IS NOT NULL THEN p.price_cost ELSE 0 END * e.product_quantity, e.product_quantity, e.sabab "
    "FROM expproducts e LEFT JOIN products2 p ON p.product_id = e.product_id "
    "LEFT JOIN deletedprod d ON d.rowid = (SELECT MIN(rowid) FROM deletedprod WHERE product_id = e.product_id) "
    "WHERE e.date BETWEEN ?1 AND ?2 ORDER BY e.rowid")

REPORT_PAIR(
    capital,
    [](SqlDb& db) {
        // Cost matches the last statement, price_cost times quantity. Of the seven sums only the
        // first two depend on the period; in the other five `?1 <= ?2` is true for this year and
        // drops no row.
        return reportdata::readAssetAmounts(db, year.from, year.to, reportdata::StockValue::Cost).ok();
    },
    "SELECT TOTAL(total) FROM fact WHERE fact_type = 3 AND state = 0 AND date BETWEEN ?1 AND ?2",
    "SELECT TOTAL(total) FROM fact WHERE fact_type = 2 AND state = 0 AND date BETWEEN ?1 AND ?2",
    "SELECT TOTAL(rest) FROM fact WHERE state = 0 AND rest > 0 AND ?1 <= ?2",
    "SELECT TOTAL(rasif) FROM amil WHERE ?1 <= ?2", "SELECT TOTAL(rest) FROM factb WHERE state = 0 AND rest > 0 AND ?1 <= ?2",
    "SELECT TOTAL(rasrec) FROM resc WHERE ?1 <= ?2",
    "SELECT TOTAL(price_cost * product_quantity) FROM products2 WHERE ?1 <= ?2")

// One keystroke of a picker: the whole first answer to a typed text.
void clientSearch(benchmark::State& state)
{
    SqlDb& db = ours();
    for (auto _ : state) {
        // In the file 111 client names begin with this text: 99, 990 to 999 and 9900 to 9999.
        auto rows = clients::Serchforamil(db, QStringLiteral("عميل 99"));
        // An empty answer counts as a failure too, or a search that finds nothing would pass as a
        // fast one. The result is tested before value() is read.
        if (!rows || rows.value().isEmpty()) {
            state.SkipWithError("no client found");
            break;
        }
    }
}
BENCHMARK(clientSearch)->Name("clientSearch/ours")->Unit(benchmark::kMillisecond);

void supplierSearch(benchmark::State& state)
{
    SqlDb& db = ours();
    for (auto _ : state) {
        // Of the 500 suppliers 111 have names that begin so: 4, 40 to 49 and 400 to 499.
        auto rows = suppliers::readSuppliers(db, QStringLiteral("مورد 4"));
        if (!rows || rows.value().isEmpty()) {
            state.SkipWithError("no supplier found");
            break;
        }
    }
}
BENCHMARK(supplierSearch)->Name("supplierSearch/ours")->Unit(benchmark::kMillisecond);

// Every matching account, as the expense picker reads them (no limit).
void expenseAccountSearch(benchmark::State& state)
{
    SqlDb& db = ours();
    for (auto _ : state) {
        // The expenses are spread over accounts 0 to 39, of which eleven begin with this text: 1
        // and 10 to 19. The -1 asks for no limit.
        auto rows = cashbox::getSuggestionss(db, QStringLiteral("حساب 1"), -1);
        if (!rows || rows.value().isEmpty()) {
            state.SkipWithError("no account found");
            break;
        }
    }
}
BENCHMARK(expenseAccountSearch)->Name("expenseAccountSearch/ours")->Unit(benchmark::kMillisecond);

void productSearch(benchmark::State& state)
{
    SqlDb& db = ours();
    catalogue::NameSearch search;
    // The benchmark's argument picks a list of typed texts and its last one is searched. It is
    // built before the loop, so only the search is timed.
    search.text = benchdata::typed(int(state.range(0))).last();
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue::productsNamed(db, search));
}
// Each Arg gives a result of its own, ending in /0, /1 or /2. With no fixed count, the library
// chooses how many iterations to run.
BENCHMARK(productSearch)->Name("productSearch/ours")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Made before any benchmark runs and kept until main returns. Qt holds on to argc and argv by
    // reference, so they must outlive it, as main's own parameters do.
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
