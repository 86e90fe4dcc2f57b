// The profit reports over a year of the report-volume shop (a million sale
// lines, a hundred thousand purchase lines): each report's figures with
// the cost of goods sold of every product or line (target under 1 s),
// beside its statements stepped on a raw SQLite handle: the purchase lines
// read once, the period's lines, and the sums the report prints. Each pair
// reads a fresh copy of the file.
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "domain/reports/costofgoods.h"
#include "domain/reports/profit.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace {

const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};

// The purchase lines up to the year's end, by product and newest first.
const char* purchaseLines = "SELECT b.product_id, f.date, b.product_cost, b.product_quantity FROM buyprod b "
                            "JOIN factb f ON f.factb_id = b.factb_id WHERE typeof(b.product_id) = 'integer' AND f.date <= ?2 "
                            "ORDER BY b.product_id, f.date DESC, f.time DESC, b.rowid DESC";

#define PROFIT_PAIR(name, fetch, ...)                                                                           \
    void name##_ours(benchmark::State& state) { reportvolume::runFetchOnCopy(state, fetch); }                                       \
    BENCHMARK(name##_ours)->Name(#name "/ours")->Unit(benchmark::kMillisecond)->Iterations(3);                    \
    void name##_raw(benchmark::State& state) { reportvolume::runYearStatements(state, {purchaseLines, __VA_ARGS__}); }                   \
    BENCHMARK(name##_raw)->Name(#name "/raw")->Unit(benchmark::kMillisecond)->Iterations(3);

PROFIT_PAIR(
    profitByProduct, [](SqlDb& db) { return reportdata::profitByProduct(db, year).ok(); },
    "SELECT g.id, g.line_name || COALESCE(p.price_unit, ''), g.prix, g.q, g.t, g.date, g.time, p.classname, p.price_cost, "
    "g.bad, g.first FROM (SELECT l.product_id AS id, l.product_name AS line_name, l.product_price AS prix, "
    "TOTAL(l.product_quantity) AS q, TOTAL(l.price_total) AS t, f.date AS date, f.time AS time, "
    "TOTAL(typeof(l.product_id) <> 'integer') AS bad, "
    "MIN(f.date || char(1) || f.time || char(1) || printf('%019d%019d', f.fact_id, l.rowid)) AS first "
    "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
    "GROUP BY l.product_id) g LEFT JOIN products2 p ON p.product_id = g.id ORDER BY g.first",
    "SELECT TOTAL(f.rimis) FROM fact f WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
    "AND EXISTS (SELECT 1 FROM saledprod l WHERE l.fact_id = f.fact_id)",
    "SELECT TOTAL(r.total) FROM freturn r WHERE r.date BETWEEN ?1 AND ?2 AND r.state = 0")

PROFIT_PAIR(
    profitByCategory, [](SqlDb& db) { return reportdata::profitByCategory(db, year).ok(); },
    "SELECT product_id, COALESCE(classname, 'x') FROM products2",
    "SELECT p.product_id, l.product_id, f.date, l.product_quantity, l.price_total, p.price_cost FROM fact f "
    "JOIN saledprod l ON l.fact_id = f.fact_id LEFT JOIN products2 p ON p.product_id + 0 = +l.product_id "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 AND p.product_id IS NOT NULL ORDER BY f.fact_id, l.rowid")

PROFIT_PAIR(
    salesAndProfit, [](SqlDb& db) { return reportdata::salesAndProfit(db, year).ok(); },
    "SELECT g.id, g.date, g.q, g.t, p.price_cost, g.first FROM (SELECT l.product_id AS id, f.date AS date, "
    "TOTAL(l.product_quantity) AS q, TOTAL(l.price_total) AS t, MIN(f.fact_id) AS first FROM fact f "
    "JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 GROUP BY l.product_id) g "
    "LEFT JOIN products2 p ON p.product_id = g.id WHERE p.product_id IS NOT NULL",
    "SELECT TOTAL(f.rimis) FROM fact f WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0",
    "SELECT TOTAL(amount) FROM Masrofat WHERE date BETWEEN ?1 AND ?2")

// The lines of the period's invoices, each at its product's current cost.
#define INVOICE_LINES_SQL                                                                                       \
    "SELECT f.fact_id, f.amil_id, f.date, f.time, a.amil_name, a.amil_number, l.rowid, l.product_id, "           \
    "l.product_quantity, l.price_total, p.price_cost FROM fact f LEFT JOIN saledprod l ON l.fact_id = f.fact_id " \
    "LEFT JOIN products2 p ON p.product_id + 0 = +l.product_id LEFT JOIN amil a ON a.amil_num = f.amil_id "      \
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 ORDER BY f.fact_id, l.rowid"

PROFIT_PAIR(profitByInvoice, [](SqlDb& db) { return reportdata::profitByInvoice(db, year).ok(); }, INVOICE_LINES_SQL)

PROFIT_PAIR(
    profitByCustomer, [](SqlDb& db) { return reportdata::profitByCustomer(db, year).ok(); }, INVOICE_LINES_SQL,
    "SELECT COALESCE(r.momid, 0), TOTAL(r.total) FROM freturn r WHERE r.date BETWEEN ?1 AND ?2 AND r.state = 0 "
    "GROUP BY COALESCE(r.momid, 0)")

// The category of every fifth product of the shop.
PROFIT_PAIR(
    profitOfCategory,
    [](SqlDb& db) { return reportdata::profitOfCategory(db, year, QStringLiteral("ألبان")).ok(); },
    "SELECT g.id, g.line_name || COALESCE(p.price_unit, ''), g.prix, g.q, g.t, g.date, g.time, p.classname, p.price_cost, "
    "g.bad, g.first FROM (SELECT l.product_id AS id, l.product_name AS line_name, l.product_price AS prix, "
    "TOTAL(l.product_quantity) AS q, TOTAL(l.price_total) AS t, f.date AS date, f.time AS time, "
    "TOTAL(typeof(l.product_id) <> 'integer') AS bad, MIN(f.fact_id * 4294967296 + l.rowid) AS first "
    "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 "
    "GROUP BY l.product_id) g LEFT JOIN products2 p ON p.product_id = g.id "
    "WHERE p.product_id IS NOT NULL AND p.classname = 'ألبان' ORDER BY g.first",
    "SELECT TOTAL(mine + CASE WHEN amounts <> 0 THEN (header - lines) * myAmounts / amounts ELSE 0 END) FROM ("
    "SELECT f.rimis AS header, TOTAL(l.rimis * l.product_quantity) AS lines, TOTAL(l.price_total) AS amounts, "
    "TOTAL(CASE WHEN p.classname = 'ألبان' THEN l.rimis * l.product_quantity END) AS mine, "
    "TOTAL(CASE WHEN p.classname = 'ألبان' THEN l.price_total END) AS myAmounts, MAX(p.classname = 'ألبان') AS has "
    "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id LEFT JOIN products2 p ON p.product_id + 0 = +l.product_id "
    "WHERE f.date BETWEEN ?1 AND ?2 AND f.state = 0 GROUP BY f.fact_id) WHERE has",
    "SELECT TOTAL(l.cost_total) FROM freturn h JOIN retprod2 l ON l.fr_id = h.fr_id "
    "LEFT JOIN products2 p ON p.product_id + 0 = +l.product_id WHERE h.date BETWEEN ?1 AND ?2 AND h.state = 0 "
    "AND p.classname = 'ألبان'")

// The per-costing model over the same year, product by product, as a
// reference of what the run's one read of the purchase lines saves.
void costPerProduct_reference(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(reportvolume::dataFile()));
    SqlDb db;
    for (auto _ : state) {
        double sum = 0;
        for (qint64 p = 1; p <= 2000; ++p)
            sum += reportdata::costOfGoodsSold(db, p, year.to, 3);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(costPerProduct_reference)->Name("costOf2000Products/eachAlone")->Unit(benchmark::kMillisecond)->Iterations(3);

void costPerProduct_run(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(reportvolume::dataFile()));
    SqlDb db;
    for (auto _ : state) {
        const reportdata::PurchaseCosts run = reportdata::PurchaseCosts::load(db, year.to);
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
