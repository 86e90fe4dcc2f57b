// The start-time seeds and repairs on a shop-sized file: the one start that
// normalises 300,000 old invoice times, and the cost every later start pays
// (the checks, and the orphan-barcode sweep over 36,000 barcodes).
#include "benchdata.h"
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int sales = 300000;
constexpr int purchases = 20000;
constexpr int products = 30000;
constexpr int deletedProducts = 5000;

QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

// A file as the first program versions left it: invoices with times in
// Arabic-Indic digits and no time-check columns yet.
QString oldFile()
{
    static const QString path = [] {
        const QString p = dir().filePath(QStringLiteral("old.BELVOQ"));
        SqlDb::createDataFile(p).value();
        SqlDb db;
        db.transaction([&](Tx& tx) {
              const QString arabicTime = QStringLiteral("١٠:٤٥:٠٩");
              for (int i = 1; i <= sales; ++i)
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, date, time) "
                                              "VALUES (5, ?, ?, 0, '2022-05-01', ?)"),
                               {i * 1.5, i * 1.5, arabicTime})
                      .value();
              for (int i = 1; i <= purchases; ++i)
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, date, time) "
                                              "VALUES (5, ?, ?, 0, '2022-05-01', ?)"),
                               {i * 2.0, i * 2.0, arabicTime})
                      .value();
              for (int i = 1; i <= products; ++i) {
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, "
                                              "price_cost) VALUES (?, 10, ?, 8)"),
                               {QStringLiteral("p%1").arg(i), 6000000 + i})
                      .value();
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"),
                               {i, 6000000 + i})
                      .value();
                  if (i % 5 == 0)
                      tx.db()
                          .execute(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"),
                                   {i, 7000000 + i})
                          .value();
              }
              for (int i = 1; i <= deletedProducts; ++i)
                  tx.db()
                      .execute(QStringLiteral("INSERT INTO deletedprod (product_id, product_name, product_price, "
                                              "product_brc, price_cost) VALUES (?, 'd', 1, 1, 1)"),
                               {products + i})
                      .value();
          })
            .value();
        SqlDb::closeAll();
        return p;
    }();
    return path;
}

void repairOldFile(benchmark::State& state)
{
    const QString source = oldFile();
    for (auto _ : state) {
        // Each repair on an old file of its own, copied outside the time.
        state.PauseTiming();
        SqlDb::bindPath(benchdata::freshCopy(source));
        SqlDb db;
        state.ResumeTiming();
        const auto failures = startup::runAll(db, QString());
        if (!failures.isEmpty())
            state.SkipWithError("a repair failed");
    }
    SqlDb::closeAll();
}
BENCHMARK(repairOldFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// A later start from the opening of the file, its checks of the file
// included.
void laterStart(benchmark::State& state)
{
    const QString copy = benchdata::freshCopy(oldFile());
    SqlDb::bindPath(copy);
    {
        SqlDb db;
        (void)startup::runAll(db, QString());
    }
    benchdata::timeStartWithOpening(state, copy,
                                    [](SqlDb& db) { return startup::runAll(db, QString()).isEmpty(); });
    SqlDb::closeAll();
}
BENCHMARK(laterStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
