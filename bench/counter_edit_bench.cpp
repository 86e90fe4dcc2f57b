// The counter's client panel and line editor on a shop-sized file: 10,001
// clients and a catalogue sold by the piece from boxes. Two costs the
// cashier waits for:
// - a keystroke in the client panel (target under 20 ms): the clients
//   whose names hold the text, read and handed to the list, with the test
//   for a client of exactly that name behind the add button; for a text
//   many names hold, one few hold, one none holds, and the field emptied
//   (every client);
// - a save of the line editor that opens a box (target under 5 ms): the
//   box read, the stock read, the opening in its unit of work, the line
//   written with its tax.
// The twins run the same statements through the SQLite C API.
#include "benchclients.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/counter/cart.h"
#include "domain/counter/clientpick.h"
#include "domain/counter/lineeditor.h"
#include "domain/counter/shopstate.h"
#include "ui/parties/partyrowsmodel.h"


#include <sqlite3.h>

namespace {

constexpr qint64 pieceId = 2;
constexpr qint64 boxId = 1;

QString dataFile()
{
    static const QString path = [] {
        const QString p = benchdata::dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        const char* const fill[] = {
            benchclients::fill,
            "INSERT INTO taxes (tax_id, taxval, taxshort, taxname) VALUES (1, 19, 'T', 'tva')",
            // The box (a billion of them, so that no run empties it) and the
            // piece it holds six of.
            "INSERT INTO products2 (product_id, product_brc, product_name, product_price, price_cost, "
            "product_quantity, price_unit, price_unitval, price_superunit, classname, TAX, Date_lim) "
            "VALUES (1, 1, 'box', 60, 30, 1000000000, 'علبة', 6, 0, '', 0, 'null'), "
            "(2, 2, 'piece', 10, 5, 0, 'قطعة', 1, 1, '', 1, 'null')",
            "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO products2 (product_id, product_brc, product_name, product_price, price_cost, "
            "product_quantity, price_unit, price_unitval, price_superunit, classname, TAX, Date_lim) "
            "SELECT i, i, 'product ' || i, 10, 5, 50, ' ', 1, 0, '', 0, 'null' FROM n",
        };
        db.transaction([&](Tx& tx) {
              for (const char* sql : fill)
                  tx.db().execute(QString::fromUtf8(sql)).value();
          })
            .value();
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

// A text of the client texts, or the field emptied (every client).
const QStringList& typed(int kind)
{
    static const QStringList emptied{QString()};
    return kind < 3 ? benchclients::typed(kind) : emptied;
}

void keystroke_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    counter::ShopState shop;
    PartyRowsModel model(shop.clientRows, QStringLiteral("amil_name"), QStringLiteral("amil_number"));
    for (auto _ : state) {
        for (const QString& text : typed(int(state.range(0)))) {
            if (!counter::clientSearchChanged(db, shop, text)) {
                state.SkipWithError("the search failed");
                return;
            }
            model.refresh();
            benchmark::DoNotOptimize(model.rowCount());
        }
    }
    benchclients::perKeystroke(state, typed(int(state.range(0))).size());
}
BENCHMARK(keystroke_ours)->Name("keystroke/ours")->ArgName("text")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void keystroke_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    sqlite3_stmt* all = raw.prepare("SELECT amil_num, amil_name, amil_number, prix FROM amil");
    sqlite3_stmt* like = raw.prepare("SELECT amil_num, amil_name, amil_number, prix FROM amil WHERE amil_name LIKE ?");
    sqlite3_stmt* exact = raw.prepare("SELECT 1 FROM amil WHERE amil_name = ? AND amil_num <> 0 LIMIT 1");
    for (auto _ : state) {
        for (const QString& text : typed(int(state.range(0)))) {
            if (text.isEmpty()) {
                benchmark::DoNotOptimize(benchdata::drain(all));
            } else {
                const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
                sqlite3_bind_text(like, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
                benchmark::DoNotOptimize(benchdata::drain(like));
            }
            const QByteArray name = text.toUtf8();
            sqlite3_bind_text(exact, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            benchmark::DoNotOptimize(benchdata::drain(exact));
        }
    }
    benchclients::perKeystroke(state, typed(int(state.range(0))).size());
    sqlite3_finalize(all);
    sqlite3_finalize(like);
    sqlite3_finalize(exact);
}
BENCHMARK(keystroke_raw)->Name("keystroke/raw")->ArgName("text")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void packSave_ours(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    db.execute(QStringLiteral("UPDATE products2 SET product_quantity = 0 WHERE product_id = 2")).value();
    counter::ShopState shop;
    shop.blockOutOfStock = true;
    counter::readDataaa(db, shop, pieceId).value();
    // Each save asks for one more piece than the stock holds: one box.
    double stock = 0;
    for (auto _ : state) {
        counter::LineEdit edit = counter::openLineEdit(shop, 0).value();
        edit.quantity = QString::number(stock + 1, 'f', 0);
        auto saved = counter::saveLineEdit(db, shop, edit, {true, true}, [](qint64, const QString&) { return true; });
        if (!saved || saved.value().outcome != counter::LineSaveOutcome::Saved || saved.value().packsOpened != 1) {
            state.SkipWithError("the save opened no box");
            return;
        }
        stock += 6;
    }
}
BENCHMARK(packSave_ours)->Name("packSave/ours")->Unit(benchmark::kMicrosecond);

void packSave_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(benchdata::freshCopy(dataFile()));
    sqlite3_exec(raw.h, "UPDATE products2 SET product_quantity = 0 WHERE product_id = 2", nullptr, nullptr, nullptr);
    sqlite3_stmt* box = raw.prepare("SELECT * FROM products2 WHERE product_id = 1");
    sqlite3_stmt* stock = raw.prepare("SELECT product_quantity FROM products2 WHERE product_id = 2");
    sqlite3_stmt* packRow = raw.prepare("SELECT product_quantity, price_unitval FROM products2 WHERE product_id = 1");
    sqlite3_stmt* update = raw.prepare("UPDATE products2 SET product_quantity = ? WHERE product_id = ?");
    sqlite3_stmt* tax = raw.prepare("SELECT taxval FROM taxes WHERE tax_id = 1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(benchdata::drain(box));
        benchmark::DoNotOptimize(benchdata::drain(stock));
        sqlite3_exec(raw.h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_step(packRow);
        const double packs = sqlite3_column_double(packRow, 0);
        sqlite3_reset(packRow);
        sqlite3_step(stock);
        const double pieces = sqlite3_column_double(stock, 0);
        sqlite3_reset(stock);
        sqlite3_bind_double(update, 1, pieces + 6);
        sqlite3_bind_int64(update, 2, pieceId);
        sqlite3_step(update);
        sqlite3_reset(update);
        sqlite3_bind_double(update, 1, packs - 1);
        sqlite3_bind_int64(update, 2, boxId);
        sqlite3_step(update);
        sqlite3_reset(update);
        sqlite3_exec(raw.h, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(benchdata::drain(tax));
    }
    sqlite3_finalize(box);
    sqlite3_finalize(stock);
    sqlite3_finalize(packRow);
    sqlite3_finalize(update);
    sqlite3_finalize(tax);
}
BENCHMARK(packSave_raw)->Name("packSave/raw")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
