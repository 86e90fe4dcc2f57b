// The expense, stock and cash reports on the report-volume shop (100,000
// products, a million sale lines, 150,000 journal rows of which 50,000 in
// the busiest year): each report's data (target under 1 s) beside the same
// statement stepped on a raw SQLite handle, and the year of cash movement
// laid out as its document. Each pair reads a fresh copy of the file.
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "documents/cashbox/boxpdfs.h"
#include "documents/engine/renderer.h"
#include "domain/reports/cashmovement.h"
#include "domain/reports/expensereports.h"
#include "domain/reports/productmovement.h"
#include "domain/reports/stockvaluation.h"

#include <QGuiApplication>

#include <sqlite3.h>

namespace {

// The one period shared by the dated reports here, on the data-layer side and for the head of the
// cash document. The stock valuations take no period: they read the sale and return lines of the
// whole file.
const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};

// The product on the most sale lines.
qint64 busiestProduct()
{
    // The search groups all the sale lines, so it is done once and the id kept. Both
    // busiestProduct benchmarks ask for it before handing over to their runner, which keeps the
    // search out of the statements being compared and gives both the same product.
    static const qint64 id = [] {
        benchdata::RawHandle raw{reportvolume::dataFile()};
        sqlite3_stmt* st = raw.prepare("SELECT product_id FROM saledprod GROUP BY product_id ORDER BY count(*) DESC LIMIT 1");
        sqlite3_step(st);
        // The column is read before the statement is finalized, as its row is gone afterwards.
        const qint64 found = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return found;
    }();
    return id;
}

// Sales and returns are each summed per product before they are joined. Joined line by line, a
// product with 2 sale lines and 3 return lines would give 6 rows, counting its sales three times
// and its returns twice. The left joins keep products that never sold or came back, and TOTAL
// turns their missing sums into 0.0 where SUM would give NULL.
REPORT_VOLUME_PAIR(
    valuationAtCost, [](SqlDb& db) { return reportdata::jrd(db).ok(); },
    "SELECT p.classname, p.product_price * p.product_quantity, p.product_id, p.product_name, p.product_quantity, "
    "TOTAL(s.sold), TOTAL(r.returned), p.price_cost, p.price_cost * p.product_quantity FROM products2 p "
    "LEFT JOIN (SELECT product_id, TOTAL(product_quantity) AS sold FROM saledprod GROUP BY product_id) s "
    "ON s.product_id = p.product_id "
    "LEFT JOIN (SELECT product_id, TOTAL(product_quantity) AS returned FROM retprod2 WHERE type = 0 GROUP BY product_id) r "
    "ON r.product_id = p.product_id GROUP BY p.product_id ORDER BY p.product_id")

// The category of every fifth product of the shop.
REPORT_VOLUME_PAIR(
    oneCategory, [](SqlDb& db) { return reportdata::gettclassmagaza(db, QStringLiteral("ألبان")).ok(); },
    "SELECT p.classname, p.product_id, p.product_name, p.product_quantity, TOTAL(s.sold), TOTAL(r.returned), "
    "p.price_cost FROM products2 p "
    "LEFT JOIN (SELECT product_id, TOTAL(product_quantity) AS sold FROM saledprod WHERE product_id IN "
    "(SELECT product_id FROM products2 WHERE classname = 'ألبان') GROUP BY product_id) s ON s.product_id = p.product_id "
    "LEFT JOIN (SELECT product_id, TOTAL(product_quantity) AS returned FROM retprod2 WHERE type = 0 AND product_id IN "
    "(SELECT product_id FROM products2 WHERE classname = 'ألبان') GROUP BY product_id) r ON r.product_id = p.product_id "
    "WHERE p.classname = 'ألبان' GROUP BY p.product_id ORDER BY p.product_id")

REPORT_VOLUME_PAIR(
    cashMovementOfAYear, [](SqlDb& db) { return reportdata::boxrapp(db, year).ok(); },
    "SELECT e.rapp_id, e.date, e.time, e.typename, e.tablee_id, e.type, e.amount, e.couse, sa.sand_id, a.amil_name, "
    "sm.sand_id, r1.resc_name, r2.resc_name, m.mas_id, m.foracc, m.byn FROM editboxmoney e "
    "LEFT JOIN sandam sa ON e.typename = 'sandam' AND sa.sand_id = e.tablee_id "
    "LEFT JOIN amil a ON a.amil_num = sa.amil_id "
    "LEFT JOIN sandmo sm ON e.typename = 'sandmo' AND sm.sand_id = e.tablee_id "
    "LEFT JOIN resc r1 ON r1.resc_num = sm.resc_num "
    "LEFT JOIN factb fb ON e.typename = 'factb' AND fb.factb_id = e.tablee_id "
    "LEFT JOIN resc r2 ON fb.moard_id <> 0 AND r2.resc_num = fb.moard_id "
    "LEFT JOIN Masrofat m ON e.typename = 'masrof' AND m.mas_id = e.tablee_id "
    "WHERE e.date BETWEEN ?1 AND ?2 AND +e.typename IN ('fact', 'sandam', 'refact', 'refactb', 'rerefact', 'factb', "
    "'sandmo', 'masrof', 'frombox', 'cancelsandam', 'cancelsandmo', 'cancelfact', 'cancelfactb', 'cfy') "
    "ORDER BY e.date, e.time, e.rapp_id")

REPORT_VOLUME_PAIR(
    expensesByAccount, [](SqlDb& db) { return reportdata::expensesByAccount(db, year).ok(); },
    "SELECT foracc, TOTAL(amount) FROM Masrofat WHERE date BETWEEN ?1 AND ?2 GROUP BY foracc ORDER BY MIN(mas_id)")

void busiestProduct_ours(benchmark::State& state)
{
    // Fetched before the lambda is made and captured by value, so the measured call receives a
    // ready number.
    const qint64 id = busiestProduct();
    reportvolume::runFetchOnCopy(state, [id](SqlDb& db) { return reportdata::getProductMovements(db, id, year).ok(); });
}
BENCHMARK(busiestProduct_ours)->Name("busiestProduct/ours")->Unit(benchmark::kMillisecond)->Iterations(3);

void busiestProduct_raw(benchmark::State& state)
{
    // The id goes into the SQL as digits because the statement's two parameters, ?1 and ?2, are
    // taken by the ends of the period.
    const QByteArray id = QByteArray::number(busiestProduct());
    // Six sources are stacked, numbered 1 to 6 in the fifth column; ORDER BY 3, 5, 6 sorts by
    // date, then source, then number, so on one day a sale comes before a purchase. The first two
    // branches sum per invoice: lines of 2 and 3 on one invoice give a single row of 5. Lines of
    // retprod2 can appear twice, in branch 4 under the date of the return and, when f_id is not 0,
    // in branch 6 under the date of the invoice, or of the return if that invoice is not found.
    const QByteArray sql =
        "SELECT f.fact_id, TOTAL(l.product_quantity), f.date, a.amil_name, 1 AS o, f.fact_id AS s FROM saledprod l "
        "JOIN fact f ON f.fact_id = l.fact_id LEFT JOIN amil a ON a.amil_num = f.amil_id "
        "WHERE l.product_id = " + id + " AND f.date BETWEEN ?1 AND ?2 GROUP BY f.fact_id UNION ALL "
        "SELECT f.factb_id, TOTAL(l.product_quantity), f.date, r.resc_name, 2, f.factb_id FROM buyprod l "
        "JOIN factb f ON f.factb_id = l.factb_id LEFT JOIN resc r ON r.resc_num = f.moard_id "
        "WHERE l.product_id = " + id + " AND f.date BETWEEN ?1 AND ?2 GROUP BY f.factb_id UNION ALL "
        "SELECT 0, l.product_quantity, l.Date, NULL, 3, l.rowid FROM addtomagaza l WHERE l.product_id = " + id +
        " AND l.Date BETWEEN ?1 AND ?2 UNION ALL "
        "SELECT h.fr_id, l.product_quantity, h.date, NULL, 4, l.rowid FROM retprod2 l JOIN freturn h ON h.fr_id = l.fr_id "
        "WHERE l.product_id = " + id + " AND h.date BETWEEN ?1 AND ?2 UNION ALL "
        "SELECT h.fbr_id, l.product_quantity, h.date, NULL, 5, l.rowid FROM retprod l JOIN fbreturn h "
        "ON l.fbr_id = CASE WHEN h.f_id <> 0 THEN h.f_id ELSE h.fbr_id END "
        "WHERE l.product_id = " + id + " AND h.date BETWEEN ?1 AND ?2 UNION ALL "
        "SELECT h.f_id, l.product_quantity, COALESCE(f.date, h.date), NULL, 6, l.rowid FROM retprod2 l "
        "JOIN freturn h ON h.fr_id = l.fr_id LEFT JOIN fact f ON f.fact_id = h.f_id WHERE l.product_id = " + id +
        " AND h.f_id <> 0 AND COALESCE(f.date, h.date) BETWEEN ?1 AND ?2 ORDER BY 3, 5, 6";
    // constData() points into sql, which therefore has to stay alive and unchanged until the call
    // returns.
    reportvolume::runYearStatements(state, {sql.constData()});
}
BENCHMARK(busiestProduct_raw)->Name("busiestProduct/raw")->Unit(benchmark::kMillisecond)->Iterations(3);

// The year of cash movement as its document: the rows handed over and laid
// out on their pages (the file is not written).
void cashMovementDocument(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(reportvolume::dataFile()));
    SqlDb db;
    // The movement is read once, ahead of the timing loop, so the figure covers building and
    // laying out the document but not the query.
    const auto movement = reportdata::boxrapp(db, year);
    if (!movement) {
        // Marks the run as failed and leaves before value() is asked for a result that isn't
        // there.
        state.SkipWithError("the fetch failed");
        return;
    }
    const Rows rows = reportdata::rowsOf(movement.value().rows);
    // The date and time in the head are constants, so the document doesn't vary with the moment of
    // the run.
    const reports::DocumentHead head =
        reports::headOf(year.from, year.to, QStringLiteral("2024-12-31"), QStringLiteral("10:00:00"), QStringLiteral("null"));
    for (auto _ : state) {
        const doc::Document d = boxpdfs::cashMovementDocument(
            rows, head, {movement.value().totalIn, movement.value().totalOut, 0, movement.value().balance},
            arabicwords::Unit{QStringLiteral("دينار")}, arabicwords::Unit{QStringLiteral("سنتيم")});
        auto info = doc::paginate(d);
        if (!info) {
            // SkipWithError doesn't leave the loop by itself, so the break has to follow; it also
            // keeps info.value() from being read after a failure.
            state.SkipWithError("the layout failed");
            break;
        }
        // Reported beside the row count set after the loop, so that a change in time can be told
        // apart from a change in the size of the document.
        state.counters["pages"] = info.value().pages;
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(cashMovementDocument)->Name("cashMovementOfAYear/document")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // A QGuiApplication rather than a QCoreApplication, since Qt's fonts, which laying out text
    // depends on, need one to exist. It has to be created before the document benchmark runs.
    QGuiApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
