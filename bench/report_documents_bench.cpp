// The longest report document of a year of the report-volume shop, the
// sales of the period (some 320,000 lines on 13,000 pages), from its read
// to the written PDF: its time, and the memory of the process for it, as
// counters in MB: `peak_MB` the most it held above what it held before,
// `after_MB` what it still holds above that once the rows, the document and
// its bytes are gone and the freed memory has been given back as after
// every report run. Aim: a peak under 300 MB, and back within 50 MB.
#include "benchmemory.h"
#include "benchreport.h"
#include "reportvolume.h"

#include "base/heapsettings.h"
#include "documents/engine/renderer.h"
#include "documents/reports/salesreportdocs.h"
#include "domain/reports/salesreports.h"

#include <QBuffer>
#include <QGuiApplication>

namespace {

void periodSalesDocument(benchmark::State& state)
{
    SqlDb& db = benchdata::boundHandle(reportvolume::dataFile());
    const reportdata::Period year{reportvolume::yearFrom, reportvolume::yearTo};
    const reports::DocumentHead head = reports::headOf(year.from, year.to, QStringLiteral("2025-01-02"),
                                                       QStringLiteral("09:30:00"), QStringLiteral("null"));
    const reports::CurrencyWords words{{QStringLiteral("دينار")}, {QStringLiteral("سنتيم")}};
    double peak = 0;
    double after = 0;
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        heapsettings::giveBackFreed();
        const double before = benchmemory::statusMB("VmRSS");
        benchmemory::resetPeak();
        {
            auto sales = reportdata::periodSales(db, year, head.places);
            if (!sales) {
                state.SkipWithError("the fetch failed");
                break;
            }
            QByteArray pdf;
            QBuffer out(&pdf);
            out.open(QIODevice::WriteOnly);
            auto info = doc::writePdf(shoppdf::pdfshop1Document(sales.value(), head, words), out);
            if (!info) {
                state.SkipWithError("the document failed");
                break;
            }
            bytes = pdf.size();
            pages = info.value().pages;
        }
        heapsettings::giveBackFreed();
        peak = std::max(peak, benchmemory::statusMB("VmHWM") - before);
        after = std::max(after, benchmemory::statusMB("VmRSS") - before);
    }
    state.counters["peak_MB"] = peak;
    state.counters["after_MB"] = after;
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = double(bytes) / 1e6;
}
BENCHMARK(periodSalesDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
