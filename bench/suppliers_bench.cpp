// The supplier screens on a shop-sized file: 1,000 suppliers, 50,000
// purchase invoices, 20,000 supplier vouchers and 2,000 purchase returns.
// Each keystroke in the supplier list or the debts list runs one search
// (target under 20 ms a keystroke); the hub reads its figures when it opens
// (under 50 ms); the delete guard runs before a delete is confirmed (under
// 5 ms). Each has a twin that runs the same statement through the SQLite C
// API, and the run ends with the ratio of each to its twin.
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/suppliers/supplierdebts.h"
#include "domain/suppliers/supplierhub.h"
#include "domain/suppliers/supplierlist.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>

namespace {

// The fill numbers the suppliers from 1 to this count. The invoices, vouchers and returns are
// dealt out modulo supplierCount - 1, which leaves the last one out.
constexpr int supplierCount = 1000;
constexpr int invoiceCount = 50000;
constexpr int voucherCount = 20000;
constexpr int returnCount = 2000;
// A supplier with no invoice, voucher or return: the guard looks everywhere.
constexpr qint64 unreferenced = supplierCount;

QTemporaryDir& dir()
{
    // Lives until the program ends; its destructor then removes the folder together with the data
    // file in it.
    static QTemporaryDir d;
    return d;
}

// The first word changes with each number and the second with every sixth, so 6 gives مؤسسة الأمل
// 6 and 42 gives مؤسسة النور 42. Multiples of 42 are the ones that match the longest typed text,
// and the number at the end keeps the names distinct.
QString nameOf(int i)
{
    static const std::array<const char*, 6> kinds{"مؤسسة", "شركة", "مخازن", "Ets", "SARL", "توزيع"};
    static const std::array<const char*, 7> words{"النور", "الأمل", "Alpha", "الوادي", "Nova", "السلام", "الريف"};
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(kinds[size_t(i) % kinds.size()]), QString::fromUtf8(words[size_t(i / 6) % words.size()]))
        .arg(i);
}

QString dataFile()
{
    // The lambda runs once, at the first call; later calls get the stored path. The benchmarks
    // share this file because they only read it.
    static const QString path = [] {
        const QString p = dir().filePath(QStringLiteral("shop.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        // One transaction for the 73000 inserts. Without it each insert would be a commit of its
        // own, and the fill would take far longer.
        db.transaction([&](Tx& tx) {
              for (int i = 1; i <= supplierCount; ++i) {
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO resc (resc_num, resc_name, resc_number, rasrec, resdmm) "
                                              "VALUES (?, ?, '0550', ?, 0)"),
                               {i, nameOf(i), double(i % 7 - 3) * 25})
                      .value();
              }
              // The last supplier stays without references.
              for (int i = 1; i <= invoiceCount; ++i) {
                  // One invoice in three is of type 5. The debts statements below count only type
                  // 4 with state 0 and a positive rest, so part of the rows must be read and
                  // passed over.
                  const int type = i % 3 == 0 ? 5 : 4;
                  // One in four is fully paid, and the others owe 0 to 100 in steps of 12.5. For i
                  // = 5 the rest is 62.5 and 137.5 of the 200 is paid; i = 9 also comes out at 0.
                  const double rest = i % 4 == 0 ? 0 : 12.5 * (i % 9);
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, rimis, state, tax, byn, "
                                              "moard_id, date, time) VALUES (?, 200, ?, ?, 0, ?, 0, '', ?, "
                                              "'2024-03-01', '09:00:00')"),
                               {type, 200 - rest, rest, i % 25 == 0 ? 2 : 0, 1 + i % (supplierCount - 1)})
                      .value();
              }
              // The two voucher types alternate. The supplier is 1 + i % 999, which runs from 1 to
              // 999 and so does not reach supplier 1000.
              for (int i = 1; i <= voucherCount; ++i) {
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO sandmo (sand_type, type_daf, mlgh, date, byn, fid, time, "
                                              "resc_num) VALUES (?, 1, 50, '2024-03-02', 'b', 0, '10:00:00', ?)"),
                               {1 + i % 2, 1 + i % (supplierCount - 1)})
                      .value();
              }
              // Returns follow the same rule for the supplier, so 1 to 999 each have two or three.
              for (int i = 1; i <= returnCount; ++i) {
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO fbreturn (f_id, fact_type, total, retrnmoney, state, momid, "
                                              "momname, date, time) VALUES (?, 5, 10, 0, 0, ?, 'x', '2024-03-02', "
                                              "'09:00:00')"),
                               {i, 1 + i % (supplierCount - 1)})
                      .value();
              }
          })
            .value();
        // The start of the program makes the indexes, as every start does.
        (void)startup::runAll(db, QString());
        return p;
    }();
    return path;
}

// The texts typed into a search field, one keystroke after the other.
const QStringList& typed()
{
    // Each text narrows the one before, from a single letter that many names contain to a full
    // two-word name.
    static const QStringList texts{QStringLiteral("م"), QStringLiteral("مؤ"), QStringLiteral("مؤسسة"),
                                   QStringLiteral("مؤسسة ا"), QStringLiteral("مؤسسة النور")};
    return texts;
}

// Divides the time of an iteration by the number of texts and gives milliseconds: five texts in 10
// ms show as 2. It holds only if the loop runs the whole of typed() once per iteration.
void perKeystroke(benchmark::State& state)
{
    state.counters["ms_per_keystroke"] = benchmark::Counter(
        double(typed().size()) * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The SQLite C API on the same file: runs `sql` with the texts bound as
// contains-patterns, or once without arguments, and reads every column.
class Raw {
public:
    explicit Raw(const char* sql)
    {
        // Asked for first, because the first call builds the file through SqlDb, which has to be
        // finished before the handles are closed below.
        const QString path = dataFile();
        // The benchmarks on the other side bind the path again when they start, so closing here
        // does not affect them. An earlier Raw keeps its own connection, which is why
        // hubFigures_raw can hold two.
        SqlDb::closeAll();
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(m_db, sql, -1, &m_st, nullptr);
    }
    ~Raw()
    {
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has unfinalized statements.
        sqlite3_finalize(m_st);
        sqlite3_close(m_db);
    }

    // Binds the arguments in order, steps through the full result and returns a sum over the
    // columns. The sum has no meaning of its own; it gives the caller a value that depends on each
    // column read.
    qint64 run(const QList<QVariant>& args)
    {
        // The marks of a statement count from 1 while the list counts from 0, hence i + 1 in both
        // binds.
        for (int i = 0; i < args.size(); ++i) {
            if (args[i].typeId() == QMetaType::QString) {
                const QByteArray t = args[i].toString().toUtf8();
                sqlite3_bind_text(m_st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else {
                // Whatever is not a string is bound as an integer, so a fractional argument would
                // not keep its fraction. The callers here pass texts and whole numbers.
                sqlite3_bind_int64(m_st, i + 1, args[i].toLongLong());
            }
        }
        qint64 seen = 0;
        while (sqlite3_step(m_st) == SQLITE_ROW) {
            // Text counts by its length in bytes and other types by their integer value; a NULL
            // adds 0.
            for (int c = 0; c < sqlite3_column_count(m_st); ++c)
                seen += sqlite3_column_type(m_st, c) == SQLITE_TEXT ? sqlite3_column_bytes(m_st, c)
                                                                    : sqlite3_column_int64(m_st, c);
        }
        // Makes the statement ready for the next run, whose binds then replace the old values.
        sqlite3_reset(m_st);
        return seen;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
};

// Comes back as a QVariant holding a QString, which is what makes Raw::run bind it as text.
QVariant pattern(const QString& text)
{
    return QStringLiteral("%") + text + QStringLiteral("%");
}

void listSearch_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        for (const QString& text : typed()) {
            auto rows = suppliers::readSuppliers(db, text);
            // A failed read stops the benchmark with an error, so that it cannot pass for a fast
            // search.
            if (!rows) {
                state.SkipWithError("the search failed");
                return;
            }
            benchmark::DoNotOptimize(rows.value().size());
        }
    }
    perKeystroke(state);
}
BENCHMARK(listSearch_ours)->Name("listSearch/ours")->Unit(benchmark::kMillisecond);

void listSearch_raw(benchmark::State& state)
{
    // Prepared once for the benchmark; each keystroke binds a new pattern to the same statement.
    Raw raw("SELECT resc_num, resc_name, resc_number FROM resc WHERE resc_name LIKE ? ORDER BY resc_num");
    for (auto _ : state) {
        for (const QString& text : typed())
            benchmark::DoNotOptimize(raw.run({pattern(text)}));
    }
    perKeystroke(state);
}
BENCHMARK(listSearch_raw)->Name("listSearch/raw")->Unit(benchmark::kMillisecond);

void debtsSearch_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        for (const QString& text : typed()) {
            auto list = suppliers::getamil(db, text);
            if (!list) {
                state.SkipWithError("the debts list failed");
                return;
            }
            benchmark::DoNotOptimize(list.value().total);
        }
    }
    perKeystroke(state);
}
BENCHMARK(debtsSearch_ours)->Name("debtsSearch/ours")->Unit(benchmark::kMillisecond);

void debtsSearch_raw(benchmark::State& state)
{
    // The conditions on the invoice stand in the join, so suppliers without an open credit invoice
    // drop out before the grouping. The leading wildcard of the pattern means each name has to be
    // tested.
    Raw raw("SELECT r.resc_num AS id, COALESCE(r.resc_name, '') AS name, SUM(f.rest) AS tot FROM resc r "
            "JOIN factb f ON f.moard_id = r.resc_num AND f.fact_type = 4 AND f.state = 0 AND f.rest > 0 "
            "WHERE r.resc_name LIKE ? GROUP BY r.resc_num HAVING SUM(f.rest) > 0 ORDER BY r.resc_num");
    for (auto _ : state) {
        for (const QString& text : typed())
            benchmark::DoNotOptimize(raw.run({pattern(text)}));
    }
    perKeystroke(state);
}
BENCHMARK(debtsSearch_raw)->Name("debtsSearch/raw")->Unit(benchmark::kMillisecond);

void hubFigures_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    for (auto _ : state) {
        auto figures = suppliers::hubFigures(db);
        if (!figures) {
            state.SkipWithError("the hub figures failed");
            return;
        }
        benchmark::DoNotOptimize(figures.value().owed.size());
    }
}
BENCHMARK(hubFigures_ours)->Name("hubFigures/ours")->Unit(benchmark::kMillisecond);

void hubFigures_raw(benchmark::State& state)
{
    // The hub needs two lists, each with its own statement: the suppliers with a negative balance
    // here, and those with open invoices or a positive balance below.
    Raw owing("SELECT resc_num, resc_name, rasrec, resc_number FROM resc WHERE rasrec < 0 ORDER BY resc_num");
    // The invoices are summed per supplier first and then joined, so each supplier appears once.
    // The LEFT JOIN keeps those with a positive balance and no open invoice: their o.moard_id is
    // NULL, and COALESCE shows their total as 0.
    Raw owed("SELECT r.resc_num AS id, COALESCE(r.resc_name, '') AS name, COALESCE(o.tot, 0.0) AS tot, "
             "CASE WHEN r.rasrec > 0 THEN r.rasrec ELSE 0.0 END AS laho FROM resc r LEFT JOIN "
             "(SELECT moard_id, SUM(rest) AS tot FROM factb WHERE fact_type = 4 AND state = 0 AND rest > 0 "
             "GROUP BY moard_id) o ON o.moard_id = r.resc_num WHERE o.moard_id IS NOT NULL OR r.rasrec > 0 "
             "ORDER BY r.resc_num");
    for (auto _ : state) {
        benchmark::DoNotOptimize(owing.run({}));
        benchmark::DoNotOptimize(owed.run({}));
    }
}
BENCHMARK(hubFigures_raw)->Name("hubFigures/raw")->Unit(benchmark::kMillisecond);

void deleteGuard_ours(benchmark::State& state)
{
    SqlDb::bindPath(dataFile());
    SqlDb db;
    // The supplier comes from the registration: 1000, which has no documents, or 7, which has
    // some.
    const qint64 supplier = state.range(0);
    for (auto _ : state) {
        // The 2 is the value the raw twin binds as the number of decimals in ROUND.
        auto block = suppliers::deleteBlock(db, supplier, 2);
        if (!block) {
            state.SkipWithError("the delete guard failed");
            return;
        }
        benchmark::DoNotOptimize(block.value());
    }
}
// The two cases differ in how soon a row turns up. Supplier 7 has an invoice with state 0 early in
// the table. Supplier 1000 has no invoice, voucher or return, but its balance is 75, since 1000 %
// 7 is 6.
BENCHMARK(deleteGuard_ours)->Name("deleteGuard/ours")->ArgName("supplier")->Arg(unreferenced)->Arg(7)
    ->Unit(benchmark::kMicrosecond);

void deleteGuard_raw(benchmark::State& state)
{
    // Seven marks in the order of the text: supplier, state, four times the supplier, then the
    // decimals. Each EXISTS is a column of its own, so all five are evaluated even when the first
    // has found a row. Rounding keeps a balance such as 0.001 from counting as one.
    Raw raw("SELECT EXISTS (SELECT 1 FROM factb WHERE moard_id = ? AND state = ?) AS invoice, "
            "EXISTS (SELECT 1 FROM sandmo WHERE resc_num = ?) AS voucher, "
            "EXISTS (SELECT 1 FROM fbreturn WHERE momid = ?) AS ret, "
            "EXISTS (SELECT 1 FROM bonc2 WHERE amil_id = ?) AS purchaseorder, "
            "EXISTS (SELECT 1 FROM resc WHERE resc_num = ? AND ROUND(COALESCE(rasrec, 0), ?) <> 0) AS balance");
    const qint64 supplier = state.range(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run({supplier, 0, supplier, supplier, supplier, supplier, 2}));
}
BENCHMARK(deleteGuard_raw)->Name("deleteGuard/raw")->ArgName("supplier")->Arg(unreferenced)->Arg(7)
    ->Unit(benchmark::kMicrosecond);

} // namespace

// The BENCHMARK lines register their functions while the statics are initialised, so the list is
// complete before main starts.
int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
