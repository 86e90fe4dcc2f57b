// The counter's product lists on a shop-sized file: 100,000 products. What
// the cashier waits for (each under 20 ms): the all-products list opening
// (its length counted, its first screen of rows read), a keystroke in the
// filter of the list or of the panel's grid (the grid within a category),
// and the jump from the first row to the last (the arrow up of the list).
// The twins run the same statements through the SQLite C API.
#include "benchcatalogue.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/counter/productpages.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using counter::Category;
using counter::ProductPages;
using counter::ProductQuery;
using counter::StockFilter;

constexpr int products = 100000;
// Rows a screen of the list or the grid shows.
constexpr int screenRows = 24;

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

QString categoryOf(int i)
{
    return QStringLiteral("cat %1").arg(i % 20);
}

QString dataFile()
{
    static const QString path = [] {
        const QString p = dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        db.transaction([&](Tx& tx) {
              for (int i = 1; i <= products; ++i) {
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO products2 (product_id, product_name, product_price, "
                                              "product_price2, product_price3, product_brc, price_cost, "
                                              "product_quantity, price_unit, price_unitval, price_superunit, "
                                              "classname, TAX, product_qnlim, Date_lim, state, visibl, isfav) "
                                              "VALUES (?, ?, ?, ?, ?, ?, 5, ?, ' ', 1, 0, ?, 0, 0, 'null', ?, 0, ?)"),
                               {i, benchProductName(i), 10.0 + i % 90, 9.0 + i % 90, 8.0 + i % 90, qint64(6130000000000) + i,
                                i % 7, categoryOf(i), i % 50 == 0 ? 1 : 0, i % 100 == 0 ? 1 : 0})
                      .value();
              }
          })
            .value();
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

enum Kind { Open, ListKeystroke, GridKeystroke, LastRow };

ProductQuery queryOf(Kind kind, bool inStock, const QString& text)
{
    ProductQuery q;
    q.stock = inStock ? StockFilter::InStockOrService : StockFilter::Any;
    q.text = text;
    if (kind == GridKeystroke)
        q.category = Category::named(categoryOf(3));
    return q;
}

// The texts of one measure: the keystrokes typing a name, or none.
QStringList textsOf(Kind kind)
{
    if (kind == ListKeystroke || kind == GridKeystroke)
        return {QStringLiteral("ح"), QStringLiteral("حل"), QStringLiteral("حلي"), QStringLiteral("حليب"),
                QStringLiteral("حليب N"), QStringLiteral("حليب No")};
    return {QString()};
}

void perAction(benchmark::State& state, qsizetype actions)
{
    state.counters["ms_per_action"] = benchmark::Counter(double(actions) * 1e-3,
                                                         benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
}

// Counts the list, then reads a screen of rows: the first ones, or, for the
// jump, the last one and those above it.
void ours(benchmark::State& state, Kind kind)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    const bool inStock = state.range(0) != 0;
    const QStringList texts = textsOf(kind);
    for (auto _ : state) {
        for (const QString& text : texts) {
            auto pages = ProductPages::open(db, queryOf(kind, inStock, text));
            if (!pages) {
                state.SkipWithError("the list failed");
                return;
            }
            const int n = pages.value().count();
            for (int i = 0; i < std::min(n, screenRows); ++i)
                benchmark::DoNotOptimize(pages.value().row(db, kind == LastRow ? n - 1 - i : i).value().size());
        }
    }
    perAction(state, texts.size());
}

// The same statements through the C API: the ids of the list in one text,
// read into numbers and put in order, then the rows of the screen by id.
void raw(benchmark::State& state, Kind kind)
{
    const QString path = dataFile();
    SqlDb::closeAll();
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    const bool inStock = state.range(0) != 0;
    const QStringList texts = textsOf(kind);
    for (auto _ : state) {
        for (const QString& text : texts) {
            QByteArray where = "state = 0 AND visibl = 0";
            QList<QByteArray> binds;
            if (!text.isEmpty()) {
                where += " AND product_name LIKE ?";
                binds << (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
            }
            if (kind == GridKeystroke) {
                where += " AND classname = ?";
                binds << categoryOf(3).toUtf8();
            }
            if (inStock)
                where += " AND (product_quantity > 0 OR price_unit IN ('خدمة', 'Service'))";
            sqlite3_stmt* s = nullptr;
            const QByteArray list = "SELECT count(*), group_concat(product_id) FROM products2 WHERE " + where;
            sqlite3_prepare_v2(h, list.constData(), -1, &s, nullptr);
            int at = 1;
            for (const QByteArray& b : binds)
                sqlite3_bind_text(s, at++, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            std::vector<qint64> ids;
            if (sqlite3_step(s) == SQLITE_ROW) {
                ids.reserve(size_t(sqlite3_column_int64(s, 0)));
                const char* c = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                qint64 id = 0;
                for (; c && *c; ++c) {
                    if (*c == ',') {
                        ids.push_back(id);
                        id = 0;
                    } else {
                        id = id * 10 + (*c - '0');
                    }
                }
                if (c)
                    ids.push_back(id);
            }
            sqlite3_finalize(s);
            std::sort(ids.begin(), ids.end());

            const int n = int(ids.size());
            const int shown = std::min(n, screenRows);
            QByteArray page = "SELECT * FROM products2 WHERE product_id IN (";
            for (int i = 0; i < shown; ++i)
                page += i == 0 ? "?" : ", ?";
            page += ") ORDER BY product_id";
            sqlite3_prepare_v2(h, page.constData(), -1, &s, nullptr);
            for (int i = 0; i < shown; ++i)
                sqlite3_bind_int64(s, i + 1, ids[size_t(kind == LastRow ? n - 1 - i : i)]);
            qint64 seen = 0;
            while (sqlite3_step(s) == SQLITE_ROW)
                seen += sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
            benchmark::DoNotOptimize(seen);
        }
    }
    perAction(state, texts.size());
    sqlite3_close(h);
}

// Each measure and its twin, for the list with and without the stock filter.
void registerAll()
{
    const std::pair<const char*, Kind> measures[] = {
        {"open", Open}, {"listKeystroke", ListKeystroke}, {"gridKeystroke", GridKeystroke}, {"lastRow", LastRow}};
    for (const auto& [name, kind] : measures) {
        const Kind k = kind;
        benchmark::RegisterBenchmark((std::string(name) + "/ours").c_str(), [k](benchmark::State& s) { ours(s, k); })
            ->ArgNames({"inStockOnly"})
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(name) + "/raw").c_str(), [k](benchmark::State& s) { raw(s, k); })
            ->ArgNames({"inStockOnly"})
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    return runWithRatios(argc, argv);
}
