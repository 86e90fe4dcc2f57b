// Scan to cart line at the counter on a shop-sized file: 100,000 products
// with 150,000 barcodes. One iteration scans 1,000 codes into carts of 20
// lines, a new cart every 20 codes (the product of the code in one joined
// statement, the stock test, the price and tax, the cart update; the tax
// rates read once a cart), with the stock test on; the target is under
// 50 us a scan. Its twin reads the same codes with the two indexed SELECTs
// alone, through the SQLite C API, every column of the product read.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/counter/scan.h"
#include "domain/counter/shopstate.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <random>
#include <vector>

namespace {

// Product ids run from 1 to this number, and the rows, the codes and the random draws all count on
// it.
constexpr int products = 100000;
constexpr int extraBarcodes = 50000;
constexpr int scansPerRun = 1000;
constexpr int linesPerCart = 20;
// Product i has the main code firstBarcode + i. Extra code i is firstBarcode + products + i, so
// the two ranges meet but never overlap: main codes end at 6130000100000 and extra ones start at
// 6130000100001.
constexpr qint64 firstBarcode = 6130000000000;

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

// The static is filled on the first call only, so both benchmarks read the same file, and since
// each calls this before its loop, the filling is never timed.
QString dataFile()
{
    static const QString path = [] {
        const QString p = dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        (void)startup::runAll(db, QString());
        db.execute(QStringLiteral("INSERT INTO taxes (taxval, taxshort, taxname) VALUES (19, 'T', 'TVA')")).value();
        // One transaction holds all 250,000 inserts; without it SQLite would commit each one by
        // itself.
        db.transaction([&](Tx& tx) {
              for (int i = 1; i <= products; ++i) {
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_price, "
                                              "product_price2, product_price3, product_brc, price_cost, "
                                              "product_quantity, price_unit, price_unitval, price_superunit, "
                                              "classname, TAX, product_qnlim, Date_lim) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, 50, ' ', 1, 0, 'c', ?, 0, 'null')"),
                               {i, QStringLiteral("product %1").arg(i), 10.0 + i % 90, 9.0 + i % 90, 8.0 + i % 90,
                                firstBarcode + i, 5.0, i % 2})
                      .value();
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"),
                               {i, firstBarcode + i})
                      .value();
              }
              // Extra codes go to the even ids, so i = 3 gives product 6 a second code. The last
              // one reaches product 100,000, so extraBarcodes can't pass half of products without
              // pointing at ids that don't exist.
              for (int i = 1; i <= extraBarcodes; ++i)
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"),
                               {i * 2, firstBarcode + products + i})
                      .value();
          })
            .value();
        return p;
    }();
    return path;
}

// The codes of one run: main and extra barcodes, a few of them twice.
const std::vector<qint64>& codes()
{
    static const std::vector<qint64> list = [] {
        // The fixed seed repeats the same draws from run to run with the same standard library.
        std::mt19937 random(7);
        std::uniform_int_distribution<qint64> main(1, products);
        std::uniform_int_distribution<qint64> extra(1, extraBarcodes);
        std::vector<qint64> out;
        for (int i = 0; i < scansPerRun; ++i) {
            // Every tenth code copies an earlier one: i = 9 takes out[4], and i = 19 takes out[9],
            // itself a copy. Half of i is always already filled. Of 1,000 codes, 100 are copies,
            // 300 extra and 600 main.
            if (i % 10 == 9)
                out.push_back(out[size_t(i) / 2]);
            else if (i % 3 == 0)
                out.push_back(firstBarcode + products + extra(random));
            else
                out.push_back(firstBarcode + main(random));
        }
        return out;
    }();
    return list;
}

void scanToLine_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        // A new state for each iteration keeps the last cart of one run out of the next.
        counter::ShopState shop;
        shop.blockOutOfStock = true;
        int scanned = 0;
        for (qint64 code : codes()) {
            // The count is tested before it grows, so the cart is emptied at codes 0, 20, 40 and
            // so on, 50 carts a run.
            if (scanned++ % linesPerCart == 0) {
                shop.cartLines.clear();
                shop.cartProductIds.clear();
            }
            auto added = counter::handleBarcodeScan(db, shop, QString::number(code));
            // Products are filled with 50 pieces and a cart takes 20 codes, so the stock test
            // should pass. Any other outcome ends the benchmark, as its time would not be that of
            // a full scan.
            if (!added || added.value().outcome != counter::ScanOutcome::Added) {
                state.SkipWithError("a scan did not add its line");
                return;
            }
        }
        benchmark::DoNotOptimize(shop.cartLines.size());
    }
    // The rate is inverted into time per unit: an iteration of 30 ms over 1,000 scans gives 30.
    state.counters["us_per_scan"] = benchmark::Counter(double(scansPerRun) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(scanToLine_ours)->Name("scanToLine/ours")->Unit(benchmark::kMillisecond);

void scanToLine_raw(benchmark::State& state)
{
    const QString path = dataFile();
    // The path is taken first because a first call fills the file through SqlDb.
    SqlDb::closeAll();
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* byCode = nullptr;
    sqlite3_stmt* byId = nullptr;
    sqlite3_prepare_v2(h, "SELECT product_id FROM Barcode WHERE barcode = ? ORDER BY rowid LIMIT 1", -1, &byCode,
                       nullptr);
    sqlite3_prepare_v2(h, "SELECT * FROM products2 WHERE product_id = ? AND state = 0 AND visibl = 0", -1, &byId,
                       nullptr);
    for (auto _ : state) {
        qint64 found = 0;
        for (qint64 code : codes()) {
            sqlite3_bind_int64(byCode, 1, code);
            if (sqlite3_step(byCode) == SQLITE_ROW) {
                // The id is read while byCode still stands on its row; its reset comes after.
                sqlite3_bind_int64(byId, 1, sqlite3_column_int64(byCode, 0));
                if (sqlite3_step(byId) == SQLITE_ROW)
                    found += benchdata::readCells(byId);
                sqlite3_reset(byId);
            }
            // SQLite refuses a new bind on a statement that was stepped and not reset.
            sqlite3_reset(byCode);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["us_per_scan"] = benchmark::Counter(double(scansPerRun) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
    // Statements go before the handle, since sqlite3_close fails with SQLITE_BUSY while one is
    // left.
    sqlite3_finalize(byCode);
    sqlite3_finalize(byId);
    sqlite3_close(h);
}
BENCHMARK(scanToLine_raw)->Name("scanToLine/raw")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
