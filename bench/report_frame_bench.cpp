// The A4 report frame at a year of cash movement: 50,000 rows through the
// cash movement layout, timed apart as the tree (rows to boxes), the
// layout (measuring and breaking into pages) and the whole way to the
// PDF bytes, so that a slow report shows where its time goes.
#include "documents/cashbox/boxpdfs.h"
#include "documents/engine/renderer.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// A year of cash movement: a sale, a purchase, an expense or a deposit a
// row, with the texts the journal holds.
Rows movement(int count)
{
    static const char* says[] = {"بيع فاتورة رقم", "شراء من المورد", "مصروف كهرباء الشهر", "إيداع في الصندوق"};
    Rows rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const bool in = i % 4 != 1 && i % 4 != 2;
        const double amount = 12.5 + (i * 37) % 9000 / 4.0;
        rows.append(Row::of({{"tid", qint64(i + 1)},
                             {"date", QStringLiteral("2024-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                             {"laho", in ? QVariant(amount) : QVariant(qint64(0))},
                             {"alih", in ? QVariant(qint64(0)) : QVariant(amount)},
                             {"byn", QStringLiteral("%1 %2").arg(QString::fromUtf8(says[i % 4])).arg(1000 + i)}}));
    }
    return rows;
}

doc::Document cashMovement(const Rows& rows)
{
    const reports::DocumentHead head = reports::headOf(QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"),
                                                       QStringLiteral("2025-01-02"), QStringLiteral("09:30:00"),
                                                       QStringLiteral("null"));
    return boxpdfs::cashMovementDocument(rows, head, {1e6, 4e5, 6e5, 6e5}, {QStringLiteral("دينار")},
                                         {QStringLiteral("سنتيم")});
}

void tree(benchmark::State& state)
{
    const Rows rows = movement(int(state.range(0)));
    for (auto _ : state) {
        doc::Document d = cashMovement(rows);
        benchmark::DoNotOptimize(d.blocks.size());
    }
}
BENCHMARK(tree)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void layout(benchmark::State& state)
{
    const doc::Document d = cashMovement(movement(int(state.range(0))));
    int pages = 0;
    for (auto _ : state) {
        auto info = doc::paginate(d);
        if (!info.ok()) {
            state.SkipWithError("layout failed");
            break;
        }
        pages = info.value().pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(layout)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Rows to bytes, the way a report goes out: under 2 s for the year.
void wholeReport(benchmark::State& state)
{
    const Rows rows = movement(int(state.range(0)));
    for (auto _ : state) {
        const doc::Document d = cashMovement(rows);
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        auto info = doc::writePdf(d, out);
        if (!info.ok()) {
            state.SkipWithError("document failed");
            break;
        }
        state.counters["pages"] = info.value().pages;
        state.counters["MB"] = double(bytes.size()) / 1e6;
    }
}
BENCHMARK(wholeReport)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
