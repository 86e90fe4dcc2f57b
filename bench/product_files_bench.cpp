// The product spreadsheets and documents on a shop-sized file of 100,000
// products. The export of every product to a workbook (target under 3 s);
// the import of a workbook of 10,000 new products, read from its file and
// written in one unit of work (under 3 s), beside the same 20,000 inserts
// on a raw SQLite handle; the rows of each product document in one query
// (under 1 s each); and the whole price list at one sale price, from its
// rows to the PDF bytes, as pages a second (compare documents_bench).
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/sqliteraw.h"
#include "documents/engine/renderer.h"
#include "documents/products/pricelists.h"
#include "domain/catalogue/productreports.h"
#include "domain/stock/productexport.h"
#include "domain/stock/productimport.h"
#include "platform/spreadsheet/xlsxreader.h"
#include "platform/spreadsheet/xlsxwriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QSet>

#include <sqlite3.h>

#include <unordered_set>

namespace {

constexpr int products = 100000;
constexpr int imported = 10000;
const QDateTime importMoment(QDate(2026, 3, 14), QTime(9, 5, 7));

void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    benchdata::exec(h, "BEGIN");
    benchdata::insertProducts(h, products, 2);
    // Some products with an expiry date, a reorder limit or a tax.
    benchdata::exec(h, "UPDATE products2 SET Date_lim = '2024-3-' || (product_id % 28 + 1) WHERE product_id % 7 = 0");
    benchdata::exec(h, "UPDATE products2 SET product_qnlim = 12 WHERE product_id % 11 = 0");
    benchdata::exec(h, "INSERT INTO taxes (taxval, taxshort, taxname) VALUES (19, 'TVA', 'TVA')");
    benchdata::exec(h, "UPDATE products2 SET TAX = 1 WHERE product_id % 3 = 0");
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
    return benchdata::boundHandle(dataFile());
}

// The workbook of new products: codes and names no product has.
const QString& importWorkbook()
{
    static const QString path = [] {
        spreadsheet::Sheet sheet;
        sheet.rows.append({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Cost"),
                           QStringLiteral("Stock")});
        for (int i = 1; i <= imported; ++i)
            sheet.rows.append({qint64(5 * benchdata::firstBarcode + i), QStringLiteral("منتج مستورد %1").arg(i),
                               12.5 + i % 40, 9.0 + i % 30, double(i % 50)});
        const QString p = benchdata::dir().filePath(QStringLiteral("import.xlsx"));
        spreadsheet::writeWorkbook(p, {sheet}).value();
        return p;
    }();
    return path;
}

// Takes the imported products out again, so that each run writes them all.
const char* const removeImported = "BEGIN IMMEDIATE; DELETE FROM Barcode WHERE product_id > 100000; "
                                   "DELETE FROM products2 WHERE product_id > 100000; COMMIT";

// The same through the program's connection, statement by statement: a
// script runs outside the statements that may write the search index from
// its triggers, which the file's untrusted schema refuses there.
void removeImportedOurs(SqlDb& db)
{
    db.transaction([](Tx& tx) {
          tx.db().execute(QStringLiteral("DELETE FROM Barcode WHERE product_id > 100000")).value();
          tx.db().execute(QStringLiteral("DELETE FROM products2 WHERE product_id > 100000")).value();
      })
        .value();
}

void exportAll(benchmark::State& state)
{
    SqlDb& db = ours();
    const QString path = benchdata::dir().filePath(QStringLiteral("export.xlsx"));
    for (auto _ : state) {
        auto sheet = stock::productSheet(db);
        if (!sheet || sheet.value().rows.size() != products + 1 || !spreadsheet::writeWorkbook(path, {sheet.value()})) {
            state.SkipWithError("export failed");
            break;
        }
    }
}
BENCHMARK(exportAll)->Name("export100k")->Unit(benchmark::kMillisecond)->Iterations(3);

// Each repetition imports into its own copy of the file.
void import_ours(benchmark::State& state)
{
    (void)importWorkbook();
    const QString copy = benchdata::freshCopy(dataFile());
    SqlDb* opened = nullptr;
    sqlite3* handle = benchdata::handleOpenedBy([&] { opened = &benchdata::boundHandle(copy); });
    SqlDb& db = *opened;
    const stock::ImportColumns columns{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Price"),
                                       QStringLiteral("Cost"), QStringLiteral("Stock")};
    qint64 preparedAgain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeImportedOurs(db);
        const qint64 before = sqliteraw::preparedAgain(handle);
        state.ResumeTiming();
        auto sheet = spreadsheet::readFirstSheet(importWorkbook());
        auto done = sheet ? stock::importProducts(db, sheet.value(), columns, importMoment, 2)
                          : Result<stock::ImportOutcome>(sheet.failure());
        if (!done || done.value().written != imported) {
            state.SkipWithError("import failed");
            break;
        }
        state.PauseTiming();
        preparedAgain += sqliteraw::preparedAgain(handle) - before;
        state.ResumeTiming();
    }
    // The statements SQLite prepared again during the imports: the search
    // index's own statements, once an import when an earlier write left
    // them prepared; never once a row.
    state.counters["prepared_again"] = double(preparedAgain);
    removeImportedOurs(db);
}
BENCHMARK(import_ours)->Name("import10k/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

// The same products and barcode rows through prepared statements in one
// transaction, from the same workbook read from its file by the same
// library, with the checks any import must make: each row's cells read (the
// code, the name, the numbers), the codes and names the file holds read
// first, and a row whose name is empty or whose code or name is taken left
// out.
void import_raw(benchmark::State& state)
{
    (void)importWorkbook();
    benchdata::RawHandle raw{benchdata::freshCopy(dataFile())};
    for (auto _ : state) {
        state.PauseTiming();
        raw.exec(removeImported);
        state.ResumeTiming();
        auto sheet = spreadsheet::readFirstSheet(importWorkbook());
        if (!sheet || sheet.value().rows.size() != imported + 1) {
            state.SkipWithError("workbook not read");
            break;
        }
        sqlite3_stmt* product = raw.prepare(
            "INSERT INTO products2 (product_brc, product_name, product_price, price_cost, product_quantity, "
            "price_unitval, classname, Date_lim, product_qnlim, price_superunit, product_price2, product_price3, "
            "price_unit) VALUES (?, ?, ?, ?, ?, 1, 'لا يوجد', 'null', 0, 0, 0, 0, ' ')");
        sqlite3_stmt* code = raw.prepare("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)");
        sqlite3_stmt* codes = raw.prepare("SELECT barcode FROM Barcode UNION ALL SELECT product_brc FROM products2");
        sqlite3_stmt* names = raw.prepare("SELECT product_name FROM products2");
        raw.exec("BEGIN IMMEDIATE");
        std::unordered_set<qint64> takenCodes;
        while (sqlite3_step(codes) == SQLITE_ROW)
            takenCodes.insert(sqlite3_column_int64(codes, 0));
        QSet<QString> takenNames;
        while (sqlite3_step(names) == SQLITE_ROW)
            takenNames.insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names, 0))).trimmed());
        int written = 0;
        const QList<spreadsheet::CellRow>& rows = sheet.value().rows;
        for (qsizetype r = 1; r < rows.size(); ++r) {
            const spreadsheet::CellRow& cells = rows[r];
            const qint64 barcode = qint64(cells.value(0).toDouble());
            const QString name = spreadsheet::cellText(cells.value(1)).trimmed();
            if (name.isEmpty() || takenCodes.count(barcode) || takenNames.contains(name))
                continue;
            const QByteArray utf8 = name.toUtf8();
            sqlite3_bind_int64(product, 1, barcode);
            sqlite3_bind_text(product, 2, utf8.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(product, 3, cells.value(2).toDouble());
            sqlite3_bind_double(product, 4, cells.value(3).toDouble());
            sqlite3_bind_double(product, 5, cells.value(4).toDouble());
            sqlite3_step(product);
            sqlite3_reset(product);
            sqlite3_bind_int64(code, 1, sqlite3_last_insert_rowid(raw.h));
            sqlite3_bind_int64(code, 2, barcode);
            sqlite3_step(code);
            sqlite3_reset(code);
            takenCodes.insert(barcode);
            takenNames.insert(name);
            ++written;
        }
        raw.exec("COMMIT");
        for (sqlite3_stmt* st : {product, code, codes, names})
            sqlite3_finalize(st);
        if (written != imported) {
            state.SkipWithError("import failed");
            break;
        }
    }
    raw.exec(removeImported);
}
BENCHMARK(import_raw)->Name("import10k/raw")->Unit(benchmark::kMillisecond)->Iterations(5);

// The rows of each document, as the report menu and the bell read them.
void documentRows(benchmark::State& state)
{
    SqlDb& db = ours();
    const int which = int(state.range(0));
    const QDate today(2024, 3, 15);
    qint64 rows = 0;
    for (auto _ : state) {
        qint64 n = -1;
        switch (which) {
        case 0:
        case 1:
        case 2: {
            const auto selection = which == 0 ? catalogue::ProductSelection::All
                                 : which == 1 ? catalogue::ProductSelection::Available
                                              : catalogue::ProductSelection::Expired;
            auto r = catalogue::productRows(db, selection, today);
            if (r) {
                n = r.value().size();
                benchmark::DoNotOptimize(catalogue::totalsOf(r.value(), catalogue::PriceColumn::Price1));
            }
            break;
        }
        case 3: {
            auto r = catalogue::lowStockRows(db);
            if (r)
                n = r.value().size();
            break;
        }
        default: {
            auto r = catalogue::productReport(db, catalogue::ProductSelection::All, catalogue::PriceColumn::Price1WithTax,
                                              today);
            if (r)
                n = r.value().rows.size();
            break;
        }
        }
        if (n < 0) {
            state.SkipWithError("rows not read");
            break;
        }
        rows = n;
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(documentRows)
    ->ArgName("all_available_expired_lowstock_tax")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void fullPriceList(benchmark::State& state)
{
    SqlDb& db = ours();
    const catalogue::ProductLines rows = catalogue::productRows(db, catalogue::ProductSelection::All, QDate(2024, 3, 15)).value();
    const auto t = catalogue::totalsOf(rows, catalogue::PriceColumn::Price1);
    const reports::DocumentHead head{QStringLiteral("2026-03-14"), QStringLiteral("09:05:07"), QStringLiteral("null"),
                                         QString(), 2};
    int pages = 0;
    for (auto _ : state) {
        auto d = productdocs::atSalePrice(1, rows, head, {t.price, t.quantity, t.value});
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        auto info = d ? doc::writePdf(d.value(), out) : Result<doc::RenderInfo>(d.failure());
        if (!info) {
            state.SkipWithError("document failed");
            break;
        }
        pages += info.value().pages;
    }
    state.counters["pages"] = benchmark::Counter(double(pages) / double(state.iterations()));
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(fullPriceList)->Name("priceList100k")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
