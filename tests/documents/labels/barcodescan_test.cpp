// Every barcode the program draws, read back by a barcode decoder from the
// page as the printer it goes to prints it: 203 dots per inch for the label
// and roll printers, 300 for A4, or the resolution of the queue it is
// printed on. Codes of 5, 8, 12 and 13 digits, the longest a shop's
// products and invoice numbers have.
#include "documents/common/printjob.h"
#include "documents/engine/output.h"
#include "documents/engine/renderer.h"
#include "documents/labels/barcodelabels.h"
#include "documents/labels/labelsheet.h"
#include "documents/purchases/purchaseinvoice.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleticket.h"
#include "support/pdftools.h"
#include "support/printscheduler.h"
#include "support/qtprinters.h"
#include "support/saledocs.h"

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Build = std::function<Result<doc::Document>(qint64 code)>;

labels::Label label(qint64 code)
{
    labels::Label l;
    l.code = code;
    l.name = QStringLiteral("حليب");
    l.price = 120;
    l.currency = QStringLiteral("دج");
    l.shopName = QStringLiteral("متجر النور");
    return l;
}

salesdocs::SaleDocument sale(qint64 number)
{
    auto s = support::fixtureSale();
    s.number = number;
    s.showBarcode = true;
    return s;
}

const salesdocs::InvoiceTexts invoiceTexts{QStringLiteral("فاتورة مبيعات"), QStringLiteral("اجل"), QStringLiteral("نشكركم على زيارتكم")};

struct Layout {
    const char* name;
    int dpi;
    bool padded; // an invoice number, padded to 12 digits
    Build build;
};

const Layout layouts[] = {
    {"label 40x20", 203, false, [](qint64 c) -> Result<doc::Document> { return labels::label40x20(label(c)); }},
    {"label 50x40", 203, false, [](qint64 c) -> Result<doc::Document> { return labels::label50x40(label(c)); }},
    {"label on an A4 page", 203, false, [](qint64 c) -> Result<doc::Document> { return labels::labelOnA4(label(c)); }},
    {"A4 label sheet", 300, false,
     [](qint64 c) { return labels::labelSheet({{QString::number(c), QStringLiteral("حليب"), 120}}, 1, 3, 2); }},
    {"sale invoice A4", 300, true, [](qint64 n) { return salesdocs::saleInvoiceA4(sale(n), invoiceTexts, support::fakeWords); }},
    {"sale invoice A5", 300, true, [](qint64 n) { return salesdocs::saleInvoiceA5(sale(n), invoiceTexts, support::fakeWords); }},
    {"sale ticket", 203, true, [](qint64 n) { return salesdocs::saleTicket80mm(sale(n), support::fixtureCaptions()); }},
    {"purchase invoice A4", 300, true,
     [](qint64 n) -> Result<doc::Document> {
         purchasedocs::PurchaseDocument p;
         p.number = n;
         p.showBarcode = true;
         return purchasedocs::purchaseInvoiceA4(p, purchasedocs::A4Use::Printed, support::fakeWords);
     }},
    {"purchase ticket", 203, true,
     [](qint64 n) -> Result<doc::Document> {
         purchasedocs::PurchaseDocument p;
         p.number = n;
         p.showBarcode = true;
         return purchasedocs::purchaseTicket80mm(p);
     }},
};

const qint64 codes[] = {12345, 61110001, 611100000001, 6111000000011};

} // namespace

TEST(BarcodeScan, EveryBarcodeReadsBackAtItsPrintersResolution)
{
    QTemporaryDir dir;
    for (const Layout& layout : layouts) {
        for (qint64 code : codes) {
            SCOPED_TRACE(std::string(layout.name) + " " + std::to_string(code));
            auto d = layout.build(code);
            ASSERT_TRUE(d.ok()) << d.failure().detail.toStdString();
            EXPECT_EQ(d.value().dotsPerInch, layout.dpi);
            const QString path = dir.filePath(QStringLiteral("code.pdf"));
            ASSERT_TRUE(doc::output::writeFile(d.value(), path).ok());
            const QString data = layout.padded ? QStringLiteral("%1").arg(code, 12, 10, QLatin1Char('0')) : QString::number(code);
            EXPECT_EQ(support::pdfBarcodes(path, layout.dpi), QStringList{QStringLiteral("CODE-39:") + data});
        }
    }
}

// Each kind printed through the print system to queues of their own
// drivers: 203 and 300 dots, one listing 150 to 1200 with 203 as its
// default, and a 180-dot one. Each spooled job, rendered at its queue's
// resolution as the queue prints it, reads back.
TEST(BarcodeScan, EveryBarcodeReadsBackAtItsQueuesResolution)
{
    support::PrintScheduler scheduler;
    const QString started = scheduler.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    const QList<QSizeF> papers{{595.28, 841.89}, {419.53, 595.28}, {113.39, 56.69}, {141.73, 113.39}};
    const support::TestDriver drivers[] = {
        {QStringLiteral("Dots 203"), {203}, 203, papers, true},
        {QStringLiteral("Dots 300"), {300}, 300, papers, true},
        {QStringLiteral("Dots 150-1200"), {150, 180, 203, 300, 600, 1200}, 203, papers, true},
        {QStringLiteral("Dots 180"), {180}, 180, papers, true},
    };
    // Printed one after the other, read back four at a time.
    struct Spooled {
        std::string what;
        QString file;
        int dpi = 0;
        QString data;
        QStringList read;
    };
    std::vector<Spooled> spooled;
    for (const support::TestDriver& driver : drivers) {
        const QString queue = driver.model.section(QLatin1Char(' '), 1).replace(QLatin1Char('-'), QLatin1Char('_'));
        ASSERT_TRUE(scheduler.addQueue(queue, &driver)) << queue.toStdString();
        PrinterRecord printer;
        printer.url = queue;
        printer.name = driver.model;
        for (const Layout& layout : layouts) {
            for (qint64 code : codes) {
                const std::string what = driver.model.toStdString() + ", " + layout.name + " " + std::to_string(code);
                SCOPED_TRACE(what);
                auto d = layout.build(code);
                ASSERT_TRUE(d.ok()) << d.failure().detail.toStdString();
                const Status printed = printjob::printService(d.value(), printer);
                ASSERT_TRUE(printed.ok()) << printed.failure().key.toStdString() << printed.failure().detail.toStdString();
                const auto jobs = scheduler.jobs(queue);
                ASSERT_FALSE(jobs.isEmpty());
                // The job carries the document's own name.
                EXPECT_EQ(jobs.last().title, d.value().name);
                EXPECT_FALSE(d.value().name.isEmpty());
                const QString data = layout.padded ? QStringLiteral("%1").arg(code, 12, 10, QLatin1Char('0')) : QString::number(code);
                spooled.push_back({what, scheduler.spooledDocument(jobs.last().id), driver.defaultResolution, data, {}});
            }
        }
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            for (size_t k = next++; k < spooled.size(); k = next++)
                spooled[k].read = support::pdfBarcodes(spooled[k].file, spooled[k].dpi);
        });
    for (std::thread& t : readers)
        t.join();
    for (const Spooled& s : spooled)
        EXPECT_EQ(s.read, QStringList{QStringLiteral("CODE-39:") + s.data}) << s.what;
}

// What the printer prints is what the queue's own filters make of the job:
// the page placed on the paper the job asks for, then painted in the
// printer's dots. Label queues of 203 and 300 dots that take custom sizes,
// a driverless label printer whose driver the scheduler makes, a roll
// queue listing long papers, an office queue of A4 alone: each label,
// ticket and invoice reads back from that raster, on a raster of the
// page's own size.
TEST(QueueRasterScan, EveryBarcodeReadsBackFromTheRasterOfItsQueue)
{
    support::PrintScheduler scheduler;
    const QString started = scheduler.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    support::DriverlessPrinter driverless;
    const QString answering = driverless.start();
    ASSERT_TRUE(answering.isEmpty()) << answering.toStdString();
    ASSERT_TRUE(scheduler.addDriverlessQueue(QStringLiteral("driverless"), driverless));

    const QSizeF a4(595, 842);
    support::TestDriver label203{QStringLiteral("Label 203"), {203}, 203, {a4, {288, 432}}, true};
    label203.raster = true;
    support::TestDriver label300 = label203;
    label300.model = QStringLiteral("Label 300");
    label300.resolutions = {300};
    label300.defaultResolution = 300;
    support::TestDriver roll{QStringLiteral("Roll 80"), {203}, 203, {{226.77, 841.89}, {226.77, 566.93}}, true};
    roll.raster = true;
    support::TestDriver office{QStringLiteral("Office"), {300}, 300, {a4}};
    office.raster = true;
    for (const auto* driver : {&label203, &label300, &roll, &office})
        ASSERT_TRUE(scheduler.addQueue(driver->model.section(QLatin1Char(' '), 0, 0) + driver->model.section(QLatin1Char(' '), 1),
                                       driver));

    // Every code length on each label size; an invoice number (always 12
    // digits) once on each ticket queue.
    const std::vector<qint64> allCodes(std::begin(codes), std::end(codes));
    const std::vector<qint64> longest{codes[std::size(codes) - 1]};
    struct Use {
        const char* layout;
        std::vector<qint64> codes;
    };
    struct Queue {
        const char* name;
        int dpi;
        std::vector<Use> uses;
    };
    const Queue queues[] = {
        {"Label203", 203, {{"label 40x20", allCodes}, {"label 50x40", allCodes}, {"sale ticket", longest}}},
        {"Label300", 300, {{"label 40x20", allCodes}, {"label 50x40", allCodes}, {"sale ticket", longest}}},
        {"driverless", 203, {{"label 40x20", allCodes}, {"label 50x40", allCodes}, {"sale ticket", longest}}},
        {"Roll80", 203, {{"sale ticket", {codes[0], codes[2]}}, {"purchase ticket", {codes[0], codes[2]}}}},
        {"Office", 300, {{"label on an A4 page", longest}, {"A4 label sheet", longest}, {"sale invoice A4", longest}}},
    };
    struct Print {
        std::string what;
        const Layout* layout = nullptr;
        qint64 code = 0;
    };
    // Each queue prints its jobs one after the other, the queues side by
    // side: a round sends one job to each, then reads each back.
    std::vector<std::vector<Print>> work;
    for (const Queue& q : queues) {
        work.emplace_back();
        for (const Use& use : q.uses) {
            const Layout& layout = *std::find_if(std::begin(layouts), std::end(layouts),
                                                 [&](const Layout& l) { return std::string(l.name) == use.layout; });
            for (qint64 code : use.codes)
                work.back().push_back({std::string(q.name) + ", " + use.layout + " " + std::to_string(code), &layout, code});
        }
    }
    for (size_t round = 0;; ++round) {
        struct Sent {
            const Queue* queue;
            const Print* print;
            QSizeF page;
            int job = 0;
            QStringList read;
            QSize dots;
        };
        std::vector<Sent> sent;
        for (size_t i = 0; i < std::size(queues); ++i) {
            if (round >= work[i].size())
                continue;
            const Queue& q = queues[i];
            const Print& p = work[i][round];
            SCOPED_TRACE(p.what);
            const QString queue = QString::fromLatin1(q.name);
            PrinterRecord printer;
            printer.url = queue;
            printer.name = queue;
            auto d = p.layout->build(p.code);
            ASSERT_TRUE(d.ok()) << d.failure().detail.toStdString();
            auto laid = doc::paginate(d.value());
            ASSERT_TRUE(laid.ok());
            const Status printed = printjob::printService(d.value(), printer);
            ASSERT_TRUE(printed.ok()) << printed.failure().key.toStdString() << printed.failure().detail.toStdString();
            const auto jobs = scheduler.jobs(queue);
            ASSERT_FALSE(jobs.isEmpty());
            sent.push_back({&q, &p, laid.value().pageSize, jobs.last().id, {}, {}});
        }
        if (sent.empty())
            break;
        for (Sent& s : sent) {
            SCOPED_TRACE(s.print->what);
            const QString queue = QString::fromLatin1(s.queue->name);
            ASSERT_TRUE(scheduler.waitCompleted(queue, s.job));
        }
        std::vector<std::thread> readers;
        for (Sent& s : sent)
            readers.emplace_back([&s, &scheduler, &driverless] {
                const QString queue = QString::fromLatin1(s.queue->name);
                const QImage dots =
                    support::rasterPage(queue == QLatin1String("driverless") ? driverless.lastDocument() : scheduler.rasterOutput(queue));
                s.dots = dots.size();
                s.read = support::barcodesOf(dots);
            });
        for (std::thread& t : readers)
            t.join();
        for (const Sent& s : sent) {
            SCOPED_TRACE(s.print->what);
            // The paper is the page: as wide and as long, in the queue's dots.
            EXPECT_NEAR(s.dots.width(), s.page.width() * s.queue->dpi / 72.0, 1.5);
            EXPECT_NEAR(s.dots.height(), s.page.height() * s.queue->dpi / 72.0, 1.5);
            const qint64 code = s.print->code;
            const QString data =
                s.print->layout->padded ? QStringLiteral("%1").arg(code, 12, 10, QLatin1Char('0')) : QString::number(code);
            EXPECT_EQ(s.read, QStringList{QStringLiteral("CODE-39:") + data});
        }
    }
}
