// The counter's prints after a sale: what a posted invoice or a saved quote
// becomes on paper, the texts taken from the print preferences, and the
// copies sent one job each; and a saved invoice printed again from the
// counter: what the file holds of it (its own date, time, note and tax,
// whatever the counter holds now) in the layout of the paper, one copy
// whatever the number of copies, with the balance lines of its own client
// only, and a print with no printer saying why.
#include "domain/sales/salefixture.h"

#include "base/prefs.h"
#include "documents/engine/output.h"
#include "documents/sales/counterprint.h"
#include "domain/sales/postsale.h"
#include "domain/sales/quotedocumentdata.h"
#include "domain/sales/reprint.h"
#include "platform/printing/printerapp.h"
#include "platform/printing/printprefs.h"
#include "support/pdftools.h"
#include "support/printscheduler.h"
#include "support/scopedprefs.h"

#include <QPrinter>

namespace {

using namespace salestest;
using counterprint::Kind;

class CounterPrintTest : public SaleFileTest {
public:
    void SetUp() override
    {
        SaleFileTest::SetUp();
        // The seeded logo of the fixture is no image; the shop here has none.
        exec("UPDATE iadadat SET Storename = 'Dar', address = 'Rue 5', phone = '0550', omla = 'DA', "
             "store_image = 'null'");
        exec("UPDATE amil SET amil_address = 'Oran', amil_number = '0661' WHERE amil_num = 1");
    }

    // A credit sale of milk and bread to Amina, 100 paid.
    qint64 creditSale()
    {
        sales::SaleInput in = cashSale({line(Milk, 2), line(Bread, 4, 0.5)}, 100);
        in.payType = sales::PayType::Credit;
        in.pickedClientId = Amina;
        in.clientName = QStringLiteral("Amina");
        in.headerDiscount = 6;
        const auto posted = sales::postSale(m_db, in);
        EXPECT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        return posted.valueOr({}).factId;
    }

    // Copies sent to the output, as documents.
    counterprint::Output recorder()
    {
        return [this](const doc::Document& d) {
            m_sent.append(d);
            return Status();
        };
    }

    // A saved invoice as the reprint reads it.
    sales::Reprint reprintOf(qint64 id)
    {
        auto loaded = sales::loadReprint(m_db, id);
        EXPECT_TRUE(loaded.ok() && loaded.value().has_value());
        return loaded.ok() && loaded.value() ? *loaded.value() : sales::Reprint{};
    }

    // Each job written to a PDF file of its own, as a printer would take it.
    counterprint::Output toPdfFiles()
    {
        return [this](const doc::Document& d) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            m_jobs.append(m_dir.filePath(QStringLiteral("job%1.pdf").arg(m_jobs.size() + 1)));
            printer.setOutputFileName(m_jobs.last());
            return doc::output::printDirect(d, printer);
        };
    }

    // The reprint's print preferences: the first-run captions without a
    // footer of the shop's own, three copies, no stamp image.
    void reprintChoices()
    {
        exec("UPDATE iadadat SET signator = 'null'");
        printprefs::saveDataprinter();
        prefs::remove(QStringLiteral("textf1"));
        prefs::setInteger(QStringLiteral("papercount"), 3);
    }

    support::ScopedPreferences m_prefs;
    QList<doc::Document> m_sent;
    QStringList m_jobs;
};

TEST_F(CounterPrintTest, CaptionsComeFromThePrintPreferencesOrSayNull)
{
    counterprint::PrintChoices none = counterprint::readChoices();
    const salesdocs::TicketCaptions bare = counterprint::ticketCaptions(none, Kind::Invoice, salesdocs::Cash);
    for (const QString& c : {bare.number, bare.paymentKind, bare.lineTotal, bare.total, bare.discount, bare.product,
                             bare.price, bare.quantity, bare.clientName, bare.clientPhone, bare.clientAddress,
                             bare.paid, bare.remainder})
        EXPECT_EQ(c.toStdString(), "null");
    EXPECT_EQ(bare.footer.toStdString(), "نشكركم على زيارتكم");
    EXPECT_EQ(bare.title.toStdString(), "فاتورة مبيعات");
    EXPECT_EQ(bare.paymentText.toStdString(), "");
    EXPECT_EQ(counterprint::ticketCaptions(none, Kind::Quote, salesdocs::Quote).footer.toStdString(),
              "نسعد بخدمتكم belvoqpos_sec");

    printprefs::saveDataprinter();
    prefs::setText(QStringLiteral("textf1"), QStringLiteral("Merci"));
    const counterprint::PrintChoices set = counterprint::readChoices();
    struct Case {
        Kind kind;
        int type;
        const char* title;
        const char* caption;
    };
    const Case cases[] = {
        {Kind::Invoice, salesdocs::Cash, "فاتورة مبيعات", "نقدا"},
        {Kind::Invoice, salesdocs::Credit, "فاتورة مبيعات", "اجل"},
        {Kind::Invoice, salesdocs::Card, "فاتورة مبيعات", "بطاقة"},
        {Kind::Invoice, salesdocs::Cheque, "فاتورة مبيعات", "شيك"},
        {Kind::Quote, salesdocs::Quote, "عرض سعر", "عرض سعر"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const salesdocs::TicketCaptions t = counterprint::ticketCaptions(set, c.kind, c.type);
        EXPECT_EQ(t.title.toStdString(), c.title);
        EXPECT_EQ(t.paymentText.toStdString(), c.caption);
        EXPECT_EQ(t.footer.toStdString(), "Merci");
        EXPECT_EQ(t.number.toStdString(), "الرقم");
        EXPECT_EQ(t.remainder.toStdString(), "الباقي");
        EXPECT_EQ(t.clientName.toStdString(), "إسم العميل");
        const salesdocs::InvoiceTexts i = counterprint::invoiceTexts(set, c.kind, c.type);
        EXPECT_EQ(i.title.toStdString(), c.title);
        EXPECT_EQ(i.paymentCaption.toStdString(), c.caption);
        EXPECT_EQ(i.footer.toStdString(), "Merci");
    }
}

TEST_F(CounterPrintTest, APostedInvoicePrintsWhatTheFileHolds)
{
    const qint64 id = creditSale();
    const auto record = sales::loadSaleDocument(m_db, id);
    ASSERT_TRUE(record.ok());
    const salesdocs::SaleDocument d = counterprint::invoiceDocument(
        record.value(), {-10, -147, 244, 6, QStringLiteral("unused"), QStringLiteral("Dar")},
        counterprint::readChoices());

    EXPECT_EQ(d.paymentType, salesdocs::Credit);
    EXPECT_EQ(d.number, id);
    EXPECT_EQ(d.date, saleDate);
    EXPECT_EQ(d.time, saleTime);
    EXPECT_EQ(d.note.toStdString(), "n");
    EXPECT_EQ(d.shop.name.toStdString(), "Dar");
    EXPECT_EQ(d.shop.address.toStdString(), "Rue 5");
    EXPECT_EQ(d.shop.currencyUnit.toStdString(), "DA");
    EXPECT_EQ(d.clientId, Amina);
    ASSERT_TRUE(d.client.has_value());
    EXPECT_EQ(d.client->name.toStdString(), "Amina");
    EXPECT_EQ(d.client->address.toStdString(), "Oran");
    EXPECT_EQ(d.client->phone.toStdString(), "0661");
    EXPECT_DOUBLE_EQ(d.previousBalance, -10);
    EXPECT_DOUBLE_EQ(d.currentBalance, -147);
    EXPECT_DOUBLE_EQ(d.counterDiscount, 6);
    ASSERT_TRUE(d.stored.has_value());
    // 238 + 10 - 2 = 246; the discount stored is 6 typed plus 4 x 0.5.
    EXPECT_DOUBLE_EQ(d.stored->total, 246);
    EXPECT_DOUBLE_EQ(d.stored->paid, 100);
    EXPECT_DOUBLE_EQ(d.stored->rest, 140);
    EXPECT_DOUBLE_EQ(d.stored->discount, 8);
    ASSERT_EQ(d.lines.size(), 2);
    EXPECT_EQ(d.lines[0].productName.toStdString(), "Milk");
    EXPECT_DOUBLE_EQ(d.lines[0].tax, 19);
    EXPECT_EQ(d.lines[1].priceUnit, std::optional<QString>(QStringLiteral(" ")));
    EXPECT_DOUBLE_EQ(d.lines[1].quantity, 4);
    EXPECT_DOUBLE_EQ(d.lines[1].rimis, 0.5);
}

TEST_F(CounterPrintTest, TheCopiesAndTheLayoutFollowThePaper)
{
    const qint64 id = creditSale();
    struct Case {
        int paperType;
        int copies;
        double width;
    };
    const Case cases[] = {
        {1, 1, doc::PageFormat::a4().width},
        {4, 3, doc::PageFormat::a5().width},
        {2, 2, doc::PageFormat::roll80().width},
        {3, 1, doc::PageFormat::roll80().width},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paperType);
        prefs::setInteger(QStringLiteral("papertype"), c.paperType);
        prefs::setInteger(QStringLiteral("papercount"), c.copies);
        m_sent.clear();
        const counterprint::PrintOutcome out = counterprint::printInvoice(m_db, id, {}, recorder());
        EXPECT_EQ(out.sent, c.copies);
        EXPECT_FALSE(out.failure.has_value());
        ASSERT_EQ(m_sent.size(), c.copies);
        for (const doc::Document& d : m_sent)
            EXPECT_DOUBLE_EQ(d.format.width, c.width);
    }
}

TEST_F(CounterPrintTest, AFailingCopyIsSkippedAndTheOthersStillGo)
{
    const qint64 id = creditSale();
    prefs::setInteger(QStringLiteral("papercount"), 3);
    int calls = 0;
    const counterprint::PrintOutcome out = counterprint::printInvoice(m_db, id, {}, [&](const doc::Document&) {
        return ++calls == 2 ? Status(Failure::ofKey(QStringLiteral("printerNotChosen"))) : Status();
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(out.sent, 2);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->key.toStdString(), "printerNotChosen");

    // No invoice printer at all: every copy fails with the reason.
    printerapp::invoicePrinter.reset();
    const counterprint::PrintOutcome none = counterprint::printInvoice(m_db, id, {}, counterprint::toInvoicePrinter);
    EXPECT_EQ(none.sent, 0);
    ASSERT_TRUE(none.failure.has_value());
    EXPECT_EQ(none.failure->key.toStdString(), "printerNotChosen");

    const counterprint::PrintOutcome missing = counterprint::printInvoice(m_db, 99, {}, recorder());
    EXPECT_EQ(missing.sent, 0);
    EXPECT_EQ(missing.failure->key.toStdString(), "invoiceNotFound");
}

TEST_F(CounterPrintTest, AQuotePrintsTheCountersLinesAndItsOwnNumberDateAndTime)
{
    sales::SaleInput in = cashSale({line(Bread, 4, 0.5)}, 0);
    in.payType = sales::PayType::Quote;
    in.pickedClientId = Amina;
    in.clientName = QStringLiteral("Amina");
    const auto posted = sales::postSale(m_db, in);
    ASSERT_TRUE(posted.ok());
    const auto quote = sales::loadQuoteDocument(m_db, posted.value().factId);
    ASSERT_TRUE(quote.ok());

    counterprint::PrintChoices choices = counterprint::readChoices();
    const counterprint::CounterValues counter{-20, -20, 8, 1, QStringLiteral("quote note"), QStringLiteral("Dar")};
    for (int paper : {1, 2}) {
        SCOPED_TRACE(paper);
        choices.paperType = paper;
        const salesdocs::SaleDocument d = counterprint::quoteDocument(quote.value(), in.lines, counter, choices);
        EXPECT_EQ(d.paymentType, salesdocs::Quote);
        EXPECT_EQ(d.number, 1);
        EXPECT_EQ(d.date, saleDate);
        EXPECT_EQ(d.time, saleTime);
        EXPECT_EQ(d.note.toStdString(), "quote note");
        EXPECT_FALSE(d.stored.has_value());
        EXPECT_DOUBLE_EQ(d.counterTotal, 8);
        EXPECT_EQ(d.clientId, Amina);
        ASSERT_EQ(d.lines.size(), 1);
        EXPECT_DOUBLE_EQ(d.lines[0].rimis, 0.5);
        // The A4 quote shows no balances, the ticket the counter's.
        EXPECT_DOUBLE_EQ(d.previousBalance, paper == 1 ? 0 : -20);
    }
}

// A printer that writes a PDF file receives the ticket as the invoice
// printer would: the number, the lines and the amounts are on it.
TEST_F(CounterPrintTest, ATicketReachesAPdfFilePrinter)
{
    const qint64 id = creditSale();
    prefs::setInteger(QStringLiteral("papertype"), 2);
    const QString path = m_dir.filePath(QStringLiteral("ticket.pdf"));
    const counterprint::PrintOutcome out = counterprint::printInvoice(m_db, id, {}, [&](const doc::Document& d) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return doc::output::printDirect(d, printer);
    });
    ASSERT_EQ(out.sent, 1);
    const QString text = support::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Milk"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bread")));
    EXPECT_TRUE(text.contains(QStringLiteral("246.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("140.00")));
}

TEST_F(CounterPrintTest, AReprintGoesOutOnceInTheLayoutOfThePaperAsTheFileHoldsIt)
{
    reprintChoices();
    const qint64 id = creditSale();
    exec("UPDATE fact SET byn = 'Gift wrap'");
    // A receipt of 25 from her since.
    exec("UPDATE amil SET rasif = 25 WHERE amil_num = 1");
    // What the reprint shows is the invoice's, not the counter's today.
    prefs::setText(QStringLiteral("text1"), QStringLiteral("Invoice copy"));
    prefs::setText(QStringLiteral("text24"), QStringLiteral("On credit"));
    const sales::Reprint reprint = reprintOf(id);
    // 25 paid in since, less the 140 left on the invoice; before the
    // invoice her balance stood at 25.
    EXPECT_DOUBLE_EQ(reprint.balanceAfter, -115);
    EXPECT_DOUBLE_EQ(reprint.balanceBefore, 25);

    struct Case {
        int paperType;
        QSizeF page;
        bool note; // the ticket has no place for the note
    };
    const Case cases[] = {
        {1, {595, 842}, true},
        {4, {420, 595}, true},
        {2, {227, 0}, false},
        {3, {227, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paperType);
        prefs::setInteger(QStringLiteral("papertype"), c.paperType);
        m_jobs.clear();
        const counterprint::PrintOutcome out = counterprint::printReprint(reprint, QStringLiteral("Dar"), toPdfFiles());
        EXPECT_EQ(out.sent, 1);
        EXPECT_FALSE(out.failure.has_value());
        ASSERT_EQ(m_jobs.size(), 1);
        const QSizeF size = support::pdfInfo(m_jobs.first()).pageSize;
        EXPECT_NEAR(size.width(), c.page.width(), 1.5);
        if (c.page.height() > 0) {
            EXPECT_NEAR(size.height(), c.page.height(), 1.5);
        }

        const QString text = support::pdfPlainText(m_jobs.first());
        EXPECT_EQ(text.contains(QStringLiteral("Gift wrap")), c.note) << text.toStdString();
        for (const QString& expected :
             {saleDate, saleTime, QStringLiteral("Invoice copy"),
              QStringLiteral("On credit"), QStringLiteral("belvoqpos_sec"), QStringLiteral("Milk"),
              // the tax charged: 19 on each of the two milks
              QStringLiteral("38.00"), QStringLiteral("246.00"), QStringLiteral("140.00"),
              // the balances of her own account
              QStringLiteral("115.00"), QStringLiteral("25.00")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n" << text.toStdString();
    }
}

TEST_F(CounterPrintTest, AReprintOfAWalkInInvoicePrintsNoBalanceAndADeadInvoiceIsNotFound)
{
    reprintChoices();
    creditSale();
    // A walk-in cash sale of bread, on another day.
    sales::SaleInput in = cashSale({line(Bread, 2)}, 5);
    in.date = QStringLiteral("2024-04-30");
    in.time = QStringLiteral("08:05:09");
    const auto posted = sales::postSale(m_db, in);
    ASSERT_TRUE(posted.ok());
    const qint64 walkIn = posted.value().factId;
    const sales::Reprint reprint = reprintOf(walkIn);
    EXPECT_DOUBLE_EQ(reprint.balanceBefore, 0);
    EXPECT_DOUBLE_EQ(reprint.balanceAfter, 0);
    EXPECT_FALSE(reprint.creditLimit.has_value());

    for (int paper : {1, 2}) {
        SCOPED_TRACE(paper);
        prefs::setInteger(QStringLiteral("papertype"), paper);
        m_jobs.clear();
        ASSERT_EQ(counterprint::printReprint(reprint, QStringLiteral("Dar"), toPdfFiles()).sent, 1);
        const QString text = support::pdfPlainText(m_jobs.first());
        EXPECT_TRUE(text.contains(QStringLiteral("2024-04-30"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("08:05:09")));
        EXPECT_FALSE(text.contains(QStringLiteral("الرصيد"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Amina")));
    }

    // Returned, cancelled, never written, or 0: nothing to reprint.
    exec("UPDATE fact SET state = 1 WHERE fact_id = 1");
    exec("INSERT INTO fact (fact_type, total, state, amil_id, date, time) VALUES (5, 3, 2, 0, '2024-01-01', '09:00:00')");
    for (qint64 id : {qint64(1), qint64(3), qint64(0), qint64(99)}) {
        SCOPED_TRACE(id);
        const auto none = sales::loadReprint(m_db, id);
        ASSERT_TRUE(none.ok());
        EXPECT_FALSE(none.value().has_value());
    }
}

TEST_F(CounterPrintTest, AReprintWithoutAPrinterSaysWhy)
{
    const sales::Reprint reprint = reprintOf(creditSale());
    printerapp::invoicePrinter.reset();
    const counterprint::PrintOutcome out =
        counterprint::printReprint(reprint, QStringLiteral("Dar"), counterprint::toInvoicePrinter);
    EXPECT_EQ(out.sent, 0);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->key.toStdString(), "printerNotChosen");
}

// An invoice of an older file stored the tax of one piece per line (19 for
// three milks at 80 charged 57, total 297). Every paper prints the tax the invoice stored,
// which the stored total was made with; the lines give the tax only where
// none is stored.
TEST_F(CounterPrintTest, AStoredInvoicePrintsTheTaxItStoredOnEveryPaper)
{
    struct Case {
        const char* name;
        QVariant storedTax;
        const char* printed;
        const char* notPrinted;
    };
    const Case cases[] = {
        {"stored under the old rule", 19.0, "19.00", "57.00"},
        {"nothing stored", QVariant(), "57.00", "19.00"},
    };
    for (const Case& c : cases) {
        freshFile();
        exec("UPDATE iadadat SET store_image = 'null', signator = 'null'");
        const qint64 id = m_db.insertData(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, "
                                                         "amil_id, byn, date, time, state, returner) VALUES (5, 297, "
                                                         "297, 0, 0, ?, 0, '', '2023-02-01', '09:00:00', 0, 0)"),
                                          {c.storedTax})
                              .value();
        exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
             "product_quantity, product_tax, rimis) VALUES (?, ?, 1, 'Milk', 80, 240, 3, 19, 0)",
             {id, id});
        for (int paper : {1, 4, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << ", paper " << paper);
            prefs::setInteger(QStringLiteral("papertype"), paper);
            const QString path = m_dir.filePath(QStringLiteral("stored%1.pdf").arg(paper));
            const counterprint::PrintOutcome out = counterprint::printInvoice(
                m_db, id, {}, [&](const doc::Document& d) {
                    auto written = doc::output::writeFile(d, path);
                    return written ? Status() : Status(written.failure());
                });
            ASSERT_EQ(out.sent, 1) << (out.failure ? out.failure->detail.toStdString() : std::string());
            const QString text = support::pdfText(path);
            EXPECT_TRUE(text.contains(QStringLiteral("297.00"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.printed))) << text.toStdString();
            EXPECT_FALSE(text.contains(QString::fromLatin1(c.notPrinted))) << text.toStdString();
        }
    }
}

// Printed through the print system: a queue that refuses the job (its
// quota used up) prints nothing and the print says the scheduler's reason,
// no copy counted as sent; a queue that takes it shows the ticket's name.
TEST_F(CounterPrintTest, ATicketTheQueueRefusesIsNotCountedAsSent)
{
    support::PrintScheduler scheduler;
    const QString started = scheduler.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    ASSERT_TRUE(scheduler.addQueue(QStringLiteral("caisse")));
    ASSERT_TRUE(scheduler.addQueue(QStringLiteral("full"), nullptr,
                                   {QStringLiteral("job-quota-period=86400"), QStringLiteral("job-k-limit=1")}));
    const auto before = printerapp::invoicePrinter;
    PrinterRecord printer;
    printer.url = QStringLiteral("caisse");
    printer.name = QStringLiteral("Caisse");
    printerapp::invoicePrinter = printer;
    prefs::setInteger(QStringLiteral("papertype"), 2);
    prefs::setInteger(QStringLiteral("papercount"), 2);
    const qint64 id = creditSale();

    const counterprint::PrintOutcome printed = counterprint::printInvoice(m_db, id, {}, counterprint::toInvoicePrinter);
    EXPECT_EQ(printed.sent, 2);
    EXPECT_FALSE(printed.failure);
    const auto jobs = scheduler.jobs(QStringLiteral("caisse"));
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs.last().title, QStringLiteral("فاتورة مبيعات %1").arg(id));

    // The first ticket fills the quota; the next copies are refused.
    printer.url = QStringLiteral("full");
    printerapp::invoicePrinter = printer;
    prefs::setInteger(QStringLiteral("papercount"), 1);
    ASSERT_EQ(counterprint::printInvoice(m_db, id, {}, counterprint::toInvoicePrinter).sent, 1);
    prefs::setInteger(QStringLiteral("papercount"), 2);
    const counterprint::PrintOutcome refused = counterprint::printInvoice(m_db, id, {}, counterprint::toInvoicePrinter);
    EXPECT_EQ(refused.sent, 0);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->key.toStdString(), "printRefused");
    // The service's reason, in the program's words.
    EXPECT_TRUE(refused.failure->subject.contains(Failure::ofKey(QStringLiteral("printReasonQuota")).userText()))
        << refused.failure->subject.toStdString();
    EXPECT_EQ(scheduler.jobs(QStringLiteral("full")).size(), 1);
    printerapp::invoicePrinter = before;
}

} // namespace
