// The clients' opening balances on a shop-sized file: 10,000 clients and
// 300,000 sales invoices, of which the first 200 clients owe 300 open credit
// invoices each. Two costs the user waits for:
// - a keystroke in the list's search, or a choice of its filter (the rows
//   read and handed to the list; target under 20 ms), for a text many names
//   contain, one few contain and one none contains;
// - one receipt in cash spread over a client's 300 open invoices, written
//   and committed (target under 20 ms).
// The twins run the same statements through the SQLite C API.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/clients/balanceoperation.h"
#include "ui/parties/partybalancemodel.h"

#include <sqlite3.h>

namespace {

using benchdata::done;
using benchdata::rawSpread;

// The client fill numbers its rows from 1 to this count, and the fill of settled invoices spreads
// its rows over the same range.
constexpr int clientCount = 10000;
// Must stay at least as large as receipts, since the timed receipts take the clients 1, 2, 3 and
// so on in turn.
constexpr int owingClients = 200; // each side pays 1..100, on a copy of its own
constexpr int openPerClient = 300;
constexpr int receipts = 100;
// A binary fraction, so sums of it are exact: 300 * 12.5 is 3750 with no rounding. The fill stores
// total 20, paye 7.5 and rest 12.5.
constexpr double openRest = 12.5;

// Builds the filled file on the first call and returns the same path afterwards. The benchmarks
// call it before their loops, so the fill is not timed.
QString dataFile()
{
    static const QString path = [] {
        const QString p = benchdata::dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        // The money row must exist, because receipt_raw only updates it. In the texts "% 6" with a
        // space is SQL's modulo, while "%1" is a place marker of QString::arg. Client 98 has 98 %
        // 6 = 2 and 98 / 6 % 5 = 1, hence "Karim Mansouri 98". Open invoices run i from 0 to
        // 59,999, and i % 200 + 1 gives 300 to each of the clients 1 to 200. The other 240,000
        // have rest 0, so a receipt passes over them.
        const QString fill[] = {
            QStringLiteral("INSERT INTO money (total_id, total) VALUES (1, 0)"),
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO amil (amil_num, amil_name, amil_number, rasif, dmm, prix) "
                "SELECT i, (CASE i % 6 WHEN 0 THEN 'محمد' WHEN 1 THEN 'أحمد' WHEN 2 THEN 'Karim' WHEN 3 THEN 'فاطمة' "
                "WHEN 4 THEN 'Nadia' ELSE 'سعيد' END) || ' ' || (CASE (i / 6) % 5 WHEN 0 THEN 'بن علي' "
                "WHEN 1 THEN 'Mansouri' WHEN 2 THEN 'الجزائري' WHEN 3 THEN 'Haddad' ELSE 'العربي' END) || ' ' || i, "
                "'0555' || i, CASE WHEN i % 4 = 0 THEN -(i % 500) WHEN i % 10 = 1 THEN i % 300 ELSE 0 END, 0, 1 "
                "FROM n")
                .arg(clientCount),
            // The open credit invoices of the owing clients, oldest first.
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                           "INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                           "SELECT 4, 20, 20 - %2, %2, i % %3 + 1, '2024-01-01', '10:00:00', 0 FROM n")
                .arg(owingClients * openPerClient)
                .arg(openRest)
                .arg(owingClients),
            // Everyone else's sales, paid or returned.
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                           "SELECT CASE WHEN i % 3 = 0 THEN 4 ELSE 5 END, 100, 100, 0, i % %2 + 1, '2024-01-01', "
                           "'10:00:00', CASE WHEN i % 97 = 0 THEN 1 ELSE 0 END FROM n")
                .arg(300000 - owingClients * openPerClient)
                .arg(clientCount),
        };
        // One transaction for the whole fill, so the rows are committed together and not statement
        // by statement.
        db.transaction([&](Tx& tx) {
              for (const QString& sql : fill)
                  tx.db().execute(sql).value();
          })
            .value();
        // The start of the program makes its indexes, as every start does.
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

// The list's reloads: three searches as typed, then the three filters.
struct Reload {
    QString text;
    // list_raw also uses its numeric value, as the index of the statement to run.
    clients::MenuAction filter;
};
// The kind is the benchmark's argument: 0 gives many, 1 gives few, anything else all. The lists
// are static and returned by reference, so the timed loop does not build them again.
const QList<Reload>& reloads(int kind)
{
    using clients::MenuAction;
    static const QList<Reload> many{{QStringLiteral("م"), MenuAction::logout},
                                    {QStringLiteral("مح"), MenuAction::logout},
                                    {QStringLiteral("محم"), MenuAction::logout},
                                    {QStringLiteral("محم"), MenuAction::settings},
                                    {QStringLiteral("محم"), MenuAction::about}};
    // The last text finds client 98 and, as the match is on a part of the name, also 9818, 9848
    // and 9878.
    static const QList<Reload> few{{QStringLiteral("Karim M"), MenuAction::logout},
                                   {QStringLiteral("Karim Ma"), MenuAction::logout},
                                   {QStringLiteral("Karim Mansouri 98"), MenuAction::logout},
                                   {QStringLiteral("Karim Mansouri 98"), MenuAction::about}};
    static const QList<Reload> all{{QString(), MenuAction::logout},
                                   {QString(), MenuAction::settings},
                                   {QString(), MenuAction::about}};
    return kind == 0 ? many : (kind == 1 ? few : all);
}

// An inverted rate is time divided by (value * iterations). The factor 1e-3 turns seconds into
// milliseconds: 10 iterations of 5 reloads in 0.5 s give 0.5 / (0.005 * 10) = 10 ms per reload.
void perReload(benchmark::State& state)
{
    state.counters["ms_per_reload"] = benchmark::Counter(double(reloads(int(state.range(0))).size()) * 1e-3,
                                                         benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
}

using Raw = benchdata::RawHandle;

void list_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    // Made once outside the loop, so the timing covers refilling a list and not creating it. The
    // columns are those the twin selects.
    PartyBalanceModel model({QStringLiteral("amil_num"), QStringLiteral("amil_name"), QStringLiteral("rasif")}, {},
                            PartyBalanceModel::Figure::Rounded);
    for (auto _ : state) {
        for (const Reload& r : reloads(int(state.range(0)))) {
            auto rows = clients::balanceRows(db, r.text, r.filter);
            if (!rows) {
                // After SkipWithError the loop must be left at once, and the rows cannot be taken
                // from a failed result.
                state.SkipWithError("the list failed");
                return;
            }
            model.setRows(std::move(rows).value());
            benchmark::DoNotOptimize(model.rowCount());
        }
    }
    perReload(state);
}
BENCHMARK(list_ours)->Name("list/ours")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void list_raw(benchmark::State& state)
{
    Raw raw(dataFile());
    // The order must follow the numeric values of MenuAction, which index this array: above zero,
    // below zero, then no test of the balance.
    const char* const sql[] = {
        "SELECT amil_num, amil_name, rasif FROM amil WHERE amil_name LIKE ? AND rasif > 0 ORDER BY amil_num",
        "SELECT amil_num, amil_name, rasif FROM amil WHERE amil_name LIKE ? AND rasif < 0 ORDER BY amil_num",
        "SELECT amil_num, amil_name, rasif FROM amil WHERE amil_name LIKE ? ORDER BY amil_num",
    };
    sqlite3_stmt* st[3];
    for (int i = 0; i < 3; ++i)
        st[i] = raw.prepare(sql[i]);
    for (auto _ : state) {
        for (const Reload& r : reloads(int(state.range(0)))) {
            sqlite3_stmt* s = st[int(r.filter)];
            // The bound length counts UTF-8 bytes, not characters: two Arabic letters and the two
            // percent signs make 6 bytes.
            const QByteArray pattern = (QStringLiteral("%") + r.text + QStringLiteral("%")).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, as pattern is gone before the statement
            // is bound again.
            sqlite3_bind_text(s, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            double sum = 0;
            while (sqlite3_step(s) == SQLITE_ROW) {
                sum += sqlite3_column_double(s, 2);
                benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
            }
            // Without the reset, the next bind on this statement would be refused as misuse.
            sqlite3_reset(s);
            benchmark::DoNotOptimize(sum);
        }
    }
    perReload(state);
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
}
BENCHMARK(list_raw)->Name("list/raw")->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// More than the client owes: every open invoice is paid and 5 goes to the balance.
constexpr double receiptAmount = openPerClient * openRest + 5;

void receipt_ours(benchmark::State& state)
{
    // Receipts change the data, so they run on a copy; the shared file keeps its open invoices for
    // the other benchmarks.
    SqlDb::bindPath(benchdata::freshCopy(dataFile()));
    SqlDb db;
    qint64 client = 0;
    for (auto _ : state) {
        clients::BalanceOperation op;
        // A new client for each receipt, because one receipt of 3755 pays off all 300 invoices and
        // a second would find nothing open.
        op.clientId = ++client;
        op.amount = receiptAmount;
        op.statement = QStringLiteral("دفعة");
        op.date = QStringLiteral("2024-06-03");
        const auto saved = clients::saveOperation(db, op);
        if (!saved) {
            state.SkipWithError("the receipt failed");
            return;
        }
        benchmark::DoNotOptimize(saved.value().voucher);
    }
}
// The count is fixed because the library would otherwise choose its own and could run past the
// clients that owe.
BENCHMARK(receipt_ours)->Name("receipt300/ours")->Iterations(receipts)->Unit(benchmark::kMillisecond);

void receipt_raw(benchmark::State& state)
{
    Raw raw(benchdata::freshCopy(dataFile()));
    // Run for the cost of the lookup; nothing below branches on its result.
    sqlite3_stmt* known = raw.prepare("SELECT 1 FROM amil WHERE amil_num = ?");
    sqlite3_stmt* voucher = raw.prepare("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                        "VALUES (1, 3, ?, ?, '2024-06-03', '10:05:09', 'دفعة', 0)");
    sqlite3_stmt* box = raw.prepare("UPDATE money SET total = total + ? WHERE total_id = 1");
    sqlite3_stmt* journal = raw.prepare("INSERT INTO editboxmoney (amount, date, time, type, couse, typename, "
                                        "tablee_id) VALUES (?, '2024-06-03', '10:05:09', 1, 'دفعة', 'sandam', ?)");
    // Taking the invoices by fact_id pays them in the order they were entered.
    sqlite3_stmt* open = raw.prepare("SELECT fact_id, rest FROM fact WHERE amil_id = ? AND fact_id <> 0 AND rest > 0 "
                                     "AND state = 0 AND fact_type = 4 ORDER BY fact_id");
    // rest falls and paye rises by the same amount, so their sum stays the total: 12.5 and 7.5
    // become 0 and 20. COALESCE keeps a NULL paye from making the sum NULL.
    sqlite3_stmt* pay = raw.prepare("UPDATE fact SET rest = rest - ?, paye = COALESCE(paye, 0) + ? WHERE fact_id = ?");
    sqlite3_stmt* row = raw.prepare("INSERT INTO tasdidfact (fact_id, date, time, amount, sandid, byn) "
                                    "VALUES (?, '2024-06-03', '10:05:09', ?, ?, 'دفعة')");
    sqlite3_stmt* balance = raw.prepare("UPDATE amil SET rasif = COALESCE(rasif, 0) + ? WHERE amil_num = ?");
    qint64 client = 0;
    for (auto _ : state) {
        ++client;
        // Takes the write lock at the start, and lets one commit cover the voucher, the cash box,
        // the journal and the invoices.
        raw.exec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(known, 1, client);
        done(known);
        sqlite3_bind_double(voucher, 1, receiptAmount);
        sqlite3_bind_int64(voucher, 2, client);
        done(voucher);
        // Read before the journal insert, which would replace the last row id. The journal and the
        // payment rows refer to the voucher by this number.
        const qint64 number = sqlite3_last_insert_rowid(raw.h);
        sqlite3_bind_double(box, 1, receiptAmount);
        done(box);
        sqlite3_bind_double(journal, 1, receiptAmount);
        sqlite3_bind_int64(journal, 2, number);
        done(journal);
        // Of 3755, the invoices take 3750 and 5 comes back.
        const double left = rawSpread(open, pay, row, client, number, receiptAmount);
        // Only a surplus touches the balance: client 1 starts with rasif 1 and ends with 6.
        if (left > 0) {
            sqlite3_bind_double(balance, 1, left);
            sqlite3_bind_int64(balance, 2, client);
            done(balance);
        }
        // Inside the loop on purpose, as the commit is part of what the user waits for.
        raw.exec("COMMIT");
    }
    for (sqlite3_stmt* s : {known, voucher, box, journal, open, pay, row, balance})
        sqlite3_finalize(s);
}
BENCHMARK(receipt_raw)->Name("receipt300/raw")->Iterations(receipts)->Unit(benchmark::kMillisecond);

} // namespace

// The BENCHMARK lines register themselves before main starts, so nothing is registered here.
int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
