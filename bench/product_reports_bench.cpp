// The product list's reports on a shop of 100,000 products, 1,000,000 sale
// lines, 100,000 purchase lines and 50,000 return lines: the stocktaking
// lines, the last prices of 1,000 loaded products, and the lines and totals
// of each report of the menu (target under 1 s each and within 1.5 times
// the twin), each beside the same statement stepped on a raw SQLite handle,
// its values read (and the report's sums added up) as ours does.
#include "benchdata.h"
#include "benchreport.h"
#include "benchturns.h"

#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "domain/catalogue/lastpurchases.h"
#include "domain/catalogue/productreports.h"
#include "domain/catalogue/stocktaking.h"

#include <QCoreApplication>
#include <QDate>

#include <sqlite3.h>

#include <memory>

namespace {

// These counts are tied to each other: the 1,000 loaded products must fall within the 5,000 lowest
// ids, the only ones fill gives purchase lines, and stocktakingOurs expects exactly this many
// products back.
constexpr int products = 100000;
constexpr int saleLines = 1000000;
constexpr int purchaseLines = 100000;
constexpr int returnLines = 50000;
constexpr int loaded = 1000;

// Adds the test data through a raw handle in one transaction. The handle is opened without the
// create flag, so the file must already exist when this is called. Each row is derived from its
// loop counter, so two fills give the same shop.
void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    // Without this transaction SQLite would commit each of the more than a million inserts on its
    // own.
    benchdata::exec(h, "BEGIN");
    benchdata::insertProducts(h, products, 0);
    // For multiples of 7, product_id % 28 is 0, 7, 14 or 21, so the day is 1, 8, 15 or 22: product
    // 7 gets '2024-3-8'. That puts dates on both sides of the 15 March used by the expired report.
    // The month has no leading zero, so as plain text the value sorts after '2024-03-15'.
    benchdata::exec(h, "UPDATE products2 SET Date_lim = '2024-3-' || (product_id % 28 + 1) WHERE product_id % 7 = 0");
    benchdata::exec(h, "UPDATE products2 SET product_quantity = -1 WHERE product_id % 13 = 0");
    benchdata::exec(h, "INSERT INTO taxes (taxval, taxshort, taxname) VALUES (19, 'TVA', 'TVA')");
    // The taxed report's twin joins taxes on tax_id = TAX, so this 1 has to be the id of the row
    // inserted just above.
    benchdata::exec(h, "UPDATE products2 SET TAX = 1 WHERE product_id % 3 = 0");
    benchdata::exec(h, "INSERT INTO resc (resc_name) VALUES ('Karim')");

    sqlite3_stmt* sale = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO saledprod (tab_id, fact_id, product_id, product_quantity) VALUES (0, ?, ?, ?)",
                       -1, &sale, nullptr);
    for (int i = 0; i < saleLines; ++i) {
        sqlite3_bind_int(sale, 1, i / 5 + 1);
        sqlite3_bind_int64(sale, 2, qint64(i) * 7919 % products + 1);
        // 100,000 is a multiple of 4, so a product's ten lines all carry the same quantity:
        // product 1 sells 10 in total, product 7920 sells 20.
        sqlite3_bind_double(sale, 3, 1 + i % 4);
        sqlite3_step(sale);
        // A statement must be reset before it can be bound again for the next line.
        sqlite3_reset(sale);
    }
    sqlite3_finalize(sale);

    // Purchases of the first 5,000 products, 20 lines each, on invoices of
    // five lines, dated over a year without padding.
    sqlite3_stmt* invoice = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO factb (fact_type, total, moard_id, date, time) VALUES (1, 0, ?, ?, '10:00:00')",
                       -1, &invoice, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO buyprod (bey_id, factb_id, product_id, product_cost, product_quantity) "
                          "VALUES (0, ?, ?, ?, 2)",
                       -1, &line, nullptr);
    qint64 invoiceId = 0;
    for (int i = 0; i < purchaseLines; ++i) {
        if (i % 5 == 0) {
            const QByteArray date = QStringLiteral("2024-%1-%2").arg(i / 5 % 12 + 1).arg(i / 60 % 28 + 1).toUtf8();
            // Since i is a multiple of 5 here, this alternates 0 and 1 from one invoice to the
            // next, so half the invoices have no resc row to join.
            sqlite3_bind_int(invoice, 1, i % 2);
            sqlite3_bind_text(invoice, 2, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(invoice);
            sqlite3_reset(invoice);
            // Has to be read before any purchase line is inserted, because those inserts change
            // the handle's last rowid too.
            invoiceId = sqlite3_last_insert_rowid(h);
        }
        sqlite3_bind_int64(line, 1, invoiceId);
        sqlite3_bind_int(line, 2, i % 5000 + 1);
        sqlite3_bind_double(line, 3, 5 + i % 7);
        sqlite3_step(line);
        sqlite3_reset(line);
    }
    sqlite3_finalize(invoice);
    sqlite3_finalize(line);

    // Returns of five lines, every other one of a whole invoice.
    sqlite3_stmt* header = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO freturn (f_id, fact_type, total, state, date, time) "
                          "VALUES (?, 0, 0, 0, '2024-05-01', '10:00:00')",
                       -1, &header, nullptr);
    sqlite3_stmt* back = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO retprod2 (fr_id, type, product_id, product_quantity) VALUES (?, 0, ?, 1)", -1,
                       &back, nullptr);
    qint64 returnId = 0;
    for (int i = 0; i < returnLines; ++i) {
        if (i % 5 == 0) {
            sqlite3_bind_int(header, 1, i / 5 % 2 == 0 ? 0 : i / 5 + 1);
            sqlite3_step(header);
            sqlite3_reset(header);
            returnId = sqlite3_last_insert_rowid(h);
        }
        sqlite3_bind_int64(back, 1, returnId);
        sqlite3_bind_int64(back, 2, qint64(i) * 104729 % products + 1);
        sqlite3_step(back);
        sqlite3_reset(back);
    }
    sqlite3_finalize(header);
    sqlite3_finalize(back);
    benchdata::exec(h, "COMMIT");
    sqlite3_close_v2(h);
}

QString dataFile()
{
    // A local static, so the shop is requested once per process, on first use, and both sides of
    // every pair open the same file.
    static const QString path = benchdata::shopFile(&fill);
    return path;
}

SqlDb& ours()
{
    return benchdata::boundHandle(dataFile());
}

// A twin's statement on a raw handle of its own, prepared once.
struct RawStatement {
    benchdata::RawHandle raw{dataFile()};
    sqlite3_stmt* st = nullptr;
    // `functions`: the program's SQL functions added to the handle.
    RawStatement(const QByteArray& sql, bool functions)
    {
        // Must come before the prepare: SQLite looks up function names while preparing, and a
        // statement naming an unknown one fails there.
        if (functions)
            (void)sqlfunctions::addTo(raw.h);
        st = raw.prepare(sql.constData());
    }
    // The destructor body runs before the members are destroyed, so the statement is finalized
    // while its handle still exists.
    ~RawStatement() { sqlite3_finalize(st); }
    // A copy would finalize the same statement a second time; sides share one through a shared_ptr
    // instead.
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;
};

// The twin's side of a statement read whole, every column of its rows.
benchturns::Side drained(const QByteArray& sql, bool functions = false)
{
    // Prepared here and not in the lambda, so a repetition only steps and reads. Copies of the
    // returned side share this one statement.
    auto twin = std::make_shared<RawStatement>(sql, functions);
    return [twin] {
        benchmark::DoNotOptimize(benchdata::drain(twin->st));
        return true;
    };
}

benchturns::Side stocktakingOurs()
{
    SqlDb& db = ours();
    return [&db] {
        auto rows = catalogue::optimizedInventoryReport(db);
        // The value is only looked at when the report succeeded. A sheet with any product missing
        // makes the side return false.
        return rows && rows.value().size() == products;
    };
}

benchturns::Side stocktakingRaw()
{
    // Three sums are looked up per product, and COALESCE turns the NULL of a product without lines
    // into 0. Product 1 comes out with 10 sold, 1 returned and 0 returned with a whole invoice, as
    // its return header has f_id 0.
    return drained(
        "SELECT p.product_id, p.product_name, COALESCE(p.product_quantity, 0), COALESCE(p.price_cost, 0), "
        "COALESCE((SELECT SUM(s.product_quantity) FROM saledprod s WHERE s.product_id = p.product_id), 0), "
        "COALESCE((SELECT SUM(r.product_quantity) FROM retprod2 r WHERE r.product_id = p.product_id), 0), "
        "COALESCE((SELECT SUM(l.product_quantity) FROM retprod2 l JOIN freturn h ON h.fr_id = l.fr_id "
        "WHERE l.product_id = p.product_id AND h.f_id <> 0), 0) FROM products2 p "
        "WHERE p.product_price IS NOT NULL AND p.product_quantity IS NOT NULL AND p.price_cost IS NOT NULL "
        "ORDER BY p.product_id");
}

void stocktaking_ours(benchmark::State& state)
{
    benchturns::time(state, stocktakingOurs());
}
BENCHMARK(stocktaking_ours)->Name("stocktaking/ours")->Unit(benchmark::kMillisecond)->Iterations(3);

void stocktaking_raw(benchmark::State& state)
{
    benchturns::time(state, stocktakingRaw());
}
BENCHMARK(stocktaking_raw)->Name("stocktaking/raw")->Unit(benchmark::kMillisecond)->Iterations(3);

void stocktaking_inTurns(benchmark::State& state)
{
    benchturns::run(state, stocktakingOurs(), stocktakingRaw());
}
BENCHMARK(stocktaking_inTurns)->Name("stocktaking/in_turns")->Unit(benchmark::kMillisecond)->Iterations(6);

// For reference: the grouped sums joined to the products, as the sheet was
// read before.
void stocktaking_grouped(benchmark::State& state)
{
    // Each table is summed per product before the join; joining the lines directly would multiply
    // a product's sale lines by its return lines. LEFT JOIN keeps products without lines, whose
    // sums stay NULL here.
    benchturns::time(
        state,
        drained("SELECT p.product_id, p.product_name, p.product_quantity, p.price_cost, s.quantity, r.quantity, "
                "i.quantity FROM products2 p "
                "LEFT JOIN (SELECT product_id, SUM(product_quantity) AS quantity FROM saledprod GROUP BY product_id) s "
                "ON s.product_id = p.product_id "
                "LEFT JOIN (SELECT product_id, SUM(product_quantity) AS quantity FROM retprod2 GROUP BY product_id) r "
                "ON r.product_id = p.product_id "
                "LEFT JOIN (SELECT l.product_id, SUM(l.product_quantity) AS quantity FROM retprod2 l "
                "JOIN freturn h ON h.fr_id = l.fr_id WHERE h.f_id <> 0 GROUP BY l.product_id) i "
                "ON i.product_id = p.product_id "
                "WHERE p.product_price IS NOT NULL AND p.product_quantity IS NOT NULL AND p.price_cost IS NOT NULL "
                "ORDER BY p.product_id"));
}
BENCHMARK(stocktaking_grouped)->Name("stocktaking/grouped")->Unit(benchmark::kMillisecond)->Iterations(3);

const Rows& loadedRows()
{
    // Read once and kept for the whole process, which lets lastPricesOurs hold a reference to it
    // in its lambda.
    static const Rows rows = ours()
                                 .readData(QStringLiteral("SELECT * FROM products2 ORDER BY product_id LIMIT ?"), {loaded})
                                 .value();
    return rows;
}

benchturns::Side lastPricesOurs()
{
    SqlDb& db = ours();
    const Rows& rows = loadedRows();
    return [&db, &rows] {
        auto groups = catalogue::lastPurchasePrices(db, rows);
        // One group is expected for each loaded product.
        return groups && groups.value().size() == loaded;
    };
}

// The same statement on a raw handle with the same date functions, every
// column of its rows read.
benchturns::Side lastPricesRaw()
{
    QByteArray ids = "[";
    // The text starts as "[" with size 1, so a comma is added only from the second id on: ids 1
    // and 2 give "[1,2]". The whole list then travels as a single parameter through json_each.
    for (const Row& r : loadedRows())
        ids += (ids.size() > 1 ? "," : "") + QByteArray::number(r.integer(QStringLiteral("product_id")));
    ids += "]";
    // Lines are ranked per product from the newest, with the line's rowid settling equal dates and
    // times, then the ten kept are put out oldest first. Of the 20 lines fill gives a product, 10
    // remain. Ranking on the stored text would put '2024-10-1' below '2024-2-1'.
    auto twin = std::make_shared<RawStatement>(
        "WITH dated AS (SELECT b.rowid AS line, b.product_id AS id, b.factb_id AS fact, b.product_cost AS prix, "
        "b.product_quantity AS qunt, padded_date(f.date) AS date, western_digits(f.time) AS time, "
        "CASE WHEN f.moard_id = 0 THEN '' ELSE COALESCE(r.resc_name, '') END AS moard "
        "FROM buyprod b JOIN factb f ON f.factb_id = b.factb_id LEFT JOIN resc r ON r.resc_num = f.moard_id "
        "WHERE b.product_id IN (SELECT value FROM json_each(?)) AND f.date IS NOT NULL AND f.time IS NOT NULL), "
        "ranked AS (SELECT *, ROW_NUMBER() OVER (PARTITION BY id ORDER BY date DESC, time DESC, line DESC) AS newest "
        "FROM dated) SELECT id, date, time, fact, moard, prix, qunt FROM ranked WHERE newest <= 10 "
        "ORDER BY id, date, time, line",
        true);
    // SQLite takes its own copy, because ids is gone by the time the lambda steps the statement.
    // Bindings survive a reset, so binding once is enough.
    sqlite3_bind_text(twin->st, 1, ids.constData(), int(ids.size()), SQLITE_TRANSIENT);
    return [twin] {
        benchmark::DoNotOptimize(benchdata::drain(twin->st));
        return true;
    };
}

void lastPrices_ours(benchmark::State& state)
{
    benchturns::time(state, lastPricesOurs());
}
BENCHMARK(lastPrices_ours)->Name("lastPrices1000/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void lastPrices_raw(benchmark::State& state)
{
    benchturns::time(state, lastPricesRaw());
}
BENCHMARK(lastPrices_raw)->Name("lastPrices1000/raw")->Unit(benchmark::kMillisecond)->Iterations(5);

void lastPrices_inTurns(benchmark::State& state)
{
    benchturns::run(state, lastPricesOurs(), lastPricesRaw());
}
BENCHMARK(lastPrices_inTurns)->Name("lastPrices1000/in_turns")->Unit(benchmark::kMillisecond)->Iterations(10);

// For reference: the plain window statement, dates compared as stored.
void lastPrices_plain(benchmark::State& state)
{
    // The 1 to 1000 range is written out here, so it has to follow any change to `loaded`.
    benchturns::time(
        state, drained("SELECT * FROM (SELECT b.product_id, f.date, f.time, b.factb_id, r.resc_name, b.product_cost, "
                       "b.product_quantity, ROW_NUMBER() OVER (PARTITION BY b.product_id ORDER BY f.date DESC, "
                       "f.time DESC, b.rowid DESC) AS n FROM buyprod b JOIN factb f ON f.factb_id = b.factb_id "
                       "LEFT JOIN resc r ON r.resc_num = f.moard_id WHERE b.product_id BETWEEN 1 AND 1000) "
                       "WHERE n <= 10 ORDER BY product_id, date, time"));
}
BENCHMARK(lastPrices_plain)->Name("lastPrices1000/plain")->Unit(benchmark::kMillisecond)->Iterations(5);

// One report described twice: the enums drive our side and the SQL fragments drive the twin, so
// both halves must select the same products and price.
struct Entry {
    catalogue::ProductSelection selection;
    catalogue::PriceColumn price;
    const char* condition; // of the raw twin
    const char* priceColumn;
};

// The benchmark argument is an index into this table. The order is spelled out in the argument
// name in eachReport and the range there ends at 6, so a new or moved entry needs both changed.
// The sides keep references to the entries, which must outlive them.
const Entry entries[] = {
    {catalogue::ProductSelection::All, catalogue::PriceColumn::Price1, "1", "product_price"},
    {catalogue::ProductSelection::All, catalogue::PriceColumn::Cost, "1", "price_cost"},
    {catalogue::ProductSelection::OutOfStock, catalogue::PriceColumn::Price1, "product_quantity <= 0", "product_price"},
    {catalogue::ProductSelection::Available, catalogue::PriceColumn::Price1, "product_quantity > 0", "product_price"},
    {catalogue::ProductSelection::Frozen, catalogue::PriceColumn::Price1, "state = 1", "product_price"},
    {catalogue::ProductSelection::All, catalogue::PriceColumn::Price1WithTax, "1", "product_price"},
    {catalogue::ProductSelection::Expired, catalogue::PriceColumn::Price1, "Date_lim != 'null' AND stored_date(Date_lim) <= '2024-03-15'",
     "product_price"},
};

// The report's lines; `rows` takes their number.
benchturns::Side reportOurs(const Entry& e, qint64* rows)
{
    SqlDb& db = ours();
    return [&db, &e, rows] {
        // The same day stands as text in the expired entry's condition; the two must change
        // together.
        auto r = catalogue::productReport(db, e.selection, e.price, QDate(2024, 3, 15));
        if (r)
            *rows = r.value().rows.size();
        return r.ok();
    };
}

// The same columns of the same condition in one statement, each value read
// and the three sums added up while reading, as ours does.
benchturns::Side reportRaw(const Entry& e)
{
    const bool taxed = e.price == catalogue::PriceColumn::Price1WithTax;
    // With taxval 19, a price of 100.0 gets a tax of 19.0. A product with TAX 0 or no matching
    // taxes row gets 0.0, and the LEFT JOIN keeps it in the report.
    const QByteArray tax = taxed ? QByteArray(", CASE WHEN p.TAX = 0 OR t.taxval IS NULL THEN 0.0 ELSE "
                                              "p.product_price * t.taxval / 100 END AS tax")
                                 : QByteArray();
    const QByteArray join = taxed ? QByteArray(" LEFT JOIN taxes t ON t.tax_id = p.TAX") : QByteArray();
    // The loop below reads by position: 7 is the quantity, 9 the entry's price column and 10 the
    // tax when there is one. A column added before these shifts the indexes.
    const QByteArray rowsSql = "SELECT p.product_brc, p.product_name, p.price_unit, p.product_price, p.product_price2, "
                               "p.product_price3, p.price_cost, p.product_quantity, p.Date_lim, p." +
                               QByteArray(e.priceColumn) + tax + " FROM products2 p" + join + " WHERE " + e.condition +
                               " ORDER BY p.product_id";
    // The functions are added for every entry, though only the expired condition calls one,
    // stored_date.
    auto twin = std::make_shared<RawStatement>(rowsSql, true);
    return [twin, taxed] {
        sqlite3_stmt* rows = twin->st;
        const int price = 9;
        qint64 bytes = 0;
        // Declared inside the lambda so that each run starts its sums from zero.
        double quantity = 0, prices = 0, value = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            bytes += benchdata::readCells(rows);
            const double q = sqlite3_column_double(rows, 7);
            double p = sqlite3_column_double(rows, price);
            if (taxed)
                p += sqlite3_column_double(rows, price + 1);
            quantity += q;
            prices += p;
            // Uses the price with its tax already added. A quantity of -1 lowers the total: at a
            // price of 10 it adds -10.
            value += p * q;
        }
        // Rewinds the statement so the next run starts again from the first row.
        sqlite3_reset(rows);
        // Keeps the compiler from dropping the reads and sums whose results nobody else uses.
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(quantity + prices + value);
        return true;
    };
}

void report_ours(benchmark::State& state)
{
    qint64 rows = 0;
    benchturns::time(state, reportOurs(entries[state.range(0)], &rows));
    // Set after the timing, from the last successful run, so the line count of each report appears
    // beside its time.
    state.counters["rows"] = double(rows);
}

void report_raw(benchmark::State& state)
{
    benchturns::time(state, reportRaw(entries[state.range(0)]));
}

void report_inTurns(benchmark::State& state)
{
    qint64 rows = 0;
    const Entry& e = entries[state.range(0)];
    benchturns::run(state, reportOurs(e, &rows), reportRaw(e));
}

// The seven reports of the menu, by their number in `entries`.
void eachReport(benchmark::internal::Benchmark* b)
{
    // DenseRange includes both ends, so 0 to 6 covers the seven entries.
    b->ArgName("all_cost_out_available_frozen_tax_expired")->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
}

BENCHMARK(report_ours)->Name("report/ours")->Apply(eachReport)->Iterations(3);
BENCHMARK(report_raw)->Name("report/raw")->Apply(eachReport)->Iterations(3);
BENCHMARK(report_inTurns)->Name("report/in_turns")->Apply(eachReport)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    // Exists before any benchmark runs; the data file and the handles are only made on first use
    // inside the benchmarks.
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
