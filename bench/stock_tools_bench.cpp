// The stock tools on a shop-sized file: 100,000 products and 10,000
// products in the deleted basket (one in ten with a barcode another product
// took since). The bulk change of every sale price (target under 1 s) and
// the restore of the whole basket (under 2 s) each run as one unit of work;
// a keystroke of the basket's search and of the write-off's product search
// (under 20 ms) read at most a page; a write-off (under 5 ms) writes its
// three rows. The twins run the same statements through the SQLite C API.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/catalogue/productnames.h"
#include "domain/stock/basket.h"
#include "domain/stock/bulkprice.h"
#include "domain/stock/writeoff.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <string>

namespace {

// Live products and basket rows have separate id ranges: basket ids run from 100001 to 110000. The
// SQL of fill and refillBasket spells out 100000 and 110000 as literals, so a change to either
// constant must be carried into those statements too.
constexpr int products = 100000;
constexpr int basketRows = 10000;
using benchdata::firstBarcode;
// Fixed, so that both sides hand out replacement barcodes from the same start: the raw twin begins
// at 260314090507, the digits of this moment.
const QDateTime restoreMoment(QDate(2026, 3, 14), QTime(9, 5, 7));

// Builds the master file in one transaction: live products first, then the two side tables, then
// the real basket and Barcode rows copied from them. The benchmarks work on copies of the result.
void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    benchdata::exec(h, "BEGIN");
    benchdata::insertProducts(h, products, 0);
    // The basket as made, kept aside so that each restore run starts from it.
    benchdata::exec(h, "CREATE TABLE basket_copy AS SELECT * FROM deletedprod WHERE 0");
    // WHERE 0 takes over the column names and order but no rows. The order matters, because the
    // rows later travel back with SELECT *, which matches columns by position.
    benchdata::exec(h, "CREATE TABLE barcode_copy AS SELECT * FROM Barcode WHERE 0");
    sqlite3_stmt* row = nullptr;
    // Three marks vary by row: the id, the name and the barcode. Columns not named here stay NULL,
    // since a table made by CREATE TABLE AS has no defaults.
    sqlite3_prepare_v2(h,
                       "INSERT INTO basket_copy (product_id, product_name, product_price, product_price2, "
                       "product_price3, state, product_brc, price_cost, product_quantity, price_unit, price_unitval, "
                       "price_superunit, classname, TAX, product_qnlim, Date_lim) "
                       "VALUES (?, ?, 12, 13, 14, 0, ?, 6, 4, ' ', 1, 0, 'ألبان', 0, 0, 'null')",
                       -1, &row, nullptr);
    sqlite3_stmt* code = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO barcode_copy (product_id, barcode) VALUES (?, ?)", -1, &code, nullptr);
    for (int i = 1; i <= basketRows; ++i) {
        // The ids follow on from the live products: i = 1 gives 100001 and i = 10000 gives 110000.
        const qint64 id = products + i;
        // One in ten kept a barcode that a live product took since.
        const qint64 barcode = i % 10 == 0 ? firstBarcode + i : 3 * firstBarcode + i;
        // Held in a local because constData() points into it. SQLITE_TRANSIENT then makes SQLite
        // take its own copy, so the buffer may go at the end of the pass.
        const QByteArray name = benchProductName(i).toUtf8();
        sqlite3_bind_int64(row, 1, id);
        sqlite3_bind_text(row, 2, name.constData(), -1, SQLITE_TRANSIENT);
        // The same barcode goes into the basket row and into barcode_copy. The restore depends on
        // that pair: it looks for clashes by the row's own barcode and then moves the Barcode rows
        // by the old id.
        sqlite3_bind_int64(row, 3, barcode);
        sqlite3_step(row);
        // A stepped statement must be reset before it can be bound again. Without this the binds
        // of the next pass would be refused.
        sqlite3_reset(row);
        sqlite3_bind_int64(code, 1, id);
        sqlite3_bind_int64(code, 2, barcode);
        sqlite3_step(code);
        sqlite3_reset(code);
    }
    sqlite3_finalize(row);
    sqlite3_finalize(code);
    // The real tables are filled from the side tables, as refillBasket does it later, so the first
    // state of the basket and each refilled one hold the same rows.
    benchdata::exec(h, "INSERT INTO deletedprod SELECT * FROM basket_copy");
    benchdata::exec(h, "INSERT INTO Barcode SELECT * FROM barcode_copy");
    // The basket's numbers were product numbers once.
    benchdata::exec(h, "UPDATE sqlite_sequence SET seq = 110000 WHERE name = 'products2'");
    benchdata::exec(h, "COMMIT");
    sqlite3_close_v2(h);
}

QString dataFile()
{
    // A function-local static: the file is built at the first call, and later calls return the
    // same path.
    static const QString path = benchdata::shopFile(&fill);
    return path;
}

// Each benchmark, ours or raw, works on a copy of its own made before it
// starts, so that every repetition and either order see the same rows.
QString& workFile()
{
    static QString path;
    return path;
}

// Makes a new copy and records its path in workFile, where Setup looks for it. Each call moves
// workFile on to another copy, so a benchmark calls this once, before it makes a Setup.
const QString& freshWork()
{
    workFile() = benchdata::freshCopy(dataFile());
    return workFile();
}

// Called outside the timed loop, so the copying is not measured. The library may run a benchmark
// function several times to find its iteration count, and each run then starts from a fresh copy.
SqlDb& ours()
{
    return benchdata::boundHandle(freshWork());
}

// Puts the basket back as the file was made: the restored products go, the
// basket rows and their barcodes return.
void refillBasket(sqlite3* h)
{
    // The write lock is taken at the start and the whole refill is one commit, so a reader on
    // another connection sees the basket either as it was or complete.
    benchdata::exec(h, "BEGIN IMMEDIATE");
    // The fill left the id sequence at 110000, so restored products are numbered from 110001 up.
    // The sequence is not set back here: a second restore continues from 120001, which this
    // condition still catches.
    benchdata::exec(h, "DELETE FROM products2 WHERE product_id > 110000");
    // Covers both places a basket barcode can be: under its old id, 100001 to 110000, or under the
    // id of the restored product above that. The barcodes of live products, up to 100000, stay.
    benchdata::exec(h, "DELETE FROM Barcode WHERE product_id > 100000");
    benchdata::exec(h, "DELETE FROM deletedprod");
    benchdata::exec(h, "INSERT INTO deletedprod SELECT * FROM basket_copy");
    benchdata::exec(h, "INSERT INTO Barcode SELECT * FROM barcode_copy");
    benchdata::exec(h, "COMMIT");
}

// A handle of our own on the copy ours works on, for the set-up between runs.
struct Setup {
    // Must be made after ours(), because the constructor opens whatever path workFile holds at
    // that moment.
    sqlite3* h = nullptr;
    Setup()
    {
        sqlite3_open_v2(workFile().toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Two connections share this file. If the other one holds a lock, a statement here waits
        // up to 5 seconds instead of failing at once with a busy error.
        sqlite3_busy_timeout(h, 5000);
    }
    ~Setup() { sqlite3_close_v2(h); }
};

// The raw side: the tools' statements prepared once each.
struct Raw {
    benchdata::RawHandle handle{freshWork()};
    // A shorthand for handle.h. Members are initialised in the order they are declared, so handle
    // has to stay above this line.
    sqlite3* h = handle.h;
    std::map<std::string, sqlite3_stmt*> statements;

    // The destructor's body runs before the members are destroyed, so the statements are finalized
    // while handle still exists.
    ~Raw()
    {
        for (auto& [sql, st] : statements)
            sqlite3_finalize(st);
    }
    // Prepares a statement at its first use and returns the same one afterwards, so a loop may ask
    // for it each time without paying for the parse again. The caller must leave it reset, as the
    // next user gets it in the state it was left in.
    sqlite3_stmt* st(const char* sql)
    {
        // The key is a std::string made from the text, so two equal literals at different
        // addresses find the same statement.
        auto it = statements.find(sql);
        if (it != statements.end())
            return it->second;
        sqlite3_stmt* s = handle.prepare(sql);
        statements[sql] = s;
        return s;
    }
    // For statements that return no rows: one step carries them out completely. The reset keeps
    // the bindings, so unchanged marks need not be bound again.
    static void run(sqlite3_stmt* s)
    {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    // Tells whether a product other than `except` holds the code, either as its main barcode or in
    // the Barcode table. The exception is needed because a basket product's own Barcode rows still
    // stand under its old id.
    bool inUse(qint64 code, qint64 except)
    {
        // The numbered marks let two binds serve four places. IS NOT treats NULL as an ordinary
        // value, so a row without a product id counts as another holder, where <> would pass over
        // it.
        sqlite3_stmt* s = st("SELECT EXISTS (SELECT 1 FROM products2 WHERE product_brc = ?1 AND product_id IS NOT ?2) "
                             "OR EXISTS (SELECT 1 FROM Barcode WHERE barcode = ?1 AND product_id IS NOT ?2) AS found");
        sqlite3_bind_int64(s, 1, code);
        sqlite3_bind_int64(s, 2, except);
        // A SELECT of EXISTS without a FROM gives exactly one row, holding 0 or 1, so one step is
        // enough.
        sqlite3_step(s);
        const bool found = sqlite3_column_int(s, 0) != 0;
        sqlite3_reset(s);
        return found;
    }
};

// Up and down in turn keeps the prices near where they began: 100 becomes 110, then 99, then
// 108.9, then 98.01. Repeated rises would let them grow with the iteration count.
double salePriceChange(int iteration)
{
    return iteration % 2 == 0 ? 10 : -10;
}

void bulk_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    int i = 0;
    for (auto _ : state) {
        stock::PriceChange c;
        c.kind = stock::PriceKind::Sale;
        c.method = stock::PriceMethod::Percentage;
        // Even passes raise and odd passes lower, the same sequence that salePriceChange gives the
        // raw twin.
        c.direction = i++ % 2 == 0 ? stock::PriceDirection::Increase : stock::PriceDirection::Decrease;
        c.value = 10;
        c.category = catalogue::allCategories;
        if (stock::changePrices(db, c).value() != products)
            state.SkipWithError("not every product changed");
    }
}
// The count is fixed and even, so both sides make two rises and two cuts over the same starting
// prices.
BENCHMARK(bulk_ours)->Name("bulkChangeAll/ours")->Unit(benchmark::kMillisecond)->Iterations(4);

void bulk_raw(benchmark::State& state)
{
    Raw raw;
    int i = 0;
    for (auto _ : state) {
        const double change = salePriceChange(i++);
        benchdata::exec(raw.h, "BEGIN IMMEDIATE");
        // Read for its cost only: the value is not used, and the rounding below is fixed at two
        // decimals.
        sqlite3_stmt* places = raw.st("SELECT numpart FROM iadadat WHERE mas_id = 1");
        benchdata::drain(places);
        sqlite3_stmt* read = raw.st("SELECT product_id, product_name, product_price FROM products2");
        sqlite3_stmt* write = raw.st("UPDATE products2 SET product_price = ? WHERE product_id = ?");
        // The rows are updated while the read is still open on the same table. The two statements
        // are separate, so running and resetting write does not disturb the position of read.
        while (sqlite3_step(read) == SQLITE_ROW) {
            const double p = sqlite3_column_double(read, 2);
            benchmark::DoNotOptimize(sqlite3_column_text(read, 1));
            // The size of the change and its sign are applied apart. With +10, 12 becomes 12 + 1.2
            // = 13.2; with -10, 13.2 becomes 13.2 - 1.32 = 11.88.
            const double raised = p + (p * std::abs(change)) / 100 * (change > 0 ? 1 : -1);
            sqlite3_bind_double(write, 1, std::round(raised * 100) / 100);
            sqlite3_bind_int64(write, 2, sqlite3_column_int64(read, 0));
            Raw::run(write);
        }
        // The statement is cached in raw, so it must be rewound here for the next iteration to
        // start again at the first row.
        sqlite3_reset(read);
        benchdata::exec(raw.h, "COMMIT");
    }
}
BENCHMARK(bulk_raw)->Name("bulkChangeAll/raw")->Unit(benchmark::kMillisecond)->Iterations(4);

void restoreAll_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    Setup setup;
    for (auto _ : state) {
        // Each pass empties the basket, so it has to be refilled before the next one. The pause
        // keeps that work out of the measured time.
        state.PauseTiming();
        refillBasket(setup.h);
        state.ResumeTiming();
        if (stock::restoreAllFromBasket(db, restoreMoment).value() != basketRows)
            state.SkipWithError("not every row restored");
    }
}
BENCHMARK(restoreAll_ours)->Name("restoreAll/ours")->Unit(benchmark::kMillisecond)->Iterations(3);

void restoreAll_raw(benchmark::State& state)
{
    Raw raw;
    for (auto _ : state) {
        state.PauseTiming();
        refillBasket(raw.h);
        state.ResumeTiming();
        benchdata::exec(raw.h, "BEGIN IMMEDIATE");
        sqlite3_stmt* rows = raw.st("SELECT * FROM deletedprod ORDER BY rowid");
        // Drops those Barcode rows of the basket product whose code another product holds by now.
        // Inside the second EXISTS, Barcode.barcode is the row up for deletion and b is the one it
        // is compared with.
        sqlite3_stmt* conflicts = raw.st(
            "DELETE FROM Barcode WHERE product_id = ?1 AND (EXISTS (SELECT 1 FROM products2 p WHERE p.product_brc = "
            "Barcode.barcode) OR EXISTS (SELECT 1 FROM Barcode b WHERE b.barcode = Barcode.barcode AND b.product_id "
            "IS NOT ?1))");
        sqlite3_stmt* insert = raw.st(
            "INSERT INTO products2 (product_brc, product_name, product_price, price_cost, product_quantity, "
            "product_price2, product_price3, price_unit, price_unitval, price_superunit, classname, product_qnlim, TAX, "
            "Date_lim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* move = raw.st("UPDATE Barcode SET product_id = ? WHERE product_id = ?");
        // Adds the main barcode only where it is missing. Usually the move has already brought it
        // along; after a clash the old row is gone and the new number has to be written.
        sqlite3_stmt* code = raw.st("INSERT INTO Barcode (product_id, barcode) SELECT ?1, ?2 WHERE NOT EXISTS "
                                    "(SELECT 1 FROM Barcode WHERE product_id = ?1 AND barcode = ?2)");
        // Where the search for a free number resumes. It carries over from row to row and starts
        // again at 0 in each iteration.
        qint64 next = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const qint64 old = sqlite3_column_int64(rows, 0);
            qint64 barcode = sqlite3_column_int64(rows, 6);
            if (raw.inUse(barcode, old)) {
                // The first clash tries 260314090507. If that is free, next becomes 260314090508
                // and the second clash starts there. Without next, each clash would walk again
                // over the numbers given to the ones before it.
                barcode = std::max<qint64>(260314090507, next);
                while (raw.inUse(barcode, old))
                    ++barcode;
                next = barcode + 1;
            }
            // Has to run before the insert and the move. It selects by the old id, and its
            // products2 test excludes no product, so the newly inserted row's own barcode would
            // count as a clash.
            sqlite3_bind_int64(conflicts, 1, old);
            Raw::run(conflicts);
            // The basket's columns in the order of the insert's marks.
            const auto text = [rows](int c) { return reinterpret_cast<const char*>(sqlite3_column_text(rows, c)); };
            sqlite3_bind_int64(insert, 1, barcode);
            // The text pointer is valid only until rows is stepped or reset, so the insert takes a
            // copy.
            sqlite3_bind_text(insert, 2, text(1), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, sqlite3_column_double(rows, 2));  // product_price
            sqlite3_bind_double(insert, 4, sqlite3_column_double(rows, 7));  // price_cost
            sqlite3_bind_double(insert, 5, sqlite3_column_double(rows, 8));  // product_quantity
            sqlite3_bind_double(insert, 6, sqlite3_column_double(rows, 3));  // product_price2
            sqlite3_bind_double(insert, 7, sqlite3_column_double(rows, 4));  // product_price3
            sqlite3_bind_text(insert, 8, text(9), -1, SQLITE_TRANSIENT);     // price_unit
            sqlite3_bind_double(insert, 9, sqlite3_column_double(rows, 10)); // price_unitval
            sqlite3_bind_int64(insert, 10, sqlite3_column_int64(rows, 11));  // price_superunit
            sqlite3_bind_text(insert, 11, text(13), -1, SQLITE_TRANSIENT);   // classname
            // Column 15 comes before 14 here because the insert names product_qnlim ahead of TAX.
            // The marks follow the insert's list and the column numbers follow the table, so a
            // change to either means checking each pair.
            sqlite3_bind_double(insert, 12, sqlite3_column_double(rows, 15)); // product_qnlim
            sqlite3_bind_int64(insert, 13, sqlite3_column_int64(rows, 14));  // TAX
            sqlite3_bind_text(insert, 14, text(16), -1, SQLITE_TRANSIENT);   // Date_lim
            Raw::run(insert);
            // Must be read before the `code` statement runs, since an insert there would replace
            // it with the rowid of a Barcode row.
            const qint64 id = sqlite3_last_insert_rowid(raw.h);
            sqlite3_bind_int64(move, 1, id);
            sqlite3_bind_int64(move, 2, old);
            Raw::run(move);
            sqlite3_bind_int64(code, 1, id);
            sqlite3_bind_int64(code, 2, barcode);
            Raw::run(code);
        }
        sqlite3_reset(rows);
        // The basket is emptied by one statement after the loop, so no rows are deleted under the
        // open read.
        Raw::run(raw.st("DELETE FROM deletedprod"));
        benchdata::exec(raw.h, "COMMIT");
    }
}
BENCHMARK(restoreAll_raw)->Name("restoreAll/raw")->Unit(benchmark::kMillisecond)->Iterations(3);

void basketSearch_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    Setup setup;
    // Done once before the timed loop. The raw twin does the same, so both sides search a basket
    // written in the same way.
    refillBasket(setup.h);
    const int kind = int(state.range(0));
    for (auto _ : state) {
        for (const QString& text : benchdata::typed(kind))
            benchmark::DoNotOptimize(stock::findBasketRows(db, stock::basketQuery(text)).value().size());
    }
    benchdata::perKeystroke(state, kind);
}
// DenseRange registers three runs, with 0, 1 and 2 as the kind of text passed to benchdata::typed.
BENCHMARK(basketSearch_ours)->Name("basketSearch/ours")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void basketSearch_raw(benchmark::State& state)
{
    Raw raw;
    refillBasket(raw.h);
    const int kind = int(state.range(0));
    // The rowid condition is the paging cursor: a following page would bind the last rowid seen.
    // The leading % rules out an index on the name, so the rows are walked in rowid order until
    // the page is full or the table ends.
    sqlite3_stmt* s = raw.st("SELECT rowid AS basket_rowid, * FROM deletedprod WHERE rowid > ? AND product_name LIKE ? "
                             "ORDER BY rowid LIMIT ?");
    for (auto _ : state) {
        for (const QString& text : benchdata::typed(kind)) {
            const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
            // Zero asks for the first page, which is what a keystroke shows.
            sqlite3_bind_int64(s, 1, 0);
            sqlite3_bind_text(s, 2, pattern.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 3, stock::basketPageSize);
            benchmark::DoNotOptimize(benchdata::drain(s));
        }
    }
    benchdata::perKeystroke(state, kind);
}
BENCHMARK(basketSearch_raw)->Name("basketSearch/raw")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void writeOffSearch_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    const int kind = int(state.range(0));
    for (auto _ : state) {
        for (const QString& text : benchdata::typed(kind))
            benchmark::DoNotOptimize(catalogue::nameSuggestions(db, text).value().size());
    }
    benchdata::perKeystroke(state, kind);
}
BENCHMARK(writeOffSearch_ours)->Name("writeOffSearch/ours")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void writeOffSearch_raw(benchmark::State& state)
{
    Raw raw;
    const int kind = int(state.range(0));
    // In SQLite, CROSS JOIN fixes the order of the join: the search table is read first and
    // products2 is then looked up by id. The index's rowid is the product id, so it serves for
    // both the join and the order.
    sqlite3_stmt* index = raw.st("SELECT products2.* FROM products2_search CROSS JOIN products2 ON products2.product_id = "
                                 "products2_search.rowid WHERE products2_search MATCH ? AND products2_search.rowid > ? "
                                 "ORDER BY products2_search.rowid LIMIT ?");
    sqlite3_stmt* scan = raw.st("SELECT * FROM products2 WHERE product_id > ? AND product_name LIKE ? "
                                "ORDER BY product_id LIMIT ?");
    for (auto _ : state) {
        for (const QString& text : benchdata::typed(kind)) {
            // Three characters or more go through the search index, shorter texts through the LIKE
            // scan. The length is that of the QString, not of its UTF-8 bytes, which would be
            // twice as many for Arabic letters.
            if (text.size() >= 3) {
                // The double quotes make the text one phrase, so a space in it does not split it
                // into separate search terms.
                const QByteArray phrase = (QLatin1Char('"') + text + QLatin1Char('"')).toUtf8();
                sqlite3_bind_text(index, 1, phrase.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(index, 2, 0);
                sqlite3_bind_int(index, 3, catalogue::suggestionLimit);
                benchmark::DoNotOptimize(benchdata::drain(index));
            } else {
                const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
                sqlite3_bind_int64(scan, 1, 0);
                sqlite3_bind_text(scan, 2, pattern.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(scan, 3, catalogue::suggestionLimit);
                benchmark::DoNotOptimize(benchdata::drain(scan));
            }
        }
    }
    benchdata::perKeystroke(state, kind);
}
BENCHMARK(writeOffSearch_raw)->Name("writeOffSearch/raw")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void writeOff_ours(benchmark::State& state)
{
    SqlDb& db = ours();
    int i = 0;
    // Taken once before the loop, so reading the clock is not part of the measured time.
    const QDateTime at = QDateTime::currentDateTime();
    for (auto _ : state) {
        // Spreads the writes over the table instead of touching neighbouring rows: the ids go 1,
        // 7920, 15839 and, at i = 13, wrap round to 2948. 7919 shares no factor with 100000, so no
        // id returns before each product has had its turn.
        const qint64 id = 1 + (i++ * 7919) % products;
        if (!stock::writeOffDamaged(db, {id, 1, QStringLiteral("تالف"), at}).ok())
            state.SkipWithError("write-off refused");
    }
}
BENCHMARK(writeOff_ours)->Name("writeOff/ours")->Unit(benchmark::kMillisecond);

void writeOff_raw(benchmark::State& state)
{
    Raw raw;
    int i = 0;
    // INSERT from a SELECT on the product writes nothing if the id does not exist. The id is the
    // fifth mark, after the quantity, date, time and reason.
    sqlite3_stmt* row = raw.st("INSERT INTO expproducts (product_id, product_quantity, date, time, sabab) "
                               "SELECT product_id, ?, ?, ?, ? FROM products2 WHERE product_id = ?");
    sqlite3_stmt* read = raw.st("SELECT product_quantity FROM products2 WHERE product_id = ?");
    sqlite3_stmt* write = raw.st("UPDATE products2 SET product_quantity = ? WHERE product_id = ?");
    sqlite3_stmt* journal = raw.st("INSERT INTO addtomagaza (product_id, product_quantity, DATE, state) "
                                   "VALUES (?, ?, ?, ?)");
    for (auto _ : state) {
        const qint64 id = 1 + (i++ * 7919) % products;
        benchdata::exec(raw.h, "BEGIN IMMEDIATE");
        sqlite3_bind_double(row, 1, 1);
        // SQLITE_STATIC spares the copy: a string literal lives as long as the program.
        sqlite3_bind_text(row, 2, "2026-03-14", -1, SQLITE_STATIC);
        sqlite3_bind_text(row, 3, "09:05:07", -1, SQLITE_STATIC);
        sqlite3_bind_text(row, 4, "تالف", -1, SQLITE_STATIC);
        sqlite3_bind_int64(row, 5, id);
        Raw::run(row);
        sqlite3_bind_int64(read, 1, id);
        sqlite3_step(read);
        // Reading the stock and writing it back are two statements. The write lock taken by BEGIN
        // IMMEDIATE keeps other connections from changing the value in between.
        const double stock = sqlite3_column_double(read, 0) - 1;
        sqlite3_reset(read);
        sqlite3_bind_double(write, 1, stock);
        sqlite3_bind_int64(write, 2, id);
        Raw::run(write);
        sqlite3_bind_int64(journal, 1, id);
        // The journal takes the quantity with its sign, so one piece written off is entered as -1,
        // while expproducts gets 1.
        sqlite3_bind_double(journal, 2, -1);
        sqlite3_bind_text(journal, 3, "2026-03-14", -1, SQLITE_STATIC);
        sqlite3_bind_int(journal, 4, -1);
        Raw::run(journal);
        // The commit is inside the loop, so its cost belongs to the measured write-off.
        benchdata::exec(raw.h, "COMMIT");
    }
}
BENCHMARK(writeOff_raw)->Name("writeOff/raw")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
