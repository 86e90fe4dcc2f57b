// Reprints and labels: a stored invoice of 300 lines read from a data file,
// built and written as "1.pdf" (target under 100 ms), and one product label
// built, written and handed to a printer that only records it (target under
// 30 ms). The fonts are read once per run, at the first document.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "documents/engine/output.h"
#include "documents/labels/barcodelabels.h"
#include "documents/sales/storedinvoiceprint.h"
#include "support/datafile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A data file holding one credit invoice of `lines` lines; its number.
Result<qint64> invoiceOf(SqlDb& db, int lines)
{
    return db.transaction([&](Tx&) {
        const qint64 id = db.insertData(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, "
                                                       "amil_id, byn, date, time, state) VALUES (4, ?, 0, ?, 0, 0, 0, "
                                                       "'', '2024-06-02', '11:20:30', 0)"),
                                          {lines * 37.5, lines * 37.5})
                              .value();
        for (int i = 0; i < lines; ++i) {
            db.execute(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "price_total, product_quantity, product_tax, rimis) VALUES (?, ?, 0, ?, 25, 37.5, "
                                      "1.5, 0.5, 0)"),
                       {id, id, QStringLiteral("منتج رقم %1").arg(i)})
                .value();
        }
        return id;
    });
}

void storedInvoice300(benchmark::State& state)
{
    QTemporaryDir dir;
    support::freshDataFile(dir);
    SqlDb db;
    (void)startup::runAll(db, QString()); // the settings row and the other seeds
    const auto made = invoiceOf(db, int(state.range(0)));
    if (!made) {
        state.SkipWithError("no invoice");
        return;
    }
    const qint64 id = made.value();
    for (auto _ : state) {
        auto path = storedinvoices::factshow(db, id, QStringLiteral("اجل"));
        if (!path) {
            state.SkipWithError(path.failure().detail.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(path.value());
    }
    SqlDb::closeAll();
}
BENCHMARK(storedInvoice300)->Arg(300)->Unit(benchmark::kMillisecond);

void oneLabel(benchmark::State& state)
{
    labels::Label label;
    label.currency = QStringLiteral("دينار");
    label.code = 6130001234567;
    label.price = 1250.5;
    label.name = QStringLiteral("حليب كامل الدسم 1 لتر");
    label.shopName = QStringLiteral("متجر النور");
    PrinterRecord printer;
    printer.url = QStringLiteral("recorder");
    int jobs = 0;
    const printjob::Sender recorder = [&](const doc::Document& d, const PrinterRecord&) {
        jobs += int(d.blocks.size());
        return Status();
    };
    for (auto _ : state) {
        if (!labels::bbarcode40x20(label, printer, recorder)) {
            state.SkipWithError("label failed");
            break;
        }
    }
    benchmark::DoNotOptimize(jobs);
}
BENCHMARK(oneLabel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QDir().mkpath(QFileInfo(doc::output::documentsPath(QStringLiteral("1.pdf"))).absolutePath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
