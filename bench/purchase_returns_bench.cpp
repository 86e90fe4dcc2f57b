// The return and the cancellation of a 200-line purchase on a shop-sized
// file: 5,000 products, 1,000 suppliers and 50,000 purchase invoices. Each
// iteration posts one whole-invoice return (stock out, lines moved, the
// paid amount back into the cash box) or one cancellation of a fresh
// 200-line cash purchase, written and committed (target under 20 ms each).
// The invoice each iteration takes is written before the timing starts,
// and each repetition works on its own copy of the file.
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "domain/purchases/cancellation.h"
#include "domain/purchases/invoicereturn.h"

#include <sqlite3.h>

namespace {

// Times the return and the cancellation of a whole purchase invoice on a SQLite file that dataFile
// fills once and each benchmark run copies. In every iteration freshPurchase writes a new invoice
// with the clock stopped, and the call under test then works on that invoice's number. Both
// benchmarks check where the paid money went before the iteration counts, so a call that fails or
// pays back elsewhere ends the run as an error instead of giving a good time.
constexpr int productCount = 5000;
constexpr int supplierCount = 1000;
constexpr int invoiceCount = 50000;
constexpr int lineCount = 200;

QString dataFile()
{
    // Static, so the file is filled at the first call alone and both benchmarks copy the same one.
    static const QString path = benchdata::shopFile([](const QString& p) {
        benchdata::RawHandle raw(p);
        raw.exec("BEGIN");
        benchdata::insertProducts(raw.h, productCount, 0);
        // The recursive part adds i + 1 only while i is below the count, so the numbers end at
        // exactly 1000. The UTF-8 bytes are a temporary that lives to the end of this statement,
        // long enough for exec to read them.
        raw.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO resc (resc_num, resc_name, rasrec, resdmm) SELECT i, 'مورد ' || i, 0, 0 "
                                "FROM n")
                     .arg(supplierCount)
                     .toUtf8()
                     .constData());
        // Everyone's purchases, each with three lines.
        raw.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO factb (factb_id, fact_type, total, paye, rest, rimis, state, tax, byn, "
                                "moard_id, date, time) SELECT i, CASE WHEN i % 3 = 0 THEN 5 ELSE 4 END, 300, 300, 0, "
                                "0, 0, 0, '', i % %2 + 1, '2024-03-01', '09:00:00' FROM n")
                     .arg(invoiceCount)
                     .arg(supplierCount)
                     .toUtf8()
                     .constData());
        // Counting from 0 makes i / 3 + 1 give each invoice three lines in a row: rows 0 to 2 go
        // to invoice 1, row 149,999 to invoice 50,000. The space in `i % %2` matters: QString::arg
        // replaces only a % with a digit right after it, so the modulo stays and reads `i % 5000`.
        raw.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                                "INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                "cost_total, product_quantity) SELECT i / 3 + 1, i / 3 + 1, i % %2 + 1, 'p', 100, 100, "
                                "1 FROM n")
                     .arg(invoiceCount * 3)
                     .arg(productCount)
                     .toUtf8()
                     .constData());
        // Needed before the handle goes: SQLite rolls back a transaction still open when its
        // connection closes.
        raw.exec("COMMIT");
    });
    return path;
}

// A new cash purchase of 200 lines paid from the box; gives its number.
qint64 freshPurchase(SqlDb& db)
{
    const qint64 id = db.transaction([&](Tx& tx) -> Result<qint64> {
                           SqlDb& d = tx.db();
                           // The total is the 200 lines at 100 each, all of it paid and nothing
                           // left owing; lineCount and these amounts have to change together.
                           const qint64 n = d.insertData(QStringLiteral(
                                                             "INSERT INTO factb (fact_type, total, paye, rest, rimis, "
                                                             "state, tax, byn, moard_id, date, time) VALUES (5, 20000, "
                                                             "20000, 0, 0, 0, 0, '', 7, '2024-05-01', '09:00:00')"))
                                                .value();
                           for (int i = 0; i < lineCount; ++i) {
                               // The step of 17 gives every line its own product: the last is 199
                               // * 17 + 1 = 3384, so the modulo never wraps within 200 lines.
                               d.insertData(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, "
                                                           "product_name, product_cost, cost_total, product_quantity) "
                                                           "VALUES (?1, ?1, ?2, 'p', 100, 100, 1)"),
                                            {n, qint64(i * 17 % productCount + 1)})
                                   .value();
                           }
                           // The cash journal's side of the payment, tied to the invoice by table
                           // name and number.
                           d.insertData(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, "
                                                       "tablee_id, type) VALUES (20000, '2024-05-01', '09:00:00', '', "
                                                       "'factb', ?, 2)"),
                                        {n})
                               .value();
                           return n;
                       })
                           .valueOr(0);
    return id;
}

void returnInvoice(benchmark::State& state)
{
    SqlDb& db = benchdata::boundHandle(benchdata::freshCopy(dataFile()));
    for (auto _ : state) {
        state.PauseTiming();
        // Each invoice can be used up by its iteration, so the next one needs a new one.
        const qint64 id = freshPurchase(db);
        state.ResumeTiming();
        auto done = purchases::returnPurchaseInvoice(db, {id, true, true, QStringLiteral("2024-06-01"), QStringLiteral("bench")});
        if (!done || done.value().target != purchases::RefundTarget::CashBox) {
            // SkipWithError does not leave the loop by itself, hence the return after it.
            state.SkipWithError("the return failed");
            return;
        }
    }
}
// The fixed count also fixes how far a copy grows: 30 purchases a run.
BENCHMARK(returnInvoice)->Name("return200/ours")->Iterations(30)->Unit(benchmark::kMillisecond);

void cancelInvoice(benchmark::State& state)
{
    SqlDb& db = benchdata::boundHandle(benchdata::freshCopy(dataFile()));
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 id = freshPurchase(db);
        state.ResumeTiming();
        auto done = purchases::cancelPurchaseInvoice(db, {id, true});
        // The whole paid amount must come back, the same 20000 that freshPurchase writes.
        if (!done || done.value().toCashBox != 20000) {
            state.SkipWithError("the cancellation failed");
            return;
        }
    }
}
BENCHMARK(cancelInvoice)->Name("cancel200/ours")->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
