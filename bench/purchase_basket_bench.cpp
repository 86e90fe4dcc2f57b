// The purchase basket on a shop-sized file: 100,000 products with 150,000
// barcodes. Scan to basket line: one iteration scans 1,000 codes (main and
// extra barcodes, some twice) into an empty basket, the code lookup, the
// product read and the line merged or added; its twin runs the two indexed
// SELECTs alone through the SQLite C API. A keystroke of the toolbar's name
// search (no stock filter on the purchase side) turns its rows into the
// drop-down's texts; its twin runs the contains-search through the C API.
#include "benchdata.h"
#include "benchreport.h"

#include "domain/counter/productsearch.h"
#include "domain/purchases/picks.h"
#include "domain/purchases/state.h"

#include <random>
#include <vector>

namespace {

// The ids the benchmark uses run from 1 to `products`. With `extraEvery` at 2 the file gets
// 100,000 / 2 = 50,000 second barcodes, and codes() relies on the same spacing to pick products
// that own one, so the two must change together.
constexpr int products = 100000;
constexpr int extraEvery = 2;
constexpr int scansPerRun = 1000;

QString dataFile()
{
    // The static is initialised on the first call alone, so the benchmarks of this program share
    // one file. The inserts sit inside one BEGIN and COMMIT, because outside a transaction SQLite
    // would commit each row by itself.
    static const QString path = benchdata::shopFile([](const QString& p) {
        benchdata::RawHandle raw(p);
        raw.exec("BEGIN");
        benchdata::insertProducts(raw.h, products, extraEvery);
        raw.exec("COMMIT");
    });
    return path;
}

const std::vector<qint64>& codes()
{
    // Built once from a fixed seed, so both sides scan the same codes in the same order. Of the
    // 1,000 entries 100 are repeats, 300 are extra barcodes and 600 are main ones.
    static const std::vector<qint64> list = [] {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> pick(1, products / extraEvery);
        std::vector<qint64> out;
        for (int i = 0; i < scansPerRun; ++i) {
            // The pick of 1 to 50,000 is doubled, which leaves the even ids 2 to 100,000. A pick
            // of 7 gives product 14, scanned as firstBarcode + 14 or as 2 * firstBarcode + 14. The
            // number is drawn for repeats too, though they don't use it.
            const int product = pick(random) * extraEvery;
            // Entries 9, 19, 29 and so on repeat the one at half their index, which has been
            // pushed by then. Entry 9 copies entry 4 and entry 19 copies entry 9, so that code
            // comes three times by then and the basket has lines to merge.
            if (i % 10 == 9)
                out.push_back(out[size_t(i) / 2]);
            else if (i % 3 == 0)
                out.push_back(2 * benchdata::firstBarcode + product);
            else
                out.push_back(benchdata::firstBarcode + product);
        }
        return out;
    }();
    return list;
}

void perScan(benchmark::State& state)
{
    // The library multiplies this value by the iterations, divides by the time and then inverts
    // the result. A run of 20 ms gives 0.02 / 0.001 = 20 microseconds per scan.
    state.counters["us_per_scan"] = benchmark::Counter(double(scansPerRun) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}

void scanToLine_ours(benchmark::State& state)
{
    SqlDb& db = benchdata::boundHandle(dataFile());
    for (auto _ : state) {
        // A new basket for each iteration: one kept across them would already hold the lines, and
        // later rounds would measure merging only.
        purchases::NewBuyScreenState basket;
        for (qint64 code : codes()) {
            auto added = purchases::handleBarcodeScan(db, basket, QString::number(code));
            // Two checks in this order: the call itself may fail, and a call that worked may still
            // report that no line was added. value() is read only after the first has passed.
            if (!added || !added.value()) {
                state.SkipWithError("a scan did not add its line");
                return;
            }
        }
        benchmark::DoNotOptimize(basket.basket.size());
    }
    perScan(state);
}
BENCHMARK(scanToLine_ours)->Name("purchaseScan/ours")->Unit(benchmark::kMillisecond);

void scanToLine_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    // Both statements are prepared before the loop, so parsing and planning stay out of the time.
    // Should a barcode stand in two rows, ORDER BY rowid LIMIT 1 takes the lower rowid.
    sqlite3_stmt* byCode = raw.prepare("SELECT product_id FROM Barcode WHERE barcode = ? ORDER BY rowid LIMIT 1");
    sqlite3_stmt* byId = raw.prepare("SELECT * FROM products2 WHERE product_id = ?");
    for (auto _ : state) {
        qint64 bytes = 0;
        for (qint64 code : codes()) {
            sqlite3_bind_int64(byCode, 1, code);
            if (sqlite3_step(byCode) == SQLITE_ROW) {
                sqlite3_bind_int64(byId, 1, sqlite3_column_int64(byCode, 0));
                bytes += benchdata::drain(byId);
            }
            // The reset has to come before the next code: SQLite refuses to bind to a statement
            // that has been stepped and not reset.
            sqlite3_reset(byCode);
        }
        benchmark::DoNotOptimize(bytes);
    }
    perScan(state);
    // Finalized while the connection is still open, since the statements belong to it.
    sqlite3_finalize(byCode);
    sqlite3_finalize(byId);
}
BENCHMARK(scanToLine_raw)->Name("purchaseScan/raw")->Unit(benchmark::kMillisecond);

void keystroke_ours(benchmark::State& state)
{
    SqlDb& db = benchdata::boundHandle(dataFile());
    for (auto _ : state) {
        for (const QString& text : benchdata::typed(int(state.range(0)))) {
            auto found = purchases::getprouducttable(db, text);
            if (!found) {
                state.SkipWithError("the search failed");
                return;
            }
            // Making the three texts per row is part of the measured work, and the list starts
            // empty for each typed text.
            QList<QStringList> shown;
            for (const Row& row : found.value().rows) {
                const purchases::SearchRowTexts t = purchases::searchRowTexts(row, 2);
                shown.append({t.name, t.quantity, t.cost});
            }
            benchmark::DoNotOptimize(shown.size());
        }
    }
    benchdata::perKeystroke(state, int(state.range(0)));
}
BENCHMARK(keystroke_ours)->Name("purchaseKeystroke/ours")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void keystroke_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    sqlite3_stmt* search =
        raw.prepare("SELECT * FROM products2 WHERE state = 0 AND visibl = 0 AND product_name LIKE ? LIMIT ?");
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString& text : benchdata::typed(int(state.range(0)))) {
            // A typed "ab" becomes "%ab%". The leading wildcard rules out a range search on an
            // ordinary index. SQLITE_TRANSIENT has SQLite copy the bytes, as the binding outlives
            // this array.
            const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
            sqlite3_bind_text(search, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            // The same row limit constant as the counter's product search, so a change there
            // reaches this statement too.
            sqlite3_bind_int(search, 2, counter::searchLimit);
            bytes += benchdata::drain(search);
        }
        benchmark::DoNotOptimize(bytes);
    }
    benchdata::perKeystroke(state, int(state.range(0)));
    sqlite3_finalize(search);
}
// Runs three times, with 0, 1 and 2 as the argument that selects the typed texts. The range has to
// match that of the `ours` side, or the two would search different texts.
BENCHMARK(keystroke_raw)->Name("purchaseKeystroke/raw")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
