// Building and writing documents: an A4 report of 5,000 rows, a sale
// ticket of 40 lines, a purchase invoice of 300 lines on A4 and a purchase
// ticket of 40 lines, each from its rows to the finished PDF bytes.
#include "documents/common/numbertext.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/renderer.h"
#include "documents/purchases/purchaseinvoice.h"
#include "documents/sales/saleticket.h"
#include "support/saledocs.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// The whole spec, cell texts included, is made afresh on each call. reportA4 calls this inside its
// timed loop, so formatting the quantities and the money counts in its result.
reports::ReportSpec stockReport(int rows)
{
    reports::ReportSpec s;
    s.date = QStringLiteral("2024-03-05");
    s.time = QStringLiteral("09:30:00");
    s.title = QStringLiteral(" التقرير  : جرد المخزون  ");
    s.period = std::make_pair(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-05"));
    s.columns = {{QStringLiteral("المنتج"), 4}, {QStringLiteral("الكمية"), 1}, {QStringLiteral("السعر"), 2}, {QStringLiteral("الإجمالي"), 2}};
    s.numbered = true;
    for (int i = 0; i < rows; ++i) {
        // Quantities cycle through 1 to 17 and prices through 25.5 to 324.5, so the cells vary yet
        // stay the same from run to run: row 300 has 1 + 300 % 17 = 12 units at 25.5, a total of
        // 306.
        const double qty = 1 + i % 17;
        const double price = 25.5 + i % 300;
        s.rows.push_back({QStringLiteral("منتج رقم %1").arg(i), doctext::quantity(qty), doctext::money(price, 2), doctext::money(qty * price, 2)});
    }
    // The 7 follows the column figures above, 4 + 1 + 2 for the three columns before the total,
    // and the 2 is that of the total itself, so they change together. The amount is a fixed text,
    // not the sum of the rows.
    s.totals = {{QStringLiteral("الإجمالي"), 7, false}, {QStringLiteral("123,456.00"), 2, true}};
    return s;
}

void reportA4(benchmark::State& state)
{
    const int rows = int(state.range(0));
    int pages = 0;
    for (auto _ : state) {
        const doc::Document d = reports::reportA4(stockReport(rows));
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        auto info = doc::writePdf(d, out);
        if (!info.ok()) {
            // SkipWithError does not leave a range-based loop by itself, so the break must follow
            // it.
            state.SkipWithError("document failed");
            break;
        }
        // Pages add up over the iterations: dividing by the iteration count gives the pages of one
        // document, while kIsRate divides the same sum by the elapsed time.
        pages += info.value().pages;
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["pages"] = benchmark::Counter(double(pages) / double(state.iterations()));
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(reportA4)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void ticket80mm(benchmark::State& state)
{
    auto sale = support::fixtureSale();
    // The fixture's own lines go first, so that the ticket has exactly the 40 added below.
    sale.lines.clear();
    for (int i = 0; i < 40; ++i)
        sale.lines.push_back({QStringLiteral("منتج %1").arg(i), std::nullopt, 1.0 + i % 3, 120.0 + i, i % 4 == 0 ? 5.0 : 0.0, 0.0});
    int pages = 0;
    for (auto _ : state) {
        auto d = salesdocs::saleTicket80mm(sale, support::fixtureCaptions());
        // A failed build is carried over as a Result of bytes, which gives both arms one type and
        // lets the single check below catch a failure of either step.
        auto bytes = d.ok() ? doc::pdfBytes(d.value()) : Result<QByteArray>(d.failure());
        if (!bytes.ok()) {
            state.SkipWithError("ticket failed");
            break;
        }
        ++pages;
        benchmark::DoNotOptimize(bytes.value().size());
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(ticket80mm)->Unit(benchmark::kMillisecond);

purchasedocs::PurchaseDocument purchase(int lines)
{
    purchasedocs::PurchaseDocument d;
    d.paymentType = purchases::Term;
    d.number = 1234;
    d.date = QStringLiteral("2024-03-05");
    d.time = QStringLiteral("09:30:00");
    d.employee = QStringLiteral("كريم");
    d.shop.name = QStringLiteral("متجر النور");
    d.shop.address = QStringLiteral("حي السلام");
    d.shop.phone = QStringLiteral("0550123456");
    d.supplierId = 1;
    d.supplier = salesdocs::ClientBlock{QStringLiteral("مؤسسة الأمل"), QStringLiteral("البليدة"), QStringLiteral("0661"),
        QStringLiteral("F1"), QStringLiteral("S1"), QStringLiteral("A1"), QStringLiteral("R1")};
    d.supplierName = QStringLiteral("مؤسسة الأمل");
    for (int i = 0; i < lines; ++i)
        d.lines.append({QStringLiteral("منتج رقم %1").arg(i), 25.5 + i % 300, 1.0 + i % 17, std::nullopt});
    // These amounts agree with each other, 98765.5 - 5000 = 93765.5 and 93765.5 + 200 = 93965.5,
    // but do not come from the lines: asking for more lines lengthens the table and leaves the
    // totals as they are.
    d.storedTotal = 98765.5;
    d.storedPaid = 5000;
    d.storedRest = 93765.5;
    d.storedDiscount = 10;
    d.totals = {98765.5, 93765.5, 0, 5000, 10, -200, -93965.5};
    d.showBarcode = true;
    d.footer = QStringLiteral("نشكركم على زيارتكم");
    return d;
}

template <typename Build>
void purchaseDocument(benchmark::State& state, int lines, Build build)
{
    // Built once before the loop, unlike the report's spec, so the rows' own making is not timed.
    const purchasedocs::PurchaseDocument p = purchase(lines);
    int pages = 0;
    for (auto _ : state) {
        auto bytes = doc::pdfBytes(build(p));
        if (!bytes.ok()) {
            state.SkipWithError("document failed");
            break;
        }
        ++pages;
        benchmark::DoNotOptimize(bytes.value().size());
    }
    state.counters["documents/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

// Aim: under 100 ms.
void purchaseInvoiceA4(benchmark::State& state)
{
    purchaseDocument(state, 300, [](const purchasedocs::PurchaseDocument& p) {
        return purchasedocs::purchaseInvoiceA4(p, purchasedocs::A4Use::Printed, arabicwords::amountInWords);
    });
}
BENCHMARK(purchaseInvoiceA4)->Unit(benchmark::kMillisecond);

// Aim: under 20 ms.
void purchaseTicket80mm(benchmark::State& state)
{
    purchaseDocument(state, 40, [](const purchasedocs::PurchaseDocument& p) { return purchasedocs::purchaseTicket80mm(p); });
}
BENCHMARK(purchaseTicket80mm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first; offscreen lets the documents be laid out on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
