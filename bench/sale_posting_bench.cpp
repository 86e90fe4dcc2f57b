// Posting a cash sale of 5 lines on a shop-sized file (100,000 products,
// 1,000,000 past sale lines) against raw SQLite writing the same rows with
// prepared statements in one transaction per sale. Each side posts 1,000
// sales; the median time per sale is reported beside the mean.
#include "benchdata.h"
#include "benchreport.h"
#include "benchturns.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/sales/postsale.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

// Builds one large data file, then times the same carts posted by the program's own sale code and
// by hand-written SQLite statements. The file and the carts are static locals built on first use,
// so each benchmark asks for them before its timed loop and works on a copy of the file. Random
// picks come from fixed seeds, which keeps runs comparable. The separate runs of the two sides add
// each sale's time to a shared map, which main turns into medians once the benchmarks are done;
// the run in turns adds nothing to that map.
constexpr int productCount = 100000;
constexpr int clientCount = 1000;
constexpr int pastLines = 1000000;
constexpr int linesPerSale = 5;
constexpr int salesPosted = 1000;

QTemporaryDir& dir()
{
    // Made on first call and removed with its contents at program exit, so the data file in it
    // lasts through every benchmark.
    static QTemporaryDir d;
    return d;
}

void exec(sqlite3* h, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::abort();
    }
}

// Fills the file with raw statements: a setup, not what is measured.
void fill(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    // One transaction holds the 1,301,000 inserts; without it each step would commit on its own
    // and the setup would take far longer.
    exec(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO products2 (product_name, product_price, product_brc, price_cost, product_quantity, "
                       "price_unit) VALUES (?, ?, ?, 1, 1000000, ' ')",
                       -1, &st, nullptr);
    // The carts later look products up by ids 1 to productCount, so this relies on the table
    // numbering the new rows from 1.
    for (int i = 1; i <= productCount; ++i) {
        const QByteArray name = QStringLiteral("منتج %1").arg(i).toUtf8();
        // The binding survives the reset while name dies at the end of the pass, so SQLite is told
        // to take its own copy.
        sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
        // Prices run from 1 to 97 and then start over: product 96 costs 97, product 97 costs 1,
        // product 100 costs 4.
        sqlite3_bind_double(st, 2, 1.0 + i % 97);
        sqlite3_bind_int64(st, 3, 6100000000000LL + i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    // The same pointer is used for the next statement, so this one has to be released first.
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "INSERT INTO amil (amil_name, rasif, dmm) VALUES (?, 0, 0)", -1, &st, nullptr);
    for (int i = 1; i <= clientCount; ++i) {
        const QByteArray name = QStringLiteral("عميل %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_stmt* head = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, amil_id, byn, date, time, returner) "
                       "VALUES (?, 50, ?, ?, 0, 0, ?, '', '2023-06-01', '12:00:00', 0)",
                       -1, &head, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
                       "product_quantity, product_tax, rimis) VALUES (?, ?, ?, 'x', 10, 10, 1, 0, 0)",
                       -1, &st, nullptr);
    std::mt19937 rng(7);
    // 1,000,000 lines at 5 per sale make 200,000 headers.
    for (int f = 1; f <= pastLines / linesPerSale; ++f) {
        // Every tenth sale is a credit one, with 20 paid and 30 left of the 50; the others are
        // paid in full. The total of 50 agrees with five lines of 10.
        const bool credit = f % 10 == 0;
        sqlite3_bind_int(head, 1, credit ? 4 : 5);
        sqlite3_bind_double(head, 2, credit ? 20 : 50);
        sqlite3_bind_double(head, 3, credit ? 30 : 0);
        // Every third sale gets a client from 1 to 1000, the rest get 0. Only sales whose number
        // divides by 30 are both on credit and tied to a client, so those are the past debts that
        // a client's balance query can find.
        sqlite3_bind_int64(head, 4, f % 3 == 0 ? 1 + rng() % clientCount : 0);
        sqlite3_step(head);
        sqlite3_reset(head);
        for (int l = 0; l < linesPerSale; ++l) {
            // The loop number stands in for the header's id in both columns, which holds only
            // while headers are numbered from 1 in insertion order.
            sqlite3_bind_int64(st, 1, f);
            sqlite3_bind_int64(st, 2, f);
            sqlite3_bind_int64(st, 3, 1 + rng() % productCount);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(head);
    sqlite3_finalize(st);
    exec(h, "COMMIT");
    sqlite3_close_v2(h);
}

QString dataFile()
{
    // The lambda runs once; later calls return the path and leave the file alone.
    static QString path = [] {
        const QString p = dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        // Seeds and repairs first (the `userid` column, the cash-box row),
        // then the rows, then the start-time indexes over them.
        startup::runAll(db, QStringLiteral("bG9nbw=="));
        // The program's connections are closed before fill opens its own handle on the same file.
        SqlDb::closeAll();
        fill(p);
        SqlDb::bindPath(p);
        startup::runAll(db, QStringLiteral("bG9nbw=="));
        return p;
    }();
    return path;
}

// One cart with its client. The total is the sum of price times quantity over the lines, and both
// sides also use it as the amount paid.
struct Sale {
    QList<CartLine> lines;
    qint64 client = 0;
    double total = 0;
};

// The same 1,000 carts for both sides, with the product rows the counter
// holds.
const QList<Sale>& carts()
{
    static QList<Sale> all = [] {
        // The file must exist and be bound before the SqlDb below reads products from it.
        dataFile();
        SqlDb db;
        std::mt19937 rng(11);
        QList<Sale> out;
        for (int s = 0; s < salesPosted; ++s) {
            Sale sale;
            sale.client = 1 + rng() % clientCount;
            for (int l = 0; l < linesPerSale; ++l) {
                CartLine line;
                // The whole product row is read here, so the timed code does not pay for this
                // lookup. The id must exist, since first() needs a row. Picks are independent, so
                // a cart may hold the same product twice.
                line.product = db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"),
                                           {qint64(1 + rng() % productCount)})
                                   .value()
                                   .first();
                line.ppp = line.product.real(QStringLiteral("product_price"));
                // Quantities in a cart are 1, 2, 3, 1, 2, so nine units; if every price were 10
                // the total would be 90.
                line.quantity = 1 + l % 3;
                sale.total += line.ppp * line.quantity;
                sale.lines.append(line);
            }
            out.append(sale);
        }
        return out;
    }();
    return all;
}

// Takes its own copy, so sorting leaves the caller's order alone. With an even count it returns
// the upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Every sale's time, of every repetition, by side.
std::map<std::string, std::vector<double>>& saleTimes()
{
    static std::map<std::string, std::vector<double>> m;
    return m;
}

// Times each post with its own clock readings, because the library's mean does not give a median.
// Each call starts again at the first cart, so repetitions post the same sales.
template <typename Post>
void measure(benchmark::State& state, const char* side, Post&& post)
{
    std::vector<double> times;
    // Room is set aside up front so that the list does not grow between sales.
    times.reserve(salesPosted);
    int i = 0;
    for (auto _ : state) {
        // The first sale's statements, with POS_BENCH_TRACE set.
        if (i == 0)
            benchdata::Trace::get().start(side);
        const auto start = std::chrono::steady_clock::now();
        // The index goes up here, so the check below sees 1 just after the first sale. The
        // remainder wraps to the first cart if there are more passes than carts.
        post(carts()[i++ % salesPosted]);
        if (i == 1)
            benchdata::Trace::get().end();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = median(times);
    // Appends rather than replaces, so that repetitions of one side add up for the median printed
    // at the end.
    auto& kept = saleTimes()[side];
    kept.insert(kept.end(), times.begin(), times.end());
}

// Paid equals the total, so nothing is left owing. Date, time and user id match the constants in
// postRaw; change them on both sides together.
void postOurs(SqlDb& db, const Sale& sale)
{
    sales::SaleInput in;
    in.lines = sale.lines;
    in.paid = sale.total;
    in.pickedClientId = sale.client;
    in.clientName = QStringLiteral("عميل");
    in.cashBoxOn = true;
    in.date = QStringLiteral("2024-05-01");
    in.time = QStringLiteral("10:15:00");
    in.userId = 1;
    sales::postSale(db, in).value();
}

void cashSale_ours(benchmark::State& state)
{
    // Built before the copy is bound and the loop starts; otherwise the first sale's time would
    // include building all the carts.
    carts();
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    benchdata::Trace::get();
    benchdata::openBeforeTiming(db);
    measure(state, "ours", [&](const Sale& sale) { postOurs(db, sale); });
}

// Owns one connection and the statements prepared on it, ready for reuse by each sale. Pass it by
// reference: a copy would finalize the same statements a second time.
struct RawStatements {
    sqlite3* h = nullptr;
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* stock = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_stmt* price = nullptr;
    sqlite3_stmt* level = nullptr;
    sqlite3_stmt* box = nullptr;
    sqlite3_stmt* journal = nullptr;
    // The reads a sound posting makes: the client still there and its
    // balance before the sale (printed on the ticket), the seller still
    // there, every product still there.
    sqlite3_stmt* client = nullptr;
    sqlite3_stmt* owed = nullptr;
    sqlite3_stmt* seller = nullptr;
    sqlite3_stmt* products = nullptr;

    explicit RawStatements(const QString& file)
    {
        // Without the create flag a missing file is an error, not a new empty database.
        sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Waits up to five seconds for another connection's lock before giving up.
        sqlite3_busy_timeout(h, 5000);
        benchdata::Trace::get().watch(h);
        // The commits sync as the program's do (the rollback journal, synced
        // to its removal), so that the twin pays the same disk waits.
        exec(h, "PRAGMA synchronous = EXTRA");
        prepare(&header, "INSERT INTO fact (total, paye, rest, fact_type, amil_id, date, time, rimis, tax, byn, "
                         "userid, returner) VALUES (?, ?, 0, 5, ?, ?, ?, 0, 0, '', 1, 0)");
        prepare(&stock, "UPDATE products2 SET product_quantity = product_quantity - ? WHERE product_id = ?");
        prepare(&line, "INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
                       "product_quantity, product_tax, rimis) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)");
        // Keeps one row per client and product: a first sale inserts it, a later one overwrites
        // date, time and price. The conflict clause needs a unique index on that pair.
        prepare(&price, "INSERT INTO latamilprix (amil_id, prd_id, date, time, prix) VALUES (?, ?, ?, ?, ?) "
                        "ON CONFLICT(amil_id, prd_id) DO UPDATE SET date = excluded.date, time = excluded.time, "
                        "prix = excluded.prix");
        prepare(&level, "UPDATE amil SET lastprix = 1 WHERE amil_num = ?");
        // Changes only the row with id 1, so the cash-box row has to be there already; with no
        // such row the update touches nothing and reports no error.
        prepare(&box, "UPDATE money SET total = total + ? WHERE total_id = 1");
        prepare(&journal, "INSERT INTO editboxmoney (amount, date, time, type, couse, typename, tablee_id) "
                          "VALUES (?, ?, ?, 1, '', 'fact', ?)");
        prepare(&client, "SELECT rasif, amil_sqf FROM amil WHERE amil_num = ?");
        prepare(&owed, "SELECT rest FROM fact WHERE amil_id = ? AND rest > 0 AND state = 0");
        prepare(&seller, "SELECT EXISTS (SELECT 1 FROM artists WHERE id = 1), EXISTS (SELECT 1 FROM artists)");
        // The five placeholders are written out, so a change to linesPerSale needs a change here
        // too.
        prepare(&products, "SELECT product_id FROM products2 WHERE product_id IN (?, ?, ?, ?, ?)");
    }
    ~RawStatements()
    {
        // Statements go before the connection they belong to; finalizing a null one does nothing.
        for (sqlite3_stmt* s : {header, stock, line, price, level, box, journal, client, owed, seller, products})
            sqlite3_finalize(s);
        sqlite3_close_v2(h);
    }
    void prepare(sqlite3_stmt** st, const char* sql) { sqlite3_prepare_v2(h, sql, -1, st, nullptr); }
    // For writes that return no rows, where one step does all the work. The reset is needed before
    // new values can be bound; the reads go through benchdata::drain instead.
    static void run(sqlite3_stmt* st)
    {
        sqlite3_step(st);
        sqlite3_reset(st);
    }
};

// Posts one sale in a single transaction: the checks first, then the header, the lines with their
// stock and last prices, and finally the client, the cash box and its journal.
void postRaw(RawStatements& raw, const Sale& sale)
{
    // Static because SQLITE_STATIC makes SQLite keep only the pointer, and the bytes must outlive
    // the bindings.
    static const QByteArray date("2024-05-01"), time("10:15:00");
    // Takes the write lock before the reads, so no other connection can change what they saw
    // before the writes follow.
    exec(raw.h, "BEGIN IMMEDIATE");
    sqlite3_bind_int64(raw.client, 1, sale.client);
    benchdata::drain(raw.client);
    sqlite3_bind_int64(raw.owed, 1, sale.client);
    benchdata::drain(raw.owed);
    benchdata::drain(raw.seller);
    // Parameters count from 1, hence l + 1. The cart must hold exactly linesPerSale lines.
    for (int l = 0; l < linesPerSale; ++l)
        sqlite3_bind_int64(raw.products, l + 1, sale.lines.at(l).productId());
    benchdata::drain(raw.products);
    sqlite3_bind_double(raw.header, 1, sale.total);
    sqlite3_bind_double(raw.header, 2, sale.total);
    sqlite3_bind_int64(raw.header, 3, sale.client);
    sqlite3_bind_text(raw.header, 4, date.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(raw.header, 5, time.constData(), -1, SQLITE_STATIC);
    RawStatements::run(raw.header);
    // Taken straight after the header insert, since the line inserts below would replace it. The
    // lines and the journal row both refer to this id.
    const qint64 id = sqlite3_last_insert_rowid(raw.h);
    for (const CartLine& l : sale.lines) {
        sqlite3_bind_double(raw.stock, 1, l.quantity);
        sqlite3_bind_int64(raw.stock, 2, l.productId());
        RawStatements::run(raw.stock);
        const QByteArray name = l.productName().toUtf8();
        sqlite3_bind_int64(raw.line, 1, id);
        sqlite3_bind_int64(raw.line, 2, id);
        sqlite3_bind_int64(raw.line, 3, l.productId());
        sqlite3_bind_text(raw.line, 4, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(raw.line, 5, l.ppp);
        // The line's total, not the unit price: 3 pieces at 4 give 12.
        sqlite3_bind_double(raw.line, 6, l.ppp * l.quantity);
        sqlite3_bind_double(raw.line, 7, l.quantity);
        RawStatements::run(raw.line);
        sqlite3_bind_int64(raw.price, 1, sale.client);
        sqlite3_bind_int64(raw.price, 2, l.productId());
        sqlite3_bind_text(raw.price, 3, date.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(raw.price, 4, time.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_double(raw.price, 5, l.ppp);
        RawStatements::run(raw.price);
    }
    sqlite3_bind_int64(raw.level, 1, sale.client);
    RawStatements::run(raw.level);
    // The box rises once by the whole sale, and the journal row below records the same amount.
    sqlite3_bind_double(raw.box, 1, sale.total);
    RawStatements::run(raw.box);
    sqlite3_bind_double(raw.journal, 1, sale.total);
    sqlite3_bind_text(raw.journal, 2, date.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(raw.journal, 3, time.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_int64(raw.journal, 4, id);
    RawStatements::run(raw.journal);
    exec(raw.h, "COMMIT");
}

void cashSale_raw(benchmark::State& state)
{
    carts();
    // The constructor opens the copy and prepares everything before timing starts.
    RawStatements raw(benchdata::freshCopy(dataFile()));
    measure(state, "raw", [&](const Sale& sale) { postRaw(raw, sale); });
}

// The program and its twin in turns, 50 sales each, on a copy each: the
// disk's pace, which drifts by tens of percent over a run of the two
// apart, then weighs on both alike.
void cashSale_inTurns(benchmark::State& state)
{
    carts();
    // Separate counters let each side walk the carts from the first one, so both post the same
    // sales in the same order.
    int ours = 0, twin = 0;
    benchturns::postingsInTurns<RawStatements>(
        state, dataFile(), 50,
        [&](SqlDb& db) {
            postOurs(db, carts()[ours++ % salesPosted]);
            return true;
        },
        [&](RawStatements& raw) {
            postRaw(raw, carts()[twin++ % salesPosted]);
            return true;
        });
}

} // namespace

// The fixed count stops the library from choosing its own, so each cart is posted once per
// repetition and both files grow by the same number of sales.
BENCHMARK(cashSale_ours)->Name("cash_sale_of_5_lines/ours")->Iterations(salesPosted)->Unit(benchmark::kMillisecond);
BENCHMARK(cashSale_raw)->Name("cash_sale_of_5_lines/raw")->Iterations(salesPosted)->Unit(benchmark::kMillisecond);
BENCHMARK(cashSale_inTurns)
    ->Name("cash_sale_of_5_lines/in_turns")
    ->Iterations(2 * salesPosted)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must come before the medians, as the benchmarks fill the map they are taken from.
    const int code = runWithRatios(argc, argv);
    // The medians over every sale of every repetition.
    std::map<std::string, double> m;
    for (const auto& [side, times] : saleTimes())
        m[side] = median(times);
    // A run limited to one side leaves the other's key out, and then no line is printed; the last
    // test avoids dividing by zero. Medians of 3 ms and 1.5 ms would print 2.00x.
    if (m.count("ours") && m.count("raw") && m.at("raw") > 0)
        std::printf("median per sale: ours %.3f ms, raw %.3f ms, %.2fx of raw\n", m.at("ours"), m.at("raw"),
                    m.at("ours") / m.at("raw"));
    return code;
}
