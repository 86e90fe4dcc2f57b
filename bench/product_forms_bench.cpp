// The product forms on a shop-sized file: 100,000 products and 150,000
// barcodes. A keystroke in the name field reads its suggestions (target
// under 20 ms); a save of the add form and of the edit form writes the
// product with its barcode and journal in one unit of work (target under
// 5 ms). The twins run the same statements through the SQLite C API.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "domain/catalogue/productform.h"
#include "domain/catalogue/productnames.h"

#include <sqlite3.h>


namespace {

// Times name suggestions, new-product saves and edits made by the program's own functions, each
// beside a twin on a bare SQLite handle. dataFile() hands out one filled file: the suggestion
// benchmarks read it directly, while each save benchmark writes to a fresh copy, so saved rows
// don't pile up in the shared file. The program's side binds a path before it makes its SqlDb; the
// raw side closes the program's connections before it opens its own. Form values are repeated as
// literals or bound numbers in the raw SQL, so a change on one side must be made on the other for
// the two to do equal work.
constexpr int products = 100000;
using benchdata::firstBarcode;

// Every product with its main barcode, and every second one with an extra
// code: a setup, not what is measured.
void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    // One transaction around the inserts; without it SQLite would commit, and sync the file, after
    // each statement.
    benchdata::exec(h, "BEGIN");
    benchdata::insertProducts(h, products, 2);
    benchdata::exec(h, "COMMIT");
    sqlite3_close_v2(h);
}

QString dataFile()
{
    // A function-local static: the first caller pays for building the file, before its own timed
    // loop, and later calls return the same path.
    static const QString path = benchdata::shopFile(&fill);
    return path;
}

void suggestion_ours(benchmark::State& state)
{
    // The path is bound before the SqlDb below is made. The raw benchmarks close the program's
    // connections, so this is done anew on each run.
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        // One iteration runs the whole list of texts for this kind (0, 1 or 2), not a single
        // keystroke, which is why perKeystroke is given the kind after the loop.
        for (const QString& text : benchdata::typed(int(state.range(0)))) {
            auto rows = catalogue::nameSuggestions(db, text);
            if (!rows) {
                state.SkipWithError("the suggestions failed");
                return;
            }
            benchmark::DoNotOptimize(rows.value().size());
        }
    }
    benchdata::perKeystroke(state, int(state.range(0)));
}
BENCHMARK(suggestion_ours)->Name("suggestion/ours")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void suggestion_raw(benchmark::State& state)
{
    const QString path = dataFile();
    SqlDb::closeAll();
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM products2 WHERE product_id > 0 AND product_name LIKE ? ORDER BY product_id "
                          "LIMIT 20", -1, &scan, nullptr);
    sqlite3_stmt* index = nullptr;
    // In SQLite, CROSS JOIN fixes the join order: the search index is the outer loop and products2
    // is looked up by id for each match. Matches come in rowid order, so the LIMIT can stop the
    // work at 20 rows.
    sqlite3_prepare_v2(h, "SELECT products2.* FROM products2_search CROSS JOIN products2 ON products2.product_id = "
                          "products2_search.rowid WHERE products2_search MATCH ? AND products2_search.rowid > 0 "
                          "ORDER BY products2_search.rowid LIMIT 20", -1, &index, nullptr);
    for (auto _ : state) {
        qint64 found = 0;
        for (const QString& text : benchdata::typed(int(state.range(0)))) {
            // Three characters or more go to the search index as one quoted phrase, shorter texts
            // to a LIKE over the names: "abcd" is bound with its double quotes, while ab becomes
            // %ab%. Both statements take a single parameter, so the bind below serves either.
            const bool useIndex = text.size() >= 3;
            sqlite3_stmt* st = useIndex ? index : scan;
            const QByteArray pattern = (useIndex ? QLatin1Char('"') + text + QLatin1Char('"')
                                                 : QStringLiteral("%") + text + QStringLiteral("%"))
                                           .toUtf8();
            sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            found += benchdata::drain(st);
        }
        benchmark::DoNotOptimize(found);
    }
    benchdata::perKeystroke(state, int(state.range(0)));
    // Statements go before the connection: sqlite3_close refuses to close a handle that still has
    // unfinalized statements.
    sqlite3_finalize(scan);
    sqlite3_finalize(index);
    sqlite3_close(h);
}
BENCHMARK(suggestion_raw)->Name("suggestion/raw")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Shared by both add benchmarks and never set back, so no two saves in a process get the same
// code. It is raised before use: the first code is 3 * firstBarcode + 1.
qint64 nextCode = 3 * firstBarcode;

// Fills the form with text, as typed by a user. The code and the name both carry nextCode, so
// neither repeats; price 12.5, cost 9 and quantity 4 are the literals in addSave_raw's INSERT.
productform::Form newProduct()
{
    productform::Form f = productform::addForm(QDateTime::currentDateTime());
    f.barcode = QString::number(++nextCode);
    f.name = QStringLiteral("منتج جديد %1").arg(nextCode);
    f.price1 = QStringLiteral("12.5");
    f.cost = QStringLiteral("9");
    f.quantity = QStringLiteral("4");
    return f;
}

void addSave_ours(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    const QDate day(2024, 3, 5);
    for (auto _ : state) {
        // Built inside the timed loop, so preparing the form counts towards the save.
        productform::Form f = newProduct();
        productform::Marks marks;
        auto saved = productform::saveNew(db, f, marks, day);
        // Two outcomes stop the run: a failed result, and a result that holds a false value.
        if (!saved || !saved.value()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(addSave_ours)->Name("addSave/ours")->Unit(benchmark::kMillisecond);

// Owns a raw connection and the statements prepared on it. Callers keep plain pointers from
// prepare(), which are valid only while this object lives.
struct Raw {
    sqlite3* h = nullptr;
    QList<sqlite3_stmt*> all;

    // On `file`, the program's connections closed first.
    explicit Raw(const QString& file)
    {
        SqlDb::closeAll();
        sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 5000);
    }
    ~Raw()
    {
        // Finalized before the close. A failed prepare leaves a null in the list, which
        // sqlite3_finalize accepts as a no-op.
        for (sqlite3_stmt* s : all)
            sqlite3_finalize(s);
        sqlite3_close_v2(h);
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        all.append(st);
        return st;
    }
    // Runs a statement to its end and drops the rows, since only the cost is wanted. The reset
    // lets it be bound again: SQLite refuses new values on a statement that is still being
    // stepped.
    static void done(sqlite3_stmt* st)
    {
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    }
    // Fills both halves of inUse, products2 and Barcode, with the same pair. `except` is the
    // product whose own code doesn't count: an edit passes its id, an add passes 0, which rules
    // out no product numbered from 1.
    static void codeTwice(sqlite3_stmt* st, qint64 code, qint64 except)
    {
        sqlite3_bind_int64(st, 1, code);
        sqlite3_bind_int64(st, 2, except);
        sqlite3_bind_int64(st, 3, code);
        sqlite3_bind_int64(st, 4, except);
        done(st);
    }
};

constexpr const char* inUse = "SELECT EXISTS (SELECT 1 FROM products2 WHERE product_brc = ? AND product_id IS NOT ?) "
                              "OR EXISTS (SELECT 1 FROM Barcode WHERE barcode = ? AND product_id IS NOT ?)";

void addSave_raw(benchmark::State& state)
{
    Raw raw(benchdata::freshCopy(dataFile()));
    sqlite3_stmt* used = raw.prepare(inUse);
    sqlite3_stmt* named = raw.prepare("SELECT EXISTS (SELECT 1 FROM products2 WHERE product_name = ? AND "
                                      "price_unit = ?)");
    sqlite3_stmt* product = raw.prepare(
        "INSERT INTO products2 (product_brc, product_name, product_price, price_cost, product_quantity, "
        "product_price2, product_price3, price_unit, price_unitval, price_superunit, classname, product_qnlim, TAX, "
        "Date_lim, visibl, wsf) VALUES (?, ?, 12.5, 9, 4, 0, 0, ' ', 1, 0, 'لا يوجد', 0, 0, 'null', 0, '')");
    sqlite3_stmt* barcode = raw.prepare("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)");
    sqlite3_stmt* journal = raw.prepare("INSERT INTO addtomagaza (product_id, product_quantity, DATE, state) "
                                        "VALUES (?, 4, '2024-03-05', 1)");
    for (auto _ : state) {
        const qint64 code = ++nextCode;
        const QByteArray name = QStringLiteral("منتج جديد %1").arg(code).toUtf8();
        Raw::codeTwice(used, code, 0);
        sqlite3_bind_text(named, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(named, 2, " ", -1, SQLITE_STATIC);
        Raw::done(named);
        // Takes the write lock at once, so no other connection can claim the code between the
        // second check and the insert. The check before it runs without holding the lock.
        benchdata::exec(raw.h, "BEGIN IMMEDIATE");
        Raw::codeTwice(used, code, 0);
        sqlite3_bind_int64(product, 1, code);
        sqlite3_bind_text(product, 2, name.constData(), -1, SQLITE_TRANSIENT);
        Raw::done(product);
        // Must be read before the Barcode insert, which puts its own rowid in its place.
        const qint64 id = sqlite3_last_insert_rowid(raw.h);
        sqlite3_bind_int64(barcode, 1, id);
        sqlite3_bind_int64(barcode, 2, code);
        Raw::done(barcode);
        sqlite3_bind_int64(journal, 1, id);
        Raw::done(journal);
        benchdata::exec(raw.h, "COMMIT");
    }
}
BENCHMARK(addSave_raw)->Name("addSave/raw")->Unit(benchmark::kMillisecond);

void editSave_ours(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    const QDate day(2024, 3, 5);
    int i = 0;
    for (auto _ : state) {
        // Steps through the ids in a scattered but repeatable order: i = 0 gives 1, i = 1 gives
        // 7920, i = 13 gives 2948. As 7919 and 100000 share no factor, no id returns before all
        // have been used. The raw twin uses the same formula.
        const qint64 id = 1 + (i * 7919) % products;
        // One stock change in two: every second save journals a row.
        const double opening = 10;
        productform::Form f = productform::editForm(catalogue::productById(db, id).value().value(),
                                                    productform::noTaxName, day);
        // Even rounds type 12 against an opening stock of 10, a change of 2; odd rounds type 10,
        // no change. i moves on here, after the id was taken from it.
        f.quantity = (i++ % 2 == 0) ? QStringLiteral("12") : QStringLiteral("10");
        productform::Marks marks;
        auto saved = productform::saveEdit(db, id, f, marks, opening, day);
        if (!saved || !saved.value()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
}
BENCHMARK(editSave_ours)->Name("editSave/ours")->Unit(benchmark::kMillisecond);

void editSave_raw(benchmark::State& state)
{
    Raw raw(benchdata::freshCopy(dataFile()));
    sqlite3_stmt* read = raw.prepare("SELECT * FROM products2 WHERE product_id = ?");
    sqlite3_stmt* used = raw.prepare(inUse);
    sqlite3_stmt* stock = raw.prepare("SELECT product_quantity FROM products2 WHERE product_id = ?");
    sqlite3_stmt* update = raw.prepare(
        "UPDATE products2 SET product_brc = ?, product_name = ?, product_price = ?, price_cost = ?, "
        "product_quantity = ?, product_price2 = 0, product_price3 = 0, price_unit = ' ', price_unitval = 1, "
        "price_superunit = 0, classname = 'لا يوجد', product_qnlim = 0, TAX = 0, Date_lim = 'null', wsf = '' "
        "WHERE product_id = ?");
    // Adds the code only if the product doesn't have it yet; for a product whose main code is
    // already in Barcode it writes nothing.
    sqlite3_stmt* barcode = raw.prepare("INSERT INTO Barcode (product_id, barcode) SELECT ?, ? WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Barcode WHERE product_id = ? AND barcode = ?)");
    sqlite3_stmt* journal = raw.prepare("INSERT INTO addtomagaza (product_id, product_quantity, DATE, state) "
                                        "VALUES (?, ?, '2024-03-05', 0)");
    int i = 0;
    for (auto _ : state) {
        const qint64 id = 1 + (i * 7919) % products;
        const double quantity = (i++ % 2 == 0) ? 12 : 10;
        sqlite3_bind_int64(read, 1, id);
        sqlite3_step(read);
        // Columns are taken by position from SELECT *, so these numbers depend on the column order
        // of products2.
        const qint64 code = sqlite3_column_int64(read, 6);
        // Copied now, because the text pointer from SQLite is no longer valid after the reset
        // below.
        const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)));
        const double price = sqlite3_column_double(read, 2);
        sqlite3_reset(read);
        Raw::codeTwice(used, code, id);
        benchdata::exec(raw.h, "BEGIN IMMEDIATE");
        // Read again under the write lock, since the update builds on the stock stored at that
        // moment and not on the opening figure.
        sqlite3_bind_int64(stock, 1, id);
        sqlite3_step(stock);
        const double stored = sqlite3_column_double(stock, 0);
        sqlite3_reset(stock);
        Raw::codeTwice(used, code, id);
        sqlite3_bind_int64(update, 1, code);
        sqlite3_bind_text(update, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(update, 3, price);
        sqlite3_bind_double(update, 4, 5);
        // Applies the change and not the typed figure: with 10 stored, typing 12 writes 12; with
        // 15 stored it would write 17, keeping what was added since the form opened.
        sqlite3_bind_double(update, 5, stored + quantity - 10);
        sqlite3_bind_int64(update, 6, id);
        Raw::done(update);
        sqlite3_bind_int64(barcode, 1, id);
        sqlite3_bind_int64(barcode, 2, code);
        sqlite3_bind_int64(barcode, 3, id);
        sqlite3_bind_int64(barcode, 4, code);
        Raw::done(barcode);
        // Only a changed stock is journalled, and as the difference: 12 typed against 10 writes 2.
        if (quantity != 10) {
            sqlite3_bind_int64(journal, 1, id);
            sqlite3_bind_double(journal, 2, quantity - 10);
            Raw::done(journal);
        }
        benchdata::exec(raw.h, "COMMIT");
    }
}
BENCHMARK(editSave_raw)->Name("editSave/raw")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
