// The product list on a shop-sized file: 100,000 products and 1,000,000
// sale lines. The first page, a page deep in the list, one search
// keystroke and the Enter barcode lookup are what the user waits for
// (targets under 20 ms); the delete's check for document lines runs inside
// the unit of work of the delete (target under 5 ms). The twins run the
// same statements through the SQLite C API.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/catalogue/productlist.h"
#include "domain/catalogue/productrecord.h"

#include <sqlite3.h>

#include <random>

namespace {

// Times the product list's reads and the check that stops a delete, each through the catalogue
// functions and through prepared statements on a bare handle. All benchmarks share one filled file
// and are meant to leave it unchanged: the reads write nothing, and the delete checks end in a
// refusal or a rollback. That rests on fill() giving each product a sale line. The program's side
// gets its connection from ours(), while building a Raw closes the program's connections first, so
// each benchmark fetches its own handle at the start.
constexpr int products = 100000;
constexpr int saleLines = 1000000;
using benchdata::firstBarcode;
// A page starts after a product id, not at a row offset. With ids up to 100000, this leaves 10,000
// products beyond the deep page's start.
constexpr qint64 deepAfter = 90000;

void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    benchdata::exec(h, "BEGIN");
    benchdata::insertProducts(h, products, 0);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
                       "product_quantity, product_tax, rimis) VALUES (?, ?, ?, 'x', 10, 10, 1, 0, 0)",
                       -1, &line, nullptr);
    // A fixed seed makes the same sale lines each time the file is built, so runs can be compared.
    std::mt19937 rng(5);
    for (int l = 1; l <= saleLines; ++l) {
        sqlite3_bind_int(line, 1, 1 + l / 5);
        sqlite3_bind_int(line, 2, 1 + l / 5);
        // Every product is sold at least once.
        sqlite3_bind_int64(line, 3, l <= products ? l : 1 + rng() % products);
        sqlite3_step(line);
        sqlite3_reset(line);
    }
    sqlite3_finalize(line);
    benchdata::exec(h, "COMMIT");
    sqlite3_close_v2(h);
}

QString dataFile()
{
    static const QString path = benchdata::shopFile(&fill);
    return path;
}

SqlDb& ours()
{
    // Asked for at the start of each benchmark on the program's side; the raw ones call
    // SqlDb::closeAll, so the reference shouldn't be kept from one benchmark to another.
    return benchdata::boundHandle(dataFile());
}

// The raw side: the list's statements prepared once.
struct Raw {
    sqlite3* h = nullptr;
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* index = nullptr;
    sqlite3_stmt* code = nullptr;
    sqlite3_stmt* row = nullptr;
    sqlite3_stmt* lines = nullptr;

    Raw()
    {
        const QString path = dataFile();
        SqlDb::closeAll();
        // Opened for writing, although the statements below only read, so that deleteCheck_raw can
        // take the write lock.
        sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 5000);
        sqlite3_prepare_v2(h, "SELECT * FROM products2 WHERE product_id > ? AND product_name LIKE ? AND "
                              "(products2.visibl = 0) ORDER BY product_id LIMIT 100", -1, &scan, nullptr);
        // CROSS JOIN makes SQLite start from the search index and fetch products by id. The rowid
        // bound carries the page position, as product_id does in the scan above.
        sqlite3_prepare_v2(h, "SELECT products2.* FROM products2_search CROSS JOIN products2 ON products2.product_id = "
                              "products2_search.rowid WHERE products2_search MATCH ? AND products2_search.rowid > ? "
                              "AND (products2.visibl = 0) ORDER BY products2_search.rowid LIMIT 100", -1, &index, nullptr);
        // If several rows hold the barcode, the one with the lowest rowid wins.
        sqlite3_prepare_v2(h, "SELECT product_id FROM Barcode WHERE barcode = ? ORDER BY rowid LIMIT 1", -1, &code,
                           nullptr);
        sqlite3_prepare_v2(h, "SELECT * FROM products2 WHERE product_id = ?", -1, &row, nullptr);
        // ?1 stands in all six subqueries, so one bind covers them. Each EXISTS can stop at its
        // first matching line.
        sqlite3_prepare_v2(h, "SELECT EXISTS (SELECT 1 FROM saledprod WHERE product_id = ?1) "
                              "OR EXISTS (SELECT 1 FROM buyprod WHERE product_id = ?1) "
                              "OR EXISTS (SELECT 1 FROM bonlist2 WHERE product_id = ?1) "
                              "OR EXISTS (SELECT 1 FROM bonlist WHERE product_id = ?1) "
                              "OR EXISTS (SELECT 1 FROM retprod WHERE product_id = ?1) "
                              "OR EXISTS (SELECT 1 FROM magazaoutprod WHERE product_id = ?1)", -1, &lines, nullptr);
    }
    ~Raw()
    {
        for (sqlite3_stmt* s : {scan, index, code, row, lines})
            sqlite3_finalize(s);
        sqlite3_close_v2(h);
    }
    // Reads up to 100 products after the id `after`. Three characters or more use the search index
    // with a quoted phrase; anything shorter uses the LIKE scan. The two statements take their
    // parameters in opposite order: text then id for the index, id then text for the scan.
    qint64 page(const QString& text, qint64 after)
    {
        if (text.size() >= 3) {
            const QByteArray phrase = (QLatin1Char('"') + text + QLatin1Char('"')).toUtf8();
            sqlite3_bind_text(index, 1, phrase.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(index, 2, after);
            return benchdata::drain(index);
        }
        // An empty text becomes %%, which matches any name that isn't null, so page_raw gets the
        // plain list through this same path.
        const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
        sqlite3_bind_int64(scan, 1, after);
        sqlite3_bind_text(scan, 2, pattern.constData(), -1, SQLITE_TRANSIENT);
        return benchdata::drain(scan);
    }
};

void page_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    // Argument 0 is the first page, argument 1 the deep one; page_raw maps them the same way.
    const qint64 after = state.range(0) == 0 ? 0 : deepAfter;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue::listPage(db, {QString(), catalogue::allCategories, after}).value().size());
}
BENCHMARK(page_ours)->Name("page/ours")->ArgName("deep")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void page_raw(benchmark::State& state)
{
    Raw raw;
    const qint64 after = state.range(0) == 0 ? 0 : deepAfter;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.page(QString(), after));
}
BENCHMARK(page_raw)->Name("page/raw")->ArgName("deep")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void search_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    const int kind = int(state.range(0));
    for (auto _ : state) {
        // All texts of the kind run within one iteration, so perKeystroke gets the kind to relate
        // the time to single keystrokes.
        for (const QString& text : benchdata::typed(kind))
            benchmark::DoNotOptimize(catalogue::listPage(db, {text, catalogue::allCategories, 0}).value().size());
    }
    benchdata::perKeystroke(state, kind);
}
BENCHMARK(search_ours)->Name("search/ours")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void search_raw(benchmark::State& state)
{
    Raw raw;
    const int kind = int(state.range(0));
    for (auto _ : state) {
        for (const QString& text : benchdata::typed(kind))
            benchmark::DoNotOptimize(raw.page(text, 0));
    }
    benchdata::perKeystroke(state, kind);
}
BENCHMARK(search_raw)->Name("search/raw")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void lookup_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    int i = 0;
    for (auto _ : state) {
        // Walks the main barcodes in a scattered order: the first is firstBarcode + 1, the second
        // firstBarcode + 7920. The remainder stays below 100000, so the codes end at firstBarcode
        // + 100000.
        const QString code = QString::number(firstBarcode + 1 + (i++ * 7919) % products);
        benchmark::DoNotOptimize(catalogue::listBarcodeLookup(db, code).value()->size());
    }
}
BENCHMARK(lookup_ours)->Name("lookup/ours")->Unit(benchmark::kMillisecond);

void lookup_raw(benchmark::State& state)
{
    Raw raw;
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(raw.code, 1, firstBarcode + 1 + (i++ * 7919) % products);
        sqlite3_step(raw.code);
        const qint64 id = sqlite3_column_int64(raw.code, 0);
        // The single step left the statement on its row. Resetting it ends that read and lets the
        // next round bind a new code.
        sqlite3_reset(raw.code);
        sqlite3_bind_int64(raw.row, 1, id);
        benchmark::DoNotOptimize(benchdata::drain(raw.row));
    }
}
BENCHMARK(lookup_raw)->Name("lookup/raw")->Unit(benchmark::kMillisecond);

// A product sold before: the check finds its lines and the unit of work
// ends without a write.
void deleteCheck_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    int i = 0;
    for (auto _ : state) {
        const Status refused = catalogue::moveToDeletedBasket(db, 1 + (i++ * 7919) % products);
        // Success is the wrong outcome here: it means the product had no document lines and was
        // really moved, so the run stops instead of timing a different path.
        if (refused.ok()) {
            state.SkipWithError("a product without sale lines");
            return;
        }
    }
}
BENCHMARK(deleteCheck_ours)->Name("deleteCheck/ours")->Unit(benchmark::kMillisecond);

void deleteCheck_raw(benchmark::State& state)
{
    Raw raw;
    int i = 0;
    for (auto _ : state) {
        // Holds the write lock during the check, as a real delete would. The rollback then
        // releases it with nothing to undo.
        benchdata::exec(raw.h, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(raw.lines, 1, 1 + (i++ * 7919) % products);
        benchmark::DoNotOptimize(benchdata::drain(raw.lines));
        benchdata::exec(raw.h, "ROLLBACK");
    }
}
BENCHMARK(deleteCheck_raw)->Name("deleteCheck/raw")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
