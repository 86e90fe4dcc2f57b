// The supplier balances and payments on a shop-sized file: 1,000 suppliers
// and 50,000 purchase invoices, of which one supplier (the last) owes 200
// open credit invoices, and 60 more owe 200 each for the payments. Three
// costs the user waits for:
// - the settlement screen of the supplier with 200 open invoices: its
//   table, its figure and what a pay-all can spread, read at each refresh
//   (target under 20 ms);
// - a keystroke in the opening balances' search, or a choice of its filter
//   (target under 20 ms);
// - one pay-all in cash over a supplier's 200 open invoices, written and
//   committed (target under 5 ms).
// The twins run the same statements through the SQLite C API.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "domain/suppliers/supplierinvoices.h"
#include "domain/suppliers/supplieroperation.h"
#include "domain/suppliers/supplierpayments.h"

#include <sqlite3.h>

namespace {

using benchdata::done;
using benchdata::rawSpread;

// The supplier numbers run from 1 to this count, and both the fill and the benchmarks rely on them
// being without gaps.
constexpr int supplierCount = 1000;
// Paid and open invoices together: the fill makes the open ones first and subtracts them from this
// count to get the rest.
constexpr int invoiceCount = 50000;
constexpr int openPerSupplier = 200;
constexpr int payingSuppliers = 60; // each side pays 1..30, on a copy of its own
// Also the fixed iteration count of the pay-all. Each iteration uses up one supplier, so it must
// not exceed payingSuppliers: the suppliers after those, apart from the last one, have no open
// invoices to pay.
constexpr int payments = 30;
constexpr qint64 shown = supplierCount; // the supplier of the settlement screen
// An exact binary fraction, so 200 invoices of 12.5 add up to exactly 2500 and a full payment
// leaves each rest at 0 with no rounding remainder.
constexpr double openRest = 12.5;

// Builds the file at the first call and returns the same path afterwards. The read benchmarks
// share it directly; the pay-all works on copies, so the counts the settlement checks stay true in
// whatever order the benchmarks run.
QString dataFile()
{
    static const QString path = benchdata::shopFile([](const QString& p) {
        benchdata::RawHandle raw(p);
        raw.exec("BEGIN");
        // The cash box row comes with the first start.
        const QByteArray suppliers =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO resc (resc_num, resc_name, resc_number, rasrec, resdmm) "
                           "SELECT i, (CASE i % 6 WHEN 0 THEN 'مؤسسة' WHEN 1 THEN 'شركة' WHEN 2 THEN 'مخازن' "
                           "WHEN 3 THEN 'Ets' WHEN 4 THEN 'SARL' ELSE 'توزيع' END) || ' ' || (CASE (i / 6) % 5 "
                           "WHEN 0 THEN 'النور' WHEN 1 THEN 'Alpha' WHEN 2 THEN 'الوادي' WHEN 3 THEN 'Nova' "
                           "ELSE 'السلام' END) || ' ' || i, '0550', (i % 7 - 3) * 25, 0 FROM n")
                .arg(supplierCount)
                .toUtf8();
        // The opening balance cycles through -75 to 75 in steps of 25: supplier 1 gets -50, 3 gets
        // 0 and 6 gets 75. Both the positive and the negative filter of the search therefore find
        // rows.
        raw.exec(suppliers.constData());
        // The open credit invoices, oldest first: 200 for each paying
        // supplier and for the one the screen shows.
        const int open = (payingSuppliers + 1) * openPerSupplier;
        // There are 61 * 200 = 12200 rows, dealt out in turn: i = 0 goes to supplier 1, i = 59 to
        // supplier 60, i = 60 to supplier 1000, and i = 61 to supplier 1 again. Each gets exactly
        // 200, lying 61 rows apart in the table. Every invoice is 20 in total, with 7.5 paid and
        // 12.5 open.
        const QByteArray owed =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                           "INSERT INTO factb (fact_type, total, paye, rest, rimis, state, tax, byn, moard_id, date, "
                           "time) SELECT 4, 20, 20 - %2, %2, 0, 0, 0, '', CASE WHEN i % %3 = %4 THEN %5 "
                           "ELSE i % %3 + 1 END, '2024-03-01', '09:00:00' FROM n")
                .arg(open)
                .arg(openRest)
                .arg(payingSuppliers + 1)
                .arg(payingSuppliers)
                .arg(shown)
                .toUtf8();
        raw.exec(owed.constData());
        // Everyone's other purchases: paid, cash or cancelled.
        const QByteArray rest =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO factb (fact_type, total, paye, rest, rimis, state, tax, byn, moard_id, date, "
                           "time) SELECT CASE WHEN i % 3 = 0 THEN 5 ELSE 4 END, 200, 200, 0, 0, "
                           "CASE WHEN i % 25 = 0 THEN 2 ELSE 0 END, 0, '', i % %2 + 1, '2024-03-01', '09:00:00' "
                           "FROM n")
                .arg(invoiceCount - open)
                .arg(supplierCount)
                .toUtf8();
        // The remaining 37800 invoices go round all 1000 suppliers, the paying ones and the shown
        // one included. Their rest is 0, so they add rows to read past without changing what
        // anyone owes.
        raw.exec(rest.constData());
        raw.exec("COMMIT");
    });
    return path;
}

// --- the settlement screen --------------------------------------------------

void settlement_ours(benchmark::State& state)
{
    // The path is bound before the handle is made, the order kept by each benchmark here that uses
    // SqlDb. The settlement only reads, so it needs no copy of the file.
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        auto read = suppliers::settlement(db, shown);
        // The count is checked in each pass, so that a failed or short read is reported as an
        // error and not as a fast time.
        if (!read || read.value().invoices.size() != openPerSupplier) {
            state.SkipWithError("the settlement read failed");
            return;
        }
        benchmark::DoNotOptimize(read.value().totalDin);
    }
}
BENCHMARK(settlement_ours)->Name("settlement200/ours")->Unit(benchmark::kMillisecond);

void settlement_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    sqlite3_stmt* rows = raw.prepare("SELECT factb_id, time, date, total, paye, rest FROM factb WHERE moard_id = ? "
                                     "AND fact_type = 4 AND state = 0 AND rest > 0 ORDER BY factb_id");
    // The first sum takes each matching rest with its sign. In the second, CASE without ELSE turns
    // the others into NULL, which TOTAL skips. TOTAL gives 0.0 where SUM would give NULL for a
    // supplier with no matching rows.
    sqlite3_stmt* sums = raw.prepare("SELECT TOTAL(rest), TOTAL(CASE WHEN rest > 0 THEN rest END) FROM factb "
                                     "WHERE moard_id = ? AND fact_type = 4 AND state = 0");
    for (auto _ : state) {
        // Gathers the numbers read, so that the compiler has to keep the column reads; the text
        // columns go through DoNotOptimize for the same reason.
        double seen = 0;
        sqlite3_bind_int64(rows, 1, shown);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            seen += sqlite3_column_double(rows, 5);
            benchmark::DoNotOptimize(sqlite3_column_text(rows, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(rows, 2));
        }
        sqlite3_reset(rows);
        sqlite3_bind_int64(sums, 1, shown);
        // An aggregate without GROUP BY returns one row even when nothing matches, so a single
        // step reads it.
        if (sqlite3_step(sums) == SQLITE_ROW)
            seen += sqlite3_column_double(sums, 0) + sqlite3_column_double(sums, 1);
        sqlite3_reset(sums);
        benchmark::DoNotOptimize(seen);
    }
    // Finalized here, before raw goes out of scope at the end of the function.
    sqlite3_finalize(rows);
    sqlite3_finalize(sums);
}
BENCHMARK(settlement_raw)->Name("settlement200/raw")->Unit(benchmark::kMillisecond);

// --- the opening balances' search -------------------------------------------

struct Reload {
    QString text;
    suppliers::BalanceFilter filter;
};
const QList<Reload>& reloads()
{
    using suppliers::BalanceFilter;
    // One iteration stands for a short session: four stages of typing, the last text again under
    // each of the other two filters, and the field cleared. Both sides run the same list.
    static const QList<Reload> r{{QStringLiteral("م"), BalanceFilter::All},
                                 {QStringLiteral("مؤ"), BalanceFilter::All},
                                 {QStringLiteral("مؤسسة"), BalanceFilter::All},
                                 {QStringLiteral("مؤسسة ا"), BalanceFilter::All},
                                 {QStringLiteral("مؤسسة ا"), BalanceFilter::Credit},
                                 {QStringLiteral("مؤسسة ا"), BalanceFilter::Debit},
                                 {QString(), BalanceFilter::All}};
    return r;
}

// Turns the time of an iteration into milliseconds for one reload. The rate is 7 * 0.001 per
// iteration, and kInvert flips it: if the seven reloads take 14 ms, 0.007 / 0.014 is 0.5, shown as
// 2. The list must be run exactly once per iteration for this to hold.
void perReload(benchmark::State& state)
{
    state.counters["ms_per_keystroke"] =
        benchmark::Counter(double(reloads().size()) * 1e-3,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void balances_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        for (const Reload& r : reloads()) {
            auto rows = suppliers::balanceRows(db, r.text, r.filter);
            if (!rows) {
                state.SkipWithError("the list failed");
                return;
            }
            benchmark::DoNotOptimize(rows.value().size());
        }
    }
    perReload(state);
}
BENCHMARK(balances_ours)->Name("balancesSearch/ours")->Unit(benchmark::kMillisecond);

void balances_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(dataFile());
    // The filter's numeric value is the index into this array, so the statements must stay in the
    // order of the enum: no condition, balance above zero, balance below zero.
    const char* const sql[] = {
        "SELECT resc_num, resc_name, rasrec FROM resc WHERE resc_name LIKE ? ORDER BY resc_num",
        "SELECT resc_num, resc_name, rasrec FROM resc WHERE resc_name LIKE ? AND rasrec > 0 ORDER BY resc_num",
        "SELECT resc_num, resc_name, rasrec FROM resc WHERE resc_name LIKE ? AND rasrec < 0 ORDER BY resc_num",
    };
    sqlite3_stmt* st[3];
    for (int i = 0; i < 3; ++i)
        st[i] = raw.prepare(sql[i]);
    for (auto _ : state) {
        for (const Reload& r : reloads()) {
            sqlite3_stmt* s = st[int(r.filter)];
            // For the cleared field the pattern becomes %%, which matches each name that is not
            // NULL, so that reload reads the full list.
            const QByteArray pattern = (QStringLiteral("%") + r.text + QStringLiteral("%")).toUtf8();
            sqlite3_bind_text(s, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            double sum = 0;
            while (sqlite3_step(s) == SQLITE_ROW) {
                sum += sqlite3_column_double(s, 2);
                benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
            }
            sqlite3_reset(s);
            benchmark::DoNotOptimize(sum);
        }
    }
    perReload(state);
    // The three statements are finalized after the counter is set, outside the timed loop.
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
}
BENCHMARK(balances_raw)->Name("balancesSearch/raw")->Unit(benchmark::kMillisecond);

// --- one pay-all over 200 open invoices ---------------------------------------

// Exactly what the supplier owes: every open invoice is paid.
constexpr double payAmount = openPerSupplier * openRest;

void payAll_ours(benchmark::State& state)
{
    // Paying changes the file, so this side gets its own copy. Otherwise the raw twin would find
    // the first 30 suppliers already settled.
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    qint64 supplier = 0;
    for (auto _ : state) {
        suppliers::PayAll p;
        // Incremented before use, so the iterations pay suppliers 1 to 30, one each.
        p.supplierId = ++supplier;
        p.amount = payAmount;
        p.statement = QStringLiteral("تسديد");
        p.date = QStringLiteral("2024-06-05");
        p.time = QStringLiteral("10:05:09");
        // With the switch on, the payment also goes through the cash box; the raw twin's
        // counterpart is the update of money and the row in editboxmoney.
        p.boxSwitch = true;
        const auto paid = suppliers::payAll(db, p);
        // One payment per invoice is expected: the amount is exactly the debt, so a smaller count
        // means that some invoice was left open.
        if (!paid || paid.value().payments.size() != openPerSupplier) {
            state.SkipWithError("the pay-all failed");
            return;
        }
        benchmark::DoNotOptimize(paid.value().voucher);
    }
}
// The fixed count is needed for correctness. Left to itself, the library would choose its own and
// run past the suppliers that have invoices to pay.
BENCHMARK(payAll_ours)->Name("payAll200/ours")->Iterations(payments)->Unit(benchmark::kMillisecond);

void payAll_raw(benchmark::State& state)
{
    benchdata::RawHandle raw(benchdata::freshCopy(dataFile()));
    sqlite3_stmt* known = raw.prepare("SELECT 1 FROM resc WHERE resc_num = ?");
    // Reads the whole debt, as a check before paying would. The twin does not compare the result;
    // the statement runs for its cost.
    sqlite3_stmt* owed = raw.prepare("SELECT TOTAL(rest) FROM factb WHERE moard_id = ? AND factb_id <> 0 AND rest > 0 "
                                     "AND state = 0 AND fact_type = 4");
    sqlite3_stmt* voucher = raw.prepare("INSERT INTO sandmo (sand_type, type_daf, mlgh, date, byn, fid, time, resc_num) "
                                        "VALUES (2, 1, ?, '2024-06-05', 'تسديد', 1, '10:05:09', ?)");
    sqlite3_stmt* open = raw.prepare("SELECT factb_id, rest FROM factb WHERE moard_id = ? AND factb_id <> 0 "
                                     "AND rest > 0 AND state = 0 AND fact_type = 4 ORDER BY factb_id");
    // The same amount leaves rest and enters paye: 12.5 and 7.5 become 0 and 20. COALESCE is
    // needed because NULL plus a number is NULL, which would lose the payment.
    sqlite3_stmt* pay = raw.prepare("UPDATE factb SET rest = rest - ?, paye = COALESCE(paye, 0) + ? "
                                    "WHERE factb_id = ?");
    sqlite3_stmt* row = raw.prepare("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) "
                                    "VALUES (?, '2024-06-05', '10:05:09', ?, ?, 'تسديد')");
    sqlite3_stmt* box = raw.prepare("UPDATE money SET total = total - ? WHERE total_id = 1");
    sqlite3_stmt* journal = raw.prepare("INSERT INTO editboxmoney (amount, date, time, type, couse, typename, "
                                        "tablee_id) VALUES (?, '2024-06-05', '10:05:09', 2, 'rfa', 'sandmo', ?)");
    qint64 supplier = 0;
    for (auto _ : state) {
        ++supplier;
        // The voucher, the invoices, the payment rows, the cash box and the journal change in one
        // transaction, so the cost of a commit is paid once for the 200 invoices.
        raw.exec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(known, 1, supplier);
        done(known);
        sqlite3_bind_int64(owed, 1, supplier);
        done(owed);
        sqlite3_bind_double(voucher, 1, payAmount);
        sqlite3_bind_int64(voucher, 2, supplier);
        done(voucher);
        // The voucher's number, needed by the payment rows and the journal. It must be read before
        // the spread, because each later insert on this connection replaces the last rowid.
        const qint64 number = sqlite3_last_insert_rowid(raw.h);
        rawSpread(open, pay, row, supplier, number, payAmount);
        sqlite3_bind_double(box, 1, payAmount);
        done(box);
        sqlite3_bind_double(journal, 1, payAmount);
        // The journal row points back to the voucher, through the table name sandmo in the
        // statement and the number bound here.
        sqlite3_bind_int64(journal, 2, number);
        done(journal);
        raw.exec("COMMIT");
    }
    for (sqlite3_stmt* s : {known, owed, voucher, open, pay, row, box, journal})
        sqlite3_finalize(s);
}
BENCHMARK(payAll_raw)->Name("payAll200/raw")->Iterations(payments)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
