// Posting purchases on a file with years of them (100,000 products, 20,000
// past purchase invoices of 25 lines, 200 suppliers) against raw SQLite
// writing the same rows with prepared statements in one transaction per
// purchase: a new cash purchase of 20 lines, and a cash invoice of 100
// lines posted again over itself. The median time per posting is reported
// beside the mean.
#include "benchdata.h"
#include "benchreport.h"
#include "benchturns.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/purchases/basketline.h"
#include "domain/purchases/posting.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// The ids drawn further down run from 1 to these counts, so fill() has to insert as many rows as
// they say. The past invoices come to 20,000 * 25 = 500,000 lines.
constexpr int productCount = 100000;
constexpr int supplierCount = 200;
constexpr int pastInvoices = 20000;
constexpr int pastLinesPerInvoice = 25;
constexpr int newLines = 20;
constexpr int repostLines = 100;
// These serve both as the number of baskets and as the fixed number of iterations. While the two
// agree, a run posts each basket once; with more iterations measure() starts again from the first
// basket.
constexpr int purchasesPosted = 300;
constexpr int repostsPosted = 100;

using benchdata::exec;

void step(sqlite3_stmt* st)
{
    // One step completes a statement that returns no rows. The reset rewinds it for the next
    // binding but keeps the values already bound, so a caller must bind again whatever changes.
    sqlite3_step(st);
    sqlite3_reset(st);
}

// Fills the file with raw statements: a setup, not what is measured.
void fill(const QString& path)
{
    sqlite3* h = nullptr;
    // Opened without the create flag: the file and its tables have to be there before fill() runs.
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    // A single transaction spans all 620,200 inserts: the products, the suppliers, the invoice
    // headers and their lines. Without it SQLite would commit after each row.
    exec(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO products2 (product_name, product_price, product_price2, product_price3, "
                       "product_brc, price_cost, product_quantity, price_unit) VALUES (?, ?, ?, ?, ?, ?, 1000, ' ')",
                       -1, &st, nullptr);
    // Names, prices and barcodes follow from the number alone. Product 100 gets 2 + 100 % 97 = 5
    // for its three prices and 1 + 100 % 89 = 12 for its cost. The remainders keep the values in a
    // small range while neighbouring products still differ.
    for (int i = 1; i <= productCount; ++i) {
        const QByteArray name = QStringLiteral("منتج %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
        for (int c = 2; c <= 4; ++c)
            sqlite3_bind_double(st, c, 2.0 + i % 97);
        sqlite3_bind_int64(st, 5, 6100000000000LL + i);
        sqlite3_bind_double(st, 6, 1.0 + i % 89);
        step(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "INSERT INTO resc (resc_name, rasrec, resdmm) VALUES (?, 0, 0)", -1, &st, nullptr);
    for (int i = 1; i <= supplierCount; ++i) {
        const QByteArray name = QStringLiteral("مورد %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
        step(st);
    }
    sqlite3_finalize(st);
    sqlite3_stmt* head = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO factb (fact_type, total, paye, rest, rimis, tax, moard_id, byn, date, time) "
                       "VALUES (?, 250, ?, ?, 0, 0, ?, '', '2022-06-01', '12:00:00')",
                       -1, &head, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, "
                       "product_quantity) VALUES (?, ?, ?, 'x', 10, 10, 1)",
                       -1, &st, nullptr);
    // The fixed seed gives the same past invoices on each build of the file. Adding or moving a
    // draw below would change the suppliers and products that follow it.
    std::mt19937 rng(7);
    for (int f = 1; f <= pastInvoices; ++f) {
        // Invoices 4, 8, 12 and so on are of type 4, with 100 paid and 150 left; the others are of
        // type 5 and paid in full. Either way paid and rest add up to the 250 in the header, which
        // is also 25 lines at 10.
        const bool term = f % 4 == 0;
        sqlite3_bind_int(head, 1, term ? 4 : 5);
        sqlite3_bind_double(head, 2, term ? 100 : 250);
        sqlite3_bind_double(head, 3, term ? 150 : 0);
        sqlite3_bind_int64(head, 4, 1 + rng() % supplierCount);
        step(head);
        for (int l = 0; l < pastLinesPerInvoice; ++l) {
            // The lines use the loop counter as the invoice number instead of reading back the
            // header's id. That holds only while the table starts empty and numbers its rows from
            // 1.
            sqlite3_bind_int64(st, 1, f);
            sqlite3_bind_int64(st, 2, f);
            sqlite3_bind_int64(st, 3, 1 + rng() % productCount);
            step(st);
        }
    }
    sqlite3_finalize(head);
    sqlite3_finalize(st);
    exec(h, "COMMIT");
    sqlite3_close_v2(h);
}

QString dataFile()
{
    // Filled on the first call and then shared. The benchmarks that write post into copies of this
    // file, so that each starts from the same contents.
    static const QString path = benchdata::shopFile(&fill);
    return path;
}

// What both sides post. The total is kept for the raw side, which writes it as it stands; the
// program's side has its total worked out from the lines in inputOf().
struct Basket {
    QList<purchases::BasketLine> lines;
    qint64 supplier = 0;
    double total = 0;
};

// `count` baskets of `size` lines of random products, as the screen holds them.
QList<Basket> baskets(int count, int size, unsigned seed)
{
    // The path is bound before the handle is made, because the handle itself is given none. It
    // stays bound after the return, so a caller that wants another file has to bind it after the
    // baskets exist.
    SqlDb::bindPath(dataFile());
    SqlDb db;
    std::mt19937 rng(seed);
    QList<Basket> out;
    for (int b = 0; b < count; ++b) {
        Basket basket;
        basket.supplier = 1 + rng() % supplierCount;
        for (int l = 0; l < size; ++l) {
            // The product rows are read here, ahead of the timed loops, so neither side pays for
            // loading them. first() needs a row, which holds as long as the ids 1 to productCount
            // all exist.
            purchases::BasketLine line = purchases::BasketLine::fromProduct(
                db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {qint64(1 + rng() % productCount)})
                    .value()
                    .first());
            // Quantities go 1, 2, 3, 4 and start over, so a basket of 20 lines holds 50 units and
            // one of 100 lines holds 250. The total is summed after the quantity is set, from the
            // line's own values.
            line.setQuantity(1 + l % 4);
            basket.total += line.cost() * line.quantity();
            basket.lines.append(line);
        }
        out.append(basket);
    }
    return out;
}

const QList<Basket>& newBaskets()
{
    // The seed differs from that of the re-posted baskets, so the two sets are separate draws.
    // Being static, the list is the same object for the program's side, the raw side and the run
    // in turns.
    static const QList<Basket> all = baskets(purchasesPosted, newLines, 11);
    return all;
}

const QList<Basket>& repostBaskets()
{
    static const QList<Basket> all = baskets(repostsPosted, repostLines, 13);
    return all;
}

double median(std::vector<double> v)
{
    // Sorts its own copy, so the caller's times keep their order. For an even count it takes the
    // upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0, which main() then
    // keeps out of the division.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Every posting's time, of every repetition, by side.
std::map<std::string, std::vector<double>>& postingTimes()
{
    // Keyed by the name given to measure(), such as "new ours". It outlives the benchmark
    // functions, so main() can read it once they have all run.
    static std::map<std::string, std::vector<double>> m;
    return m;
}

// Runs `post` once per iteration and times it with its own clock, because the library reports a
// mean and the median needs the single times. `all` must not be empty, as its size is the divisor
// that picks the basket.
template <typename Post>
void measure(benchmark::State& state, const std::string& name, const QList<Basket>& all, Post&& post)
{
    std::vector<double> times;
    int i = 0;
    for (auto _ : state) {
        // The first posting's statements, with POS_BENCH_TRACE set.
        if (i == 0)
            benchdata::Trace::get().start(name.c_str());
        const auto start = std::chrono::steady_clock::now();
        // The index moves on within this call, so after the first posting it is 1. That is why the
        // trace starts at 0 above and ends at 1 below, around the same posting.
        post(all[i++ % all.size()]);
        if (i == 1)
            benchdata::Trace::get().end();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = median(times);
    // The counter above covers this run alone. The times are appended here, so repetitions under
    // the same name add up instead of replacing each other.
    auto& kept = postingTimes()[name];
    kept.insert(kept.end(), times.begin(), times.end());
}

purchases::PurchaseInput inputOf(const Basket& basket, qint64 edited)
{
    // An `edited` of 0 posts a new purchase; otherwise it is the id of the invoice to post over.
    // The amount paid is the basket's whole total, which corresponds to the raw side's equal total
    // and paye with a rest of 0. Date and time are the constants the raw statements use.
    purchases::PurchaseInput in;
    in.lines = basket.lines;
    in.payType = purchases::codes::PayType::Cash;
    in.paid = purchases::basketTotal(2, basket.lines);
    in.pickedSupplierId = basket.supplier;
    in.supplierName = QStringLiteral("مورد");
    in.cashBoxOn = true;
    in.date = QStringLiteral("2024-05-01");
    in.time = QStringLiteral("10:15:00");
    in.editedId = edited;
    return in;
}

// The invoice the re-posts post over, posted on `file` before the timed
// part; the connections are closed after it.
qint64 repostedInvoice(const QString& file)
{
    SqlDb::bindPath(file);
    SqlDb db;
    // Posts the first basket as a new purchase through the program, for the raw side as well, so
    // both re-post over an invoice written the same way. The number it was saved under is what
    // they pass on.
    const qint64 id = purchases::savePurchase(db, inputOf(repostBaskets().first(), 0)).value().savedNumber;
    SqlDb::closeAll();
    return id;
}

void newPurchase_ours(benchmark::State& state)
{
    // Called before the copy is bound: the first call binds the shared file to read its products,
    // and if it came later it would switch the path away from the copy.
    newBaskets();
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    benchdata::Trace::get();
    benchdata::openBeforeTiming(db);
    measure(state, "new ours", newBaskets(),
            [&](const Basket& b) { purchases::savePurchase(db, inputOf(b, 0)).value(); });
}

void repost_ours(benchmark::State& state)
{
    // The baskets come first for the same reason as in the new purchases: building them binds the
    // shared file. repostedInvoice() then binds the copy and closes its connections, so the path
    // is bound once more before the timed handle opens.
    repostBaskets();
    const QString file = benchdata::freshCopy(dataFile());
    const qint64 id = repostedInvoice(file);
    SqlDb::bindPath(file);
    SqlDb db;
    benchdata::Trace::get();
    benchdata::openBeforeTiming(db);
    measure(state, "repost ours", repostBaskets(),
            [&](const Basket& b) { purchases::savePurchase(db, inputOf(b, id)).value(); });
}

// Owns one connection and the statements prepared on it, and releases them in its destructor. It
// is to be passed by reference, since a copy would finalize the same statements a second time.
struct RawStatements {
    sqlite3* h = nullptr;
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* rewrite = nullptr;
    sqlite3_stmt* stock = nullptr;
    sqlite3_stmt* prices = nullptr;
    sqlite3_stmt* rename = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_stmt* oldLines = nullptr;
    sqlite3_stmt* dropLines = nullptr;
    sqlite3_stmt* dropJournal = nullptr;
    sqlite3_stmt* box = nullptr;
    sqlite3_stmt* journal = nullptr;
    sqlite3_stmt* supplier = nullptr;
    sqlite3_stmt* present = nullptr;

    explicit RawStatements(const QString& file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Waits up to five seconds for a lock held by another connection instead of failing at
        // once with SQLITE_BUSY.
        sqlite3_busy_timeout(h, 5000);
        benchdata::Trace::get().watch(h);
        // The commits sync as the program's do (the rollback journal, synced
        // to its removal), so that the twin pays the same disk waits.
        exec(h, "PRAGMA synchronous = EXTRA");
        // Type 5 and a rest of 0 stand in the text, as all these purchases are cash. The five
        // values left to bind are total, paid, supplier, date and time, in that order.
        prepare(&header, "INSERT INTO factb (total, paye, rest, fact_type, moard_id, date, time, rimis, tax, byn) "
                         "VALUES (?, ?, 0, 5, ?, ?, ?, 0, 0, '')");
        // Changes the header in place, so the invoice keeps its number, and only where its state
        // is 0. Date and time are left as they were.
        prepare(&rewrite, "UPDATE factb SET total = ?, paye = ?, rest = 0, fact_type = 5, moard_id = ? "
                          "WHERE factb_id = ? AND state = 0");
        // The amount is signed: a posting adds the line's quantity, and a re-post first binds the
        // old quantity as a negative.
        prepare(&stock, "UPDATE products2 SET product_quantity = product_quantity + ? WHERE product_id = ?");
        prepare(&prices, "UPDATE products2 SET price_cost = ?, product_price = ?, product_price2 = ?, "
                         "product_price3 = ? WHERE product_id = ?");
        // The name only where it differs, as the program writes it: a name
        // written again fires the search index's and the names counter's
        // triggers for nothing.
        prepare(&rename, "UPDATE products2 SET product_name = ? WHERE product_id = ? AND product_name IS NOT ?");
        prepare(&line, "INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, cost_total, "
                       "product_quantity) VALUES (?, ?, ?, ?, ?, ?, ?)");
        prepare(&oldLines, "SELECT product_id, product_quantity FROM buyprod WHERE factb_id = ?");
        prepare(&dropLines, "DELETE FROM buyprod WHERE factb_id = ?");
        // The id alone doesn't identify a journal row, so the type name is matched with it; the
        // insert below writes the same 'factb'.
        prepare(&dropJournal, "DELETE FROM editboxmoney WHERE typename = 'factb' AND tablee_id = ?");
        prepare(&box, "UPDATE money SET total = total + ? WHERE total_id = 1");
        prepare(&journal, "INSERT INTO editboxmoney (amount, date, time, type, couse, typename, tablee_id) "
                          "VALUES (?, '2024-05-01', '10:15:00', 2, '', 'factb', ?)");
        // The reads any sound purchase makes inside its transaction: the
        // supplier still there, with its balance, and each product still
        // there, its name the rename compares.
        prepare(&supplier, "SELECT rasrec FROM resc WHERE resc_num = ?");
        prepare(&present, "SELECT product_name FROM products2 WHERE product_id = ?");
    }
    ~RawStatements()
    {
        // Statements first, then the connection: sqlite3_close_v2 keeps a connection alive while
        // it still has statements. Finalizing a null pointer does nothing, so one that was not
        // prepared does no harm here.
        for (sqlite3_stmt* s :
             {header, rewrite, stock, prices, rename, line, oldLines, dropLines, dropJournal, box, journal, supplier,
              present})
            sqlite3_finalize(s);
        sqlite3_close_v2(h);
    }
    void prepare(sqlite3_stmt** st, const char* sql) { sqlite3_prepare_v2(h, sql, -1, st, nullptr); }

    // Whether the row `st` finds for `id` is there.
    static bool found(sqlite3_stmt* st, qint64 id)
    {
        sqlite3_bind_int64(st, 1, id);
        // The answer is kept before the reset, which ends the read and makes the statement ready
        // for the next id.
        const bool there = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_reset(st);
        return there;
    }

    // The supplier and every product of the basket read; false, and
    // nothing written, when one is gone.
    bool stillThere(const Basket& b)
    {
        // Has to run inside the caller's BEGIN IMMEDIATE. With the write lock held no other
        // connection can delete a supplier or product between this check and the writes that rely
        // on it.
        if (!found(supplier, b.supplier))
            return false;
        for (const purchases::BasketLine& l : b.lines) {
            if (!found(present, l.productId()))
                return false;
        }
        return true;
    }

    // The part that a new purchase and a re-post share: four statements per line, then the cash
    // box and the journal once for the whole basket. The caller must have a transaction open,
    // otherwise each step would commit by itself and a stop halfway would leave part of a purchase
    // behind.
    void writeLines(qint64 id, const Basket& b)
    {
        for (const purchases::BasketLine& l : b.lines) {
            const QByteArray name = l.productName().toUtf8();
            sqlite3_bind_double(stock, 1, l.quantity());
            sqlite3_bind_int64(stock, 2, l.productId());
            step(stock);
            sqlite3_bind_double(prices, 1, l.cost());
            // Price levels 1 to 3 go to parameters 2 to 4, because the cost has taken the first
            // and the product id comes fifth.
            for (int level = 1; level <= 3; ++level)
                sqlite3_bind_double(prices, 1 + level, l.price(level));
            sqlite3_bind_int64(prices, 5, l.productId());
            step(prices);
            // The name is bound twice, once as the new value and once for the comparison. IS NOT
            // counts a null name as different, where <> would give null and skip the row.
            sqlite3_bind_text(rename, 1, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(rename, 2, l.productId());
            sqlite3_bind_text(rename, 3, name.constData(), -1, SQLITE_TRANSIENT);
            step(rename);
            sqlite3_bind_int64(line, 1, id);
            sqlite3_bind_int64(line, 2, id);
            sqlite3_bind_int64(line, 3, l.productId());
            sqlite3_bind_text(line, 4, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(line, 5, l.cost());
            // The line's total is cost times quantity, the same product that baskets() adds up: 3
            // units at 12 give 36.
            sqlite3_bind_double(line, 6, l.cost() * l.quantity());
            sqlite3_bind_double(line, 7, l.quantity());
            step(line);
        }
        // The box gets the total with a minus sign, the journal without one. A purchase of 250
        // lowers the box by 250 and is recorded as an amount of 250.
        sqlite3_bind_double(box, 1, -b.total);
        step(box);
        sqlite3_bind_double(journal, 1, b.total);
        sqlite3_bind_int64(journal, 2, id);
        step(journal);
    }
};

// Kept at file scope because they are bound with SQLITE_STATIC: SQLite holds on to the pointer
// instead of copying, so the bytes must outlive the statements' use of them.
const QByteArray rawDate("2024-05-01"), rawTime("10:15:00");

bool postNewRaw(RawStatements& raw, const Basket& b)
{
    // IMMEDIATE takes the write lock at the start. A plain BEGIN would begin as a reader here and
    // could fail to get the lock at the first write.
    exec(raw.h, "BEGIN IMMEDIATE");
    if (!raw.stillThere(b)) {
        exec(raw.h, "ROLLBACK");
        return false;
    }
    sqlite3_bind_double(raw.header, 1, b.total);
    sqlite3_bind_double(raw.header, 2, b.total);
    sqlite3_bind_int64(raw.header, 3, b.supplier);
    sqlite3_bind_text(raw.header, 4, rawDate.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(raw.header, 5, rawTime.constData(), -1, SQLITE_STATIC);
    step(raw.header);
    // The invoice's id is read as the argument, before writeLines() inserts anything: the first
    // line's insert would replace it with that line's own rowid.
    raw.writeLines(sqlite3_last_insert_rowid(raw.h), b);
    exec(raw.h, "COMMIT");
    return true;
}

void newPurchase_raw(benchmark::State& state)
{
    newBaskets();
    RawStatements raw(benchdata::freshCopy(dataFile()));
    measure(state, "new raw", newBaskets(), [&](const Basket& b) {
        // A refused basket is rolled back with nothing written, and its short time would count as
        // a posting, so the run ends instead.
        if (!postNewRaw(raw, b))
            std::abort();
    });
}

// The program and its twin in turns, 20 purchases each, on a copy each:
// the disk's drift over the run then weighs on both alike.
void newPurchase_inTurns(benchmark::State& state)
{
    const QList<Basket>& all = newBaskets();
    // Each side has its own counter, so both go through the same baskets in the same order: the
    // first posting of either takes basket 0, the second basket 1.
    int ours = 0, twin = 0;
    benchturns::postingsInTurns<RawStatements>(
        state, dataFile(), 20,
        [&](SqlDb& db) { return purchases::savePurchase(db, inputOf(all[ours++ % all.size()], 0)).ok(); },
        [&](RawStatements& raw) { return postNewRaw(raw, all[twin++ % all.size()]); });
}

void repost_raw(benchmark::State& state)
{
    repostBaskets();
    const QString file = benchdata::freshCopy(dataFile());
    // Posted on this copy before the raw connection opens. The helper closes the program's
    // connections, so none of them holds a lock on the file during the raw postings.
    const qint64 id = repostedInvoice(file);
    RawStatements raw(file);
    measure(state, "repost raw", repostBaskets(), [&](const Basket& b) {
        exec(raw.h, "BEGIN IMMEDIATE");
        if (!raw.stillThere(b))
            std::abort();
        // The old lines' stock back, the old cash back, then the new posting.
        sqlite3_bind_int64(raw.oldLines, 1, id);
        // Reads buyprod while updating products2, so the updates don't disturb the rows being
        // walked. A line of 3 units is bound as -3 and takes a stock of 1003 back to 1000. This
        // has to happen while the old lines still exist.
        while (sqlite3_step(raw.oldLines) == SQLITE_ROW) {
            sqlite3_bind_double(raw.stock, 1, -sqlite3_column_double(raw.oldLines, 1));
            sqlite3_bind_int64(raw.stock, 2, sqlite3_column_int64(raw.oldLines, 0));
            step(raw.stock);
        }
        sqlite3_reset(raw.oldLines);
        // Before writeLines(), which adds the new journal row under the same id; run afterwards,
        // this would delete that row as well.
        sqlite3_bind_int64(raw.dropJournal, 1, id);
        step(raw.dropJournal);
        sqlite3_bind_double(raw.box, 1, b.total);
        step(raw.box);
        // Comes between the two uses of the lines: after the loop above has read the old ones, and
        // before the new ones are written under the same invoice number.
        sqlite3_bind_int64(raw.dropLines, 1, id);
        step(raw.dropLines);
        sqlite3_bind_double(raw.rewrite, 1, b.total);
        sqlite3_bind_double(raw.rewrite, 2, b.total);
        sqlite3_bind_int64(raw.rewrite, 3, b.supplier);
        sqlite3_bind_int64(raw.rewrite, 4, id);
        step(raw.rewrite);
        raw.writeLines(id, b);
        exec(raw.h, "COMMIT");
    });
}

} // namespace

// With a fixed count the library doesn't search for a suitable number of iterations by running the
// function again. Both sides then add the same number of purchases to their copies.
BENCHMARK(newPurchase_ours)->Name("cash_purchase_of_20_lines/ours")->Iterations(purchasesPosted)->Unit(benchmark::kMillisecond);
BENCHMARK(newPurchase_raw)->Name("cash_purchase_of_20_lines/raw")->Iterations(purchasesPosted)->Unit(benchmark::kMillisecond);
// Twice the count of the one-sided runs, as the two sides share the iterations. It doesn't go
// through measure(), so it has no part in the medians printed at the end.
BENCHMARK(newPurchase_inTurns)
    ->Name("cash_purchase_of_20_lines/in_turns")
    ->Iterations(2 * purchasesPosted)
    ->Unit(benchmark::kMillisecond);
// The invoice is posted over 100 times, with a different basket from one time to the next. The
// first is the very basket that repostedInvoice() has saved.
BENCHMARK(repost_ours)->Name("repost_of_100_lines/ours")->Iterations(repostsPosted)->Unit(benchmark::kMillisecond);
BENCHMARK(repost_raw)->Name("repost_of_100_lines/raw")->Iterations(repostsPosted)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int code = runWithRatios(argc, argv);
    // The medians over every posting of every repetition.
    std::map<std::string, double> m;
    // The times exist only after runWithRatios() has returned, so the medians are worked out here.
    for (const auto& [side, times] : postingTimes())
        m[side] = median(times);
    for (const char* kind : {"new", "repost"}) {
        // These keys must match the names given to measure() letter for letter. A pair is printed
        // only if both sides have run, which a filter on the command line can prevent, and if the
        // raw median can be divided by. Medians of 6 ms and 4 ms print as 1.50x of raw.
        const std::string ours = std::string(kind) + " ours", raw = std::string(kind) + " raw";
        if (m.count(ours) && m.count(raw) && m.at(raw) > 0)
            std::printf("median per %s posting: ours %.3f ms, raw %.3f ms, %.2fx of raw\n", kind, m.at(ours),
                        m.at(raw), m.at(ours) / m.at(raw));
    }
    return code;
}
