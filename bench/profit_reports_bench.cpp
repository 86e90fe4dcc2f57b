// The profit reports over a year of the report-volume shop (a million sale
// lines, a hundred thousand purchase lines): each report's figures with
// the cost of goods sold of every product or line (target under 1 s),
// beside the same statements stepped on a raw SQLite handle: the purchase
// lines read once, the period's lines, the products they name and the sums
// the report prints. Each pair reads a fresh copy of the file.
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "domain/reports/costofgoods.h"
#include "domain/reports/profit.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <vector>

namespace {

const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};
const char* const category = "ألبان";

// A column read as the reports read amounts: its number, 0 for anything else.
#define N(x) "(CASE WHEN +(" x ") <= 9e999 THEN " x " ELSE 0 END)"

// The purchase invoices up to the year's end on their date, then every
// purchase line from its product's index (the program puts them in order
// itself).
#define PURCHASE_LINES                                                                                                   \
    "SELECT factb_id, date, time FROM factb WHERE date <= ?2",                                                          \
        "SELECT product_id, factb_id, rowid, product_cost, product_quantity FROM buyprod"

#define LINE_PRODUCT "CASE WHEN typeof(l.product_id) = 'integer' THEN l.product_id END"
#define YEAR_LINES " FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0"
#define GROUP_LINE_COLUMNS                                                                                               \
    LINE_PRODUCT ", f.date, f.time, f.fact_id, l.rowid, l.product_name, " N("l.product_price") ", "                     \
                 N("l.product_quantity") ", " N("l.price_total")
#define ALL_PRODUCTS " FROM products2 p"
#define DISCOUNTS "SELECT TOTAL(" N("f.rimis") ") FROM fact f WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0"
#define RETURNS "SELECT TOTAL(" N("r.total") ") FROM freturn r WHERE r.date BETWEEN ?1 AND ?2 AND COALESCE(r.state, 0) = 0"

// The raw twin of a report: its statements prepared once on a fresh copy,
// each bound with the year as ?1 and ?2 and the category as ?3 where it
// has them, and read to its end at every repetition.
void runTwin(benchmark::State& state, const std::vector<std::string>& statements)
{
    benchturns::time(state, reportvolume::statementsSide(benchdata::freshCopy(reportvolume::dataFile()), year.from,
                                                         year.to, statements, category));
}

#define PROFIT_PAIR(name, fetch, ...)                                                                                    \
    void name##_ours(benchmark::State& state) { reportvolume::runFetchOnCopy(state, fetch); }                           \
    BENCHMARK(name##_ours)->Name(#name "/ours")->Unit(benchmark::kMillisecond)->Iterations(3);                             \
    void name##_raw(benchmark::State& state) { runTwin(state, {PURCHASE_LINES, __VA_ARGS__}); }           \
    BENCHMARK(name##_raw)->Name(#name "/raw")->Unit(benchmark::kMillisecond)->Iterations(3);                               \
    void name##_inTurns(benchmark::State& state)                                                                         \
    {                                                                                                                    \
        reportvolume::runInTurns(state, fetch, {PURCHASE_LINES, __VA_ARGS__}, category);                                  \
    }                                                                                                                    \
    BENCHMARK(name##_inTurns)->Name(#name "/in_turns")->Unit(benchmark::kMillisecond)->Iterations(6);

PROFIT_PAIR(
    profitByProduct, [](SqlDb& db) { return reportdata::profitByProduct(db, year).ok(); },
    "SELECT " GROUP_LINE_COLUMNS ", " N("f.rimis") YEAR_LINES,
    "SELECT p.product_id, CASE WHEN TRIM(COALESCE(p.price_unit, '')) = '' THEN '' ELSE '[' || "
                "TRIM(p.price_unit) || ']' END, COALESCE(CAST(p.classname AS TEXT), ''), " N("p.price_cost") ALL_PRODUCTS,
    RETURNS)

PROFIT_PAIR(
    profitByCategory, [](SqlDb& db) { return reportdata::profitByCategory(db, year).ok(); },
    "SELECT product_id, COALESCE(CAST(classname AS TEXT), ?1), " N("price_cost") " FROM products2",
    "SELECT " LINE_PRODUCT ", f.date, f.fact_id, l.rowid, " N("l.product_quantity") ", " N("l.price_total")
                     YEAR_LINES)

PROFIT_PAIR(
    salesAndProfit, [](SqlDb& db) { return reportdata::salesAndProfit(db, year).ok(); },
    "SELECT " LINE_PRODUCT ", f.date, f.fact_id, " N("l.product_quantity") ", " N("l.price_total") YEAR_LINES,
    "SELECT p.product_id, '', '', " N("p.price_cost") ALL_PRODUCTS, DISCOUNTS,
    "SELECT TOTAL(" N("amount") ") FROM Masrofat WHERE date BETWEEN ?1 AND ?2")

// Every product's base cost, then the lines of the period's invoices,
// each with its client.
#define INVOICE_LINES                                                                                                    \
    "SELECT product_id, " N("price_cost") " FROM products2",                                                           \
    "SELECT f.fact_id, f.amil_id, COALESCE(f.date, ''), COALESCE(f.time, ''), CASE WHEN a.amil_num IS NULL " \
                 "THEN '' ELSE COALESCE(CAST(a.amil_name AS TEXT), ?3) END, COALESCE(CAST(a.amil_number AS TEXT), ''), " \
                 "l.rowid IS NOT NULL, typeof(l.product_id) = 'integer', l.product_id, " N("l.product_quantity") ", "    \
                 N("l.price_total") " FROM fact f LEFT JOIN amil a ON a.amil_num = f.amil_id "                          \
                 "LEFT JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0"

PROFIT_PAIR(profitByInvoice, [](SqlDb& db) { return reportdata::profitByInvoice(db, year).ok(); }, INVOICE_LINES)

PROFIT_PAIR(
    profitByCustomer, [](SqlDb& db) { return reportdata::profitByCustomer(db, year).ok(); }, INVOICE_LINES,
    "SELECT COALESCE(r.momid, 0), TOTAL(" N("r.total") ") FROM freturn r WHERE r.date BETWEEN ?1 AND ?2 "
                 "AND COALESCE(r.state, 0) = 0 GROUP BY COALESCE(r.momid, 0)")

// The category of every fifth product of the shop.
PROFIT_PAIR(
    profitOfCategory,
    [](SqlDb& db) { return reportdata::profitOfCategory(db, year, QString::fromUtf8(category)).ok(); },
    "SELECT p.product_id FROM products2 p WHERE (p.product_id IS NOT NULL AND p.classname = ?3)",
    "SELECT " GROUP_LINE_COLUMNS ", " N("f.rimis") ", " N("l.rimis") " * " N("l.product_quantity") YEAR_LINES,
    "SELECT p.product_id, (COALESCE('', '') || CASE WHEN p.price_unit IS NULL OR p.price_unit = ' ' THEN '' "
                "ELSE '[' || p.price_unit || ']' END), COALESCE(CAST(p.classname AS TEXT), ''), " N("p.price_cost")
                    ALL_PRODUCTS,
    "SELECT TOTAL(" N("l.cost_total") ") FROM freturn h JOIN retprod2 l ON l.fr_id = h.fr_id LEFT JOIN "
                 "products2 p ON p.product_id + 0 = +l.product_id WHERE h.date BETWEEN ?1 AND ?2 AND "
                 "COALESCE(h.state, 0) = 0 AND (p.product_id IS NOT NULL AND p.classname = ?3)")

// The per-costing model over the same year, product by product, as a
// reference of what the run's one read of the purchase lines saves.
void costPerProduct_reference(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(reportvolume::dataFile()));
    SqlDb db;
    for (auto _ : state) {
        double sum = 0;
        for (qint64 p = 1; p <= 2000; ++p)
            sum += reportdata::costOfGoodsSold(db, p, year.to, 3).value();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(costPerProduct_reference)->Name("costOf2000Products/eachAlone")->Unit(benchmark::kMillisecond)->Iterations(3);

void costPerProduct_run(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(reportvolume::dataFile()));
    SqlDb db;
    for (auto _ : state) {
        const reportdata::PurchaseCosts run = reportdata::PurchaseCosts::load(db, year.to).value();
        double sum = 0;
        for (qint64 p = 1; p <= 2000; ++p)
            sum += run.cost(p, year.to, 3, 1.0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(costPerProduct_run)->Name("costOf2000Products/oneRead")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
