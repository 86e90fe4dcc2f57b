// The voucher list and the cash movement document on a shop-sized file:
// 50,000 client vouchers with 100,000 payment rows. The list loads in two
// statements read by column into its rows (target under 300 ms); each keystroke of the search filters and
// pages the loaded vouchers in memory (under 20 ms); the cash movement
// document of 50,000 rows is written in under 5 s, its time per page the
// same for 5,000 rows as for 50,000. Each has a twin through the SQLite C
// API or the plain report frame, and the run ends with the ratios.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "documents/cashbox/boxpdfs.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/renderer.h"
#include "domain/vouchers/vouchers.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// These counts feed both the seeding and the row check in load_ours, so a change here moves both.
// 50,000 vouchers over 5,000 clients gives ten vouchers to a client.
constexpr int clientCount = 5000;
constexpr int voucherCount = 50000;
constexpr int paymentsPerVoucher = 2;

// The file is built on the first call and its path kept in a static, so later benchmarks in the
// same run reuse the same data. The first benchmark to ask pays for the seeding, which is why
// callers ask before their timed loop.
QString dataFile()
{
    static const QString path = [] {
        const QString p = benchdata::dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        // All 155,000 inserts share one transaction, which spares SQLite a commit for each row.
        // The value() on each result stops the seeding from passing over a failed insert.
        db.transaction([&](Tx& tx) {
              for (int i = 1; i <= clientCount; ++i) {
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO amil (amil_num, amil_name, rasif) VALUES (?, ?, 0)"),
                               {i, QStringLiteral("عميل %1 Client").arg(i)})
                      .value();
              }
              for (int i = 1; i <= voucherCount; ++i) {
                  // The client number is 1 + i % 5000, which stays within the seeded 1 to 5000:
                  // voucher 4999 gets client 5000 and voucher 5000 gets client 1. The type
                  // alternates between 2 for odd and 1 for even vouchers.
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, date, fid, byn, "
                                              "time, amil_id) VALUES (?, ?, 3, 120, '2024-03-02', 0, 'opening', "
                                              "'10:00:00', ?)"),
                               {i, 1 + i % 2, 1 + i % clientCount})
                      .value();
                  // The number i * 2 + k never repeats: voucher 1 gets 2 and 3, voucher 2 gets 4
                  // and 5.
                  for (int k = 0; k < paymentsPerVoucher; ++k) {
                      tx.db()
                          .execute(QStringLiteral("INSERT INTO tasdidfact (fact_id, date, time, amount, sandid, byn) "
                                                  "VALUES (?, '2024-03-02', '10:00:00', 50, ?, 'opening')"),
                                   {i * paymentsPerVoucher + k, i})
                          .value();
                  }
              }
          })
            .value();
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

// The raw twin's handle on the same file, with its statements.
struct Raw {
    // Declared before the statement because members are initialised in declaration order and the
    // constructor prepares through this handle. The destructor body finalizes the statement while
    // the handle still exists.
    benchdata::RawHandle handle{dataFile()};
    sqlite3_stmt* st;
    explicit Raw(const char* sql) : st(handle.prepare(sql)) {}
    ~Raw() { sqlite3_finalize(st); }
    // A null text, the default, leaves the parameters unbound, for statements that have none; an
    // empty but non-null text is still bound. SQLITE_TRANSIENT makes SQLite take its own copy, so
    // the caller may pass a temporary.
    qint64 run(const QByteArray& text = {})
    {
        if (!text.isNull())
            sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return benchdata::drain(st);
    }
};

void load_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        auto rows = cashbox::getallsandsAdvanced(db);
        // Comparing the count as well keeps a short list from being timed as a full load. value()
        // is reached only once the result is known to be good.
        if (!rows || rows.value().size() != voucherCount) {
            state.SkipWithError("the list did not load");
            // SkipWithError does not leave a range-for loop by itself, so the return is needed.
            return;
        }
        benchmark::DoNotOptimize(rows.value().size());
    }
}
BENCHMARK(load_ours)->Name("voucherLoad/ours")->Unit(benchmark::kMillisecond);

void load_raw(benchmark::State& state)
{
    // Both statements are prepared once, outside the timed loop, so an iteration measures running
    // them and reading their rows. The LEFT JOIN keeps a voucher whose client is not found.
    Raw vouchers("SELECT v.sand_id, v.sand_type, v.date, v.time, v.mlgh, v.amil_id, v.byn, a.amil_num, a.amil_name, "
                 "a.amil_address, a.amil_number FROM sandam v LEFT JOIN amil a ON a.amil_num = v.amil_id "
                 "ORDER BY v.sand_id DESC");
    Raw payments("SELECT sandid, id, fact_id, amount, date, time, byn FROM tasdidfact "
                 "WHERE sandid IN (SELECT sand_id FROM sandam) ORDER BY sandid, date DESC");
    for (auto _ : state) {
        benchmark::DoNotOptimize(vouchers.run());
        benchmark::DoNotOptimize(payments.run());
    }
}
BENCHMARK(load_raw)->Name("voucherLoad/raw")->Unit(benchmark::kMillisecond);

const QStringList& typed()
{
    // Digits can match voucher numbers or the number inside a client name. In the raw search "c"
    // and "cl" match every seeded name, since LIKE ignores ASCII case, while "client 4" matches
    // none because the seeded names put the number before "Client".
    static const QStringList texts{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123"),
                                   QStringLiteral("c"), QStringLiteral("cl"), QStringLiteral("client 4")};
    return texts;
}

void perKeystroke(benchmark::State& state)
{
    // The inverted rate gives seconds / (iterations * 6 * 0.001), which is milliseconds per text.
    // An iteration of 12 ms over the six texts shows as 0.012 / 0.006 = 2.
    state.counters["ms_per_keystroke"] = benchmark::Counter(
        double(typed().size()) * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void filter_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    // Loaded once before the loop, so the time covers filtering and paging only.
    const cashbox::VoucherRows rows = cashbox::getallsandsAdvanced(db).value();
    for (auto _ : state) {
        for (const QString& text : typed()) {
            const QList<int> kept = cashbox::filterVouchers(rows, text);
            benchmark::DoNotOptimize(cashbox::voucherPage(kept, 0).size());
            benchmark::DoNotOptimize(cashbox::voucherPageCount(int(kept.size())));
        }
    }
    perKeystroke(state);
}
BENCHMARK(filter_ours)->Name("voucherFilter/ours")->Unit(benchmark::kMillisecond);

// The same search asked of the file at each keystroke.
void filter_raw(benchmark::State& state)
{
    // Both tests use ?1, so one bind serves them. The cast lets digits match anywhere in the
    // voucher number: "12" finds 12, 120 and 3127.
    Raw search("SELECT v.sand_id FROM sandam v LEFT JOIN amil a ON a.amil_num = v.amil_id "
               "WHERE a.amil_name LIKE ?1 OR CAST(v.sand_id AS TEXT) LIKE ?1 ORDER BY v.sand_id DESC");
    for (auto _ : state) {
        for (const QString& text : typed())
            benchmark::DoNotOptimize(search.run((QStringLiteral("%") + text + QStringLiteral("%")).toUtf8()));
    }
    perKeystroke(state);
}
BENCHMARK(filter_raw)->Name("voucherFilter/raw")->Unit(benchmark::kMillisecond);

Rows movements(int count)
{
    Rows rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        // Every third row is money out, the others money in, with zero on the opposite side. Row 1
        // has laho 12.5, row 3 has alih 21.75; row 40 is zero on both sides because 40 % 40 is 0.
        const bool in = i % 3 != 0;
        rows.append(Row::of({{"tid", qint64(i)},
                             {"date", QStringLiteral("2024-03-02")},
                             {"time", QStringLiteral("10:00:00")},
                             {"laho", in ? QVariant(12.5 * (i % 40)) : QVariant(qint64(0))},
                             {"alih", in ? QVariant(qint64(0)) : QVariant(7.25 * (i % 30))},
                             {"byn", QStringLiteral("وارد من مبيعات فاتورة ر %1").arg(i)},
                             {"name", QString()}}));
    }
    return rows;
}

void perPage(benchmark::State& state, int pages)
{
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = benchmark::Counter(
        double(pages) * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void cashMovement(benchmark::State& state)
{
    const Rows rows = movements(int(state.range(0)));
    const reports::DocumentHead head{QStringLiteral("2024-12-31"), QStringLiteral("10:00:00"), QStringLiteral("null"), QString(), 2,
                                     std::make_pair(QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"))};
    const doc::Document d = boxpdfs::cashMovementDocument(rows, head, {1, 2, 3, 4}, {QStringLiteral("دينار")},
                                                          {QStringLiteral("سنتيم")});
    // The pages are counted on a separate document before the loop, so this extra pagination stays
    // out of the measured time.
    const int pages = doc::paginate(d).valueOr({}).pages;
    for (auto _ : state) {
        // Built and written, as the report centre does for each report.
        auto written = doc::pdfBytes(boxpdfs::cashMovementDocument(rows, head, {1, 2, 3, 4}, {QStringLiteral("دينار")},
                                                                   {QStringLiteral("سنتيم")}));
        if (!written) {
            state.SkipWithError("document not written");
            return;
        }
        benchmark::DoNotOptimize(written.value().size());
    }
    perPage(state, pages);
}
// One iteration per size keeps the library from repeating a long document; the two sizes let
// ms_per_page be compared.
BENCHMARK(cashMovement)->Name("cashMovement/ours")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void plainMovement(benchmark::State& state)
{
    const Rows rows = movements(int(state.range(0)));
    reports::ReportSpec s;
    s.columns = {{QStringLiteral("ر , ح "), 15}, {QStringLiteral("التاريخ"), 30}, {QStringLiteral("  إيداع "), 50},
                 {QStringLiteral("سحب"), 50}, {QStringLiteral("البيان"), 195}};
    s.numbered = true;
    s.numberWidth = 10;
    // The five cells must follow the order of s.columns above. They are filled before the loop, so
    // only the layout and the writing are timed.
    for (const Row& r : rows)
        s.rows.push_back({r.text(QStringLiteral("tid")), r.text(QStringLiteral("date")), r.text(QStringLiteral("laho")),
                          r.text(QStringLiteral("alih")), r.text(QStringLiteral("byn"))});
    for (auto _ : state) {
        auto written = doc::pdfBytes(reports::reportA4(s));
        if (!written) {
            state.SkipWithError("document not written");
            return;
        }
        benchmark::DoNotOptimize(written.value().size());
    }
}
BENCHMARK(plainMovement)->Name("cashMovement/raw")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Created before the benchmarks and alive until they end, as Qt's font and widget classes need
    // an application object.
    QApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
