// The start-time padding of dates kept with a one-digit month or day, on
// the report-volume file (300,000 sales, 1,000,000 sale lines, the cash
// journal, vouchers, purchases, returns, expenses and write-offs): what
// every start pays on a file that holds no such date, and the one start
// that pads them on a file where every hundredth sale and journal row has
// one. The file is opened before the timing: what a start pays for the
// padding alone.
#include "benchdata.h"
#include "benchreport.h"
#include "reportvolume.h"

#include "data/sqldb.h"
#include "data/startup/datepadding.h"

namespace {

void cleanFile(benchmark::State& state)
{
    SqlDb::bindPath(benchdata::freshCopy(reportvolume::dataFile()));
    SqlDb db;
    (void)db.intialDb();
    for (auto _ : state) {
        if (!startup::padStoredDates(db).ok())
            state.SkipWithError("the repair failed");
    }
    SqlDb::closeAll();
}
BENCHMARK(cleanFile)->Name("padStoredDates/noneToPad")->Unit(benchmark::kMillisecond)->Iterations(5);

void oldFile(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = benchdata::freshCopy(reportvolume::dataFile());
        {
            benchdata::RawHandle raw{path};
            raw.exec("UPDATE fact SET date = CAST(substr(date, 1, 4) AS TEXT) || '-' || CAST(CAST(substr(date, 6, 2) AS INTEGER) AS TEXT) "
                     "|| '-' || CAST(CAST(substr(date, 9, 2) AS INTEGER) AS TEXT) WHERE fact_id % 100 = 0");
            raw.exec("UPDATE editboxmoney SET date = CAST(substr(date, 1, 4) AS TEXT) || '-' || CAST(CAST(substr(date, 6, 2) AS INTEGER) AS TEXT) "
                     "|| '-' || CAST(CAST(substr(date, 9, 2) AS INTEGER) AS TEXT) WHERE rapp_id % 100 = 0");
        }
        SqlDb::bindPath(path);
        SqlDb db;
        state.ResumeTiming();
        if (!startup::padStoredDates(db).ok())
            state.SkipWithError("the repair failed");
        state.PauseTiming();
        SqlDb::closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(oldFile)->Name("padStoredDates/everyHundredthSale")->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv);
}
