// The counter's product search on a shop-sized file: 100,000 products.
// Every keystroke in the search field runs one name search and turns its
// rows into the drop-down's entries; the time of one keystroke is what the
// cashier waits for (the target is under 20 ms). Three kinds of text: one
// that many names contain (the first screen of rows comes at once), one that
// few contain, and one that none contains (the whole search index is read).
// The twins run the same statements through the SQLite C API: three letters
// or more through the trigram index of the names, fewer through a scan, and
// every cell of every row read by its type. Each is timed over the four
// keystrokes of a text (letters:0, one to four letters and more) and over
// its first two alone (letters:1). Ours looks one or two letters up among the
// names it keeps in memory, three or more in the trigram index. A plain LIKE
// over the whole table is printed beside them as a reference of another kind.
#include "benchcatalogue.h"
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/counter/productsearch.h"
#include "domain/counter/shopstate.h"
#include "ui/counter/countersources.h"
#include "ui/scanning/searchresults.h"

#include <QApplication>

#include <sqlite3.h>

namespace {

constexpr int products = 100000;

QString dataFile()
{
    static const QString path = [] {
        const QString p = benchdata::dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        db.transaction([&](Tx& tx) {
              for (int i = 1; i <= products; ++i) {
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_price, "
                                              "product_price2, product_price3, product_brc, price_cost, "
                                              "product_quantity, price_unit, price_unitval, price_superunit, "
                                              "classname, TAX, product_qnlim, Date_lim, state, visibl) "
                                              "VALUES (?, ?, ?, ?, ?, ?, 5, ?, ' ', 1, 0, 'c', 0, 0, 'null', ?, 0)"),
                               {i, benchProductName(i), 10.0 + i % 90, 9.0 + i % 90, 8.0 + i % 90, qint64(6130000000000) + i, i % 7,
                                i % 50 == 0 ? 1 : 0})
                      .value();
              }
          })
            .value();
        // The start of the program makes the search index, as every start does.
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

void keystroke_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    counter::ShopState shop;
    shop.inStockOnly = state.range(1) != 0;
    for (auto _ : state) {
        for (const QString& text : benchdata::keystrokes(int(state.range(0)), int(state.range(2)))) {
            auto found = counter::getprouducttable(db, shop, text);
            if (!found) {
                state.SkipWithError("the search failed");
                return;
            }
            shop.searchResults.clear();
            for (const Row& row : found.value())
                shop.searchResults.append(row.toMap());
            benchmark::DoNotOptimize(shop.searchResults.size());
        }
    }
    benchdata::perKeystroke(state, int(state.range(0)), int(state.range(2)));
}
BENCHMARK(keystroke_ours)
    ->Name("keystroke/ours")
    ->ArgNames({"text", "inStockOnly", "letters"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void keystroke_like(benchmark::State& state)
{
    const QString path = dataFile();
    SqlDb::closeAll();
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* search = nullptr;
    const char* sql = state.range(1) != 0
        ? "SELECT * FROM products2 WHERE state = 0 AND visibl = 0 AND product_name LIKE ? AND "
          "(product_quantity > 0 OR price_unit IN ('خدمة', 'Service')) LIMIT ?"
        : "SELECT * FROM products2 WHERE state = 0 AND visibl = 0 AND product_name LIKE ? LIMIT ?";
    sqlite3_prepare_v2(h, sql, -1, &search, nullptr);
    for (auto _ : state) {
        qint64 found = 0;
        for (const QString& text : benchdata::keystrokes(int(state.range(0)), int(state.range(2)))) {
            const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
            sqlite3_bind_text(search, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(search, 2, counter::searchLimit);
            while (sqlite3_step(search) == SQLITE_ROW)
                found += sqlite3_column_int64(search, 0);
            sqlite3_reset(search);
        }
        benchmark::DoNotOptimize(found);
    }
    benchdata::perKeystroke(state, int(state.range(0)), int(state.range(2)));
    sqlite3_finalize(search);
    sqlite3_close(h);
}
BENCHMARK(keystroke_like)
    ->Name("keystroke/like")
    ->ArgNames({"text", "inStockOnly", "letters"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void keystroke_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    const bool inStockOnly = state.range(1) != 0;
    const std::string stock = inStockOnly ? " AND (product_quantity > 0 OR price_unit IN ('خدمة', 'Service'))" : "";
    sqlite3_stmt* byIndex = raw.prepare(("SELECT products2.* FROM products2_search CROSS JOIN products2 "
                                         "ON products2.product_id = products2_search.rowid "
                                         "WHERE products2_search MATCH ? AND state = 0 AND visibl = 0"
                                         + stock + " LIMIT ?")
                                            .c_str());
    sqlite3_stmt* byScan = raw.prepare(
        ("SELECT * FROM products2 WHERE state = 0 AND visibl = 0 AND product_name LIKE ?" + stock + " LIMIT ?")
            .c_str());
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QString& text : benchdata::keystrokes(int(state.range(0)), int(state.range(2)))) {
            QString phrase = text;
            phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
            const bool indexed = text.size() >= 3;
            const QByteArray pattern = indexed ? (QStringLiteral("\"") + phrase + QStringLiteral("\"")).toUtf8()
                                               : (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
            sqlite3_stmt* search = indexed ? byIndex : byScan;
            sqlite3_bind_text(search, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(search, 2, counter::searchLimit);
            bytes += benchdata::drain(search);
        }
        benchmark::DoNotOptimize(bytes);
    }
    benchdata::perKeystroke(state, int(state.range(0)), int(state.range(2)));
    sqlite3_finalize(byIndex);
    sqlite3_finalize(byScan);
}
BENCHMARK(keystroke_raw)
    ->Name("keystroke/raw")
    ->ArgNames({"text", "inStockOnly", "letters"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A keystroke as the cashier sees it: the search, the drop-down's rows
// and its repaint, the drop-down of the size the counter gives it on a
// 1366x768 screen (target under 20 ms).
void keystrokePainted_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    counter::ShopState shop;
    shop.inStockOnly = state.range(1) != 0;
    SearchResultsPopup popup(countersources::searchResults(shop));
    popup.resize(1366 * 30 / 100, 768 * 45 / 100);
    popup.show();
    for (auto _ : state) {
        for (const QString& text : benchdata::keystrokes(int(state.range(0)), int(state.range(2)))) {
            auto found = counter::getprouducttable(db, shop, text);
            if (!found) {
                state.SkipWithError("the search failed");
                return;
            }
            shop.searchResults.clear();
            for (const Row& row : found.value())
                shop.searchResults.append(row.toMap());
            popup.refresh();
            popup.repaint();
        }
    }
    benchdata::perKeystroke(state, int(state.range(0)), int(state.range(2)));
}
BENCHMARK(keystrokePainted_ours)
    ->Name("keystrokePainted/ours")
    ->ArgNames({"text", "inStockOnly", "letters"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
