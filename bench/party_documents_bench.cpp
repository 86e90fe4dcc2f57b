// The party documents from their rows to the finished PDF: a list of
// 10,000 clients and the detailed document of 200 invoices of 20 lines,
// each beside the plain report frame laying out the same rows ("raw"),
// and one A4 voucher printed on a printer that writes a PDF file.
#include "benchreport.h"

#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/output.h"
#include "documents/engine/renderer.h"
#include "documents/parties/grap1.h"
#include "documents/parties/partyinvoices.h"
#include "documents/parties/partylists.h"

#include <QApplication>
#include <QBuffer>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

using partydocs::Party;

// Shared by the documents below, with a fixed date and time so that each run prints the same text.
// The third value is the word null as text, whereas the fourth is a null QString.
const reports::DocumentHead head{QStringLiteral("2024-06-03"), QStringLiteral("10:05:09"), QStringLiteral("null"), QString(), 2};

// plainSpec reads these cells back by their keys, so a renamed key must change there too.
Rows clientDebts(int count)
{
    Rows rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        // The amounts repeat every 300 rows and each seventh client also has a laho: id 7 gives
        // 32.5, 40 and 72.5, while id 8 gives 33.5, 0 and 33.5.
        const double tot = 25.5 + i % 300;
        const double laho = i % 7 == 0 ? 40.0 : 0.0;
        rows.append(Row::of({{"id", qint64(i)}, {"name", QStringLiteral("عميل رقم %1").arg(i)}, {"tot", tot},
                             {"laho", laho}, {"tott", tot + laho}}));
    }
    return rows;
}

// The same rows through the frame alone: texts already made, columns in
// fixed shares.
reports::ReportSpec plainSpec(const Rows& rows)
{
    reports::ReportSpec s;
    s.date = head.date;
    s.time = head.time;
    s.title = QStringLiteral("التقرير  : ذمم العملاء  ");
    s.columns = {{QStringLiteral("#"), 1}, {QStringLiteral("الإسم"), 4}, {QStringLiteral("الباقي"), 2},
                 {QStringLiteral("الرصيد"), 2}, {QStringLiteral("الإجمالي"), 2}};
    for (const Row& r : rows)
        s.rows.push_back({r.text(QStringLiteral("id")), r.text(QStringLiteral("name")), r.text(QStringLiteral("tot")),
                          r.text(QStringLiteral("laho")), r.text(QStringLiteral("tott"))});
    s.totals = {{QStringLiteral("الأجمالي"), 5, false}, {QStringLiteral("1.0"), 2, true}};
    return s;
}

// The two lists run in parallel: lines[i] and totals[i] belong to the same invoice, number i + 1.
struct Invoices {
    QList<Rows> lines;
    Rows totals;
};

// With 20 lines the prices run from 12.5 to 31.5 and add up to 440, so at two of each an invoice
// totals 880; tq is then 40 and, with 10 in tp, tr is 870. The invoices differ in their number
// alone.
Invoices invoices(int count, int lines)
{
    Invoices out;
    for (int f = 1; f <= count; ++f) {
        Rows l;
        double total = 0;
        for (int i = 0; i < lines; ++i) {
            const double price = 12.5 + i;
            l.append(Row::of({{"fact_id", qint64(f)}, {"product_id", qint64(i + 1)},
                              {"product_name", QStringLiteral("منتج %1").arg(i)}, {"product_price", price},
                              {"product_quantity", 2.0}, {"price_total", price * 2}}));
            total += price * 2;
        }
        out.lines.append(l);
        out.totals.append(Row::of({{"idf", qint64(f)}, {"tf", total}, {"tq", 2.0 * lines}, {"rms", 0.0},
                                   {"tp", 10.0}, {"tr", total - 10}, {"tax", 0.0}}));
    }
    return out;
}

// Makes the PDF bytes and tells the caller whether to go on. On false the state is already marked
// as failed and the caller must break out of its loop. reportA4 returns a plain document, which
// turns into a successful Result for this parameter.
bool written(benchmark::State& state, const Result<doc::Document>& d)
{
    if (!d) {
        state.SkipWithError("document failed");
        return false;
    }
    auto bytes = doc::pdfBytes(d.value());
    if (!bytes) {
        state.SkipWithError("document not written");
        return false;
    }
    benchmark::DoNotOptimize(bytes.value().size());
    return true;
}

void clientList(benchmark::State& state)
{
    const Rows rows = clientDebts(int(state.range(0)));
    for (auto _ : state) {
        if (!written(state, partydocs::debtsList(Party::Client, rows, head)))
            break;
    }
}
// The 10000 in the name is plain text; the row count comes from Arg, so the two change together,
// here and in the twin below.
BENCHMARK(clientList)->Name("clientList10000/ours")->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void plainList(benchmark::State& state)
{
    const Rows rows = clientDebts(int(state.range(0)));
    for (auto _ : state) {
        // plainSpec runs in the loop, so turning the cells into text counts here, just as
        // clientList starts each pass from the raw rows.
        if (!written(state, reports::reportA4(plainSpec(rows))))
            break;
    }
}
BENCHMARK(plainList)->Name("clientList10000/raw")->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void invoiceDetails(benchmark::State& state)
{
    const Invoices in = invoices(200, 20);
    const reports::CurrencyWords words{{QStringLiteral("دينار")}, {QStringLiteral("سنتيم")}};
    for (auto _ : state) {
        if (!written(state, partydocs::invoiceDetails(Party::Client, in.lines, in.totals, head, QStringLiteral("أحمد"), words)))
            break;
    }
}
BENCHMARK(invoiceDetails)->Name("invoices200x20/ours")->Unit(benchmark::kMillisecond)->MinTime(3.0);

void plainInvoices(benchmark::State& state)
{
    Rows all;
    // Naming the member of the temporary directly keeps the whole Invoices alive for the loop. The
    // result is 200 x 20 = 4000 rows in one table.
    for (const Rows& l : invoices(200, 20).lines)
        all += l;
    reports::ReportSpec s;
    s.date = head.date;
    s.time = head.time;
    s.columns = {{QStringLiteral("#"), 1}, {QStringLiteral("اسم المنتج"), 4}, {QStringLiteral("السعر"), 2},
                 {QStringLiteral("الكميه"), 2}, {QStringLiteral("الإجمالي"), 2}};
    // Here the texts are made before the loop, so this twin times only the layout and the PDF. The
    // first cell restarts at 1 with each invoice.
    for (const Row& r : all)
        s.rows.push_back({r.text(QStringLiteral("product_id")), r.text(QStringLiteral("product_name")),
                          r.text(QStringLiteral("product_price")), r.text(QStringLiteral("product_quantity")),
                          r.text(QStringLiteral("price_total"))});
    for (auto _ : state) {
        if (!written(state, reports::reportA4(s)))
            break;
    }
}
BENCHMARK(plainInvoices)->Name("invoices200x20/raw")->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A voucher as a screen prints it: the settings row read, the document
// built and sent as one job.
void voucherA4(benchmark::State& state)
{
    // Declared first so that it is destroyed last: it deletes the folder holding the data file and
    // the PDF.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.BELVOQ"));
    if (!SqlDb::createDataFile(path).ok()) {
        state.SkipWithError("no data file");
        return;
    }
    SqlDb db;
    (void)startup::runAll(db, QStringLiteral("null"));
    const QString out = dir.filePath(QStringLiteral("job.pdf"));
    // Plays the printer of a screen: a new QPrinter for each job, writing to the same PDF path
    // every time. It holds `out` by reference, so it must not outlive this function.
    const doc::output::Sender printer = [&](const doc::Document& d) {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return doc::output::printDirect(d, p);
    };
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
    for (auto _ : state) {
        const Status s = Grap1::sandA4(unit, subunit, 17, head.date, head.time, QStringLiteral("أحمد"), 1500.5, 300.0,
                                       QStringLiteral("دفعة على الحساب"), true, QStringLiteral("null"), printer);
        if (!s) {
            state.SkipWithError("voucher not printed");
            break;
        }
    }
    // The connections are closed before `dir` removes the data file, which Windows may refuse to
    // delete while it is open.
    SqlDb::closeAll();
}
BENCHMARK(voucherA4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt reads it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
