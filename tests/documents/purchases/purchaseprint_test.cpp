// The purchase documents as the purchase screen and the supplier screens
// print them, on a real data file and a printer writing PDF files: one job
// on the invoice printer in the layout of the paper, "1.pdf" written, the
// reprint from the stored invoice, the view of a stored invoice, and a
// print with no printer saying so before anything is written.
#include "documents/purchases/purchaseprint.h"

#include "base/prefs.h"
#include "platform/printing/printerapp.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/printscheduler.h"
#include "support/purchasefile.h"
#include "support/scopedprefs.h"

#include <QFile>

namespace {

// Prints purchases stored in a data file and reads the results back as PDF text and page sizes.
// SetUp puts a PDF-writing printer in the global record and adds one supplier; the tests then
// store an invoice or an order and print it. printSaved() is given the dialog's figures built by
// saved(), printReprint() what loadPurchaseReprint() read from the file, and fbactshow() writes
// the page without sending a job. Jobs are counted through m_printer.files(), except in the last
// test, which sends to a print scheduler and reads its queue.
class PurchasePrintTest : public support::PurchaseFileTest {
public:
    void SetUp() override
    {
        PurchaseFileTest::SetUp();
        // Kept as an optional, so TearDown also puts back the state of no printer chosen.
        m_before = printerapp::invoicePrinter;
        printerapp::invoicePrinter = support::PdfPrinter::record();
        m_supplier = addFullSupplier(QStringLiteral("Nour"), 30);
    }
    void TearDown() override
    {
        printerapp::invoicePrinter = m_before;
        PurchaseFileTest::TearDown();
    }

    // The figures agree: 3 x 40 + 0.5 x 20 = 130, less the discount of 10 and the 20 paid leaves a
    // rest of 100. The number has to be that of a stored row, or the print fails.
    purchases::SavedPurchase saved(qint64 number, int type)
    {
        purchases::SavedPurchase s;
        s.number = number;
        s.paymentType = type;
        s.lines = {{1, QStringLiteral("sucre"), 3, 40, 55}, {2, QStringLiteral("lait"), 0.5, 20, 30}};
        s.supplierId = m_supplier;
        s.supplierName = QStringLiteral("Nour");
        s.total = 130;
        s.discount = 10;
        s.rest = 100;
        s.paid = 20;
        s.balanceBefore = -30;
        s.note = QStringLiteral("note saisie");
        s.date = QStringLiteral("2024-03-01");
        s.time = QStringLiteral("09:15:30");
        s.footer = QStringLiteral("Merci");
        s.shopName = QStringLiteral("Dar");
        s.shopAddress = QStringLiteral("Rue 5");
        s.shopPhone = QStringLiteral("0550");
        return s;
    }

    QString documentsFile(const char* name) const { return m_documents.path() + QLatin1Char('/') + QLatin1String(name); }

    std::optional<PrinterRecord> m_before;
    qint64 m_supplier = 0;
    support::PdfPrinter m_printer;
};

TEST_F(PurchasePrintTest, APrintAfterASaveIsOneJobInThePaperOfTheScreenWithTheBalanceAfter)
{
    support::ScopedPreferences prefs;
    prefs::setInteger(QStringLiteral("papercount"), 3);
    // The same amounts as in saved() but stored without lines, so the product names found on the
    // page come from the SavedPurchase and not from the file.
    const qint64 id = addInvoice(4, m_supplier, 130, 20, 100, 10, {});
    for (int paper : {1, 2, 3, 4}) {
        SCOPED_TRACE(paper);
        purchases::SavedPurchase s = saved(id, purchases::Term);
        s.paperType = paper;
        // The files pile up over the loop, so each paper is measured against the count before it.
        const int jobs = m_printer.files().size();
        auto printed = purchasedocs::printSaved(m_db, s, m_printer.sender());
        ASSERT_TRUE(printed.ok()) << printed.failure().detail.toStdString();
        ASSERT_TRUE(printed.value().has_value());
        // The rest is owed on top of the earlier balance of -30, which makes -130; the page shows
        // it as 130.00 without the sign.
        EXPECT_DOUBLE_EQ(*printed.value(), -100 - 30);
        ASSERT_EQ(m_printer.files().size(), jobs + 1) << "one job whatever papercount says";
        EXPECT_TRUE(QFile::exists(documentsFile("1.pdf")));
        const QString text = support::pdfPlainText(m_printer.files().last());
        const QSizeF size = support::pdfPageSize(m_printer.files().last(), 1);
        // Paper 1 is A4, 595.28 points wide. Each of the other three values gives the ticket,
        // where 80 mm is 226.77 points.
        if (paper == 1) {
            EXPECT_NEAR(size.width(), 595.28, 1);
            EXPECT_TRUE(text.contains(QStringLiteral("130.00")));  // the stored total
            // 130 less the discount of 10.
            EXPECT_TRUE(text.contains(QStringLiteral("120.00")));  // its net
            EXPECT_TRUE(text.contains(QStringLiteral("F1")));      // the supplier's NIF
        } else {
            EXPECT_NEAR(size.width(), 226.77, 1);
            EXPECT_TRUE(text.contains(QStringLiteral("Nour")));
            EXPECT_TRUE(text.contains(QStringLiteral("Rue 5")));
        }
        EXPECT_TRUE(text.contains(QStringLiteral("sucre")));
        EXPECT_TRUE(text.contains(QStringLiteral("130.00")));       // the balance after, 130 the shop owes
        EXPECT_TRUE(text.contains(QStringLiteral("2024-03-01")));
    }
    // Two prints of one purchase are alike.
    purchases::SavedPurchase s = saved(id, purchases::Term);
    ASSERT_TRUE(purchasedocs::printSaved(m_db, s, m_printer.sender()).ok());
    ASSERT_TRUE(purchasedocs::printSaved(m_db, s, m_printer.sender()).ok());
    // The two prints just made are the last two files; the earlier ones belong to the loop over
    // the papers.
    const int n = m_printer.files().size();
    EXPECT_EQ(support::pdfText(m_printer.files().at(n - 1)), support::pdfText(m_printer.files().at(n - 2)));
}

TEST_F(PurchasePrintTest, AnOrderPrintsItsStoredTotalWithoutPaidRestOrBalance)
{
    const qint64 order = addOrder(88);
    // saved() also fills in a paid amount, a rest and a balance of -30. They stay set here, so it
    // is the order type that has to keep them off the page.
    purchases::SavedPurchase s = saved(order, purchases::Order);
    s.total = 88;
    auto printed = purchasedocs::printSaved(m_db, s, m_printer.sender());
    ASSERT_TRUE(printed.ok()) << printed.failure().detail.toStdString();
    // A print that succeeds but has no balance to report returns an empty optional, which is not a
    // failure.
    EXPECT_FALSE(printed.value().has_value());
    const QString text = support::pdfPlainText(m_printer.files().last());
    EXPECT_TRUE(text.contains(QStringLiteral("88.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("المدفوع")));
    // The earlier balance of -30 would be printed as 30.00.
    EXPECT_FALSE(text.contains(QStringLiteral("30.00"))) << "no balance rows";
}

TEST_F(PurchasePrintTest, NoPrinterOrAMissingRowPrintsAndWritesNothingAndSaysWhy)
{
    const qint64 id = addInvoice(5, m_supplier, 130, 130, 0, 0, {});
    // The invoice exists and its amounts are in order, so the printer not being chosen is the one
    // thing that can stop this print.
    printerapp::invoicePrinter.reset();
    auto none = purchasedocs::printSaved(m_db, saved(id, purchases::Cash), m_printer.sender());
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().key, QStringLiteral("printerNotChosen"));
    EXPECT_TRUE(m_printer.files().isEmpty());
    // Has to be checked here, while no print in this test has succeeded, because a successful one
    // writes this file.
    EXPECT_FALSE(QFile::exists(documentsFile("1.pdf")));

    printerapp::invoicePrinter = support::PdfPrinter::record();
    // The printer is back and only the number is wrong: no row is stored under id + 50.
    auto missing = purchasedocs::printSaved(m_db, saved(id + 50, purchases::Cash), m_printer.sender());
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(m_printer.files().isEmpty());

    // Jobs are counted from 1, so even the first is refused. Printer and row are both good this
    // time, which leaves the sender's refusal as the cause.
    m_printer.failFromJob(1);
    auto refused = purchasedocs::printSaved(m_db, saved(id, purchases::Cash), m_printer.sender());
    EXPECT_FALSE(refused.ok()) << "a job the printer refuses is not a success";
}

TEST_F(PurchasePrintTest, AReprintPrintsTheStoredInvoiceOnce)
{
    support::ScopedPreferences prefs;
    prefs::setInteger(QStringLiteral("papercount"), 4);
    prefs::setBoolean(QStringLiteral("bool8"), true);
    // 300 - 10 = 290 net, and 290 - 50 = 240 rest. With the supplier's 30 from SetUp the balance
    // after is 270, the last amount searched for below.
    const qint64 id = addInvoice(4, m_supplier, 300, 50, 240, 10, {{1, QStringLiteral("sucre"), 100, 3}}, 0,
                                 QStringLiteral("bon 17"), QStringLiteral("2023-11-20"), QStringLiteral("16:45:01"));
    auto loaded = purchases::loadPurchaseReprint(m_db, id);
    // The load can succeed and still hold no invoice, so both are checked before the dereference.
    ASSERT_TRUE(loaded.ok() && loaded.value());
    for (int paper : {1, 2}) {
        SCOPED_TRACE(paper);
        const Status printed = purchasedocs::printReprint(m_db, *loaded.value(), paper, QStringLiteral("null"),
                                                          QStringLiteral("Dar"), m_printer.sender());
        ASSERT_TRUE(printed.ok()) << printed.failure().detail.toStdString();
        const QString text = support::pdfPlainText(m_printer.files().last());
        for (const char* stored : {"2023-11-20", "16:45:01", "bon 17", "Nour", "10.00", "290.00", "270.00"}) {
            if (paper == 2 && QByteArray(stored) == "bon 17")
                continue; // the ticket has no note
            EXPECT_TRUE(text.contains(QString::fromUtf8(stored))) << stored << "\n" << text.toStdString();
        }
    }
    // One file for each of the two papers; a papercount of 4 that was obeyed would have made
    // eight.
    EXPECT_EQ(m_printer.files().size(), 2);
}

TEST_F(PurchasePrintTest, TheViewOfAStoredInvoiceIsWrittenAndGivesItsPath)
{
    // Without a discount the net equals the total, and 50 paid leaves the 250 looked for below.
    const qint64 id = addInvoice(4, m_supplier, 300, 50, 250, 0, {{1, QStringLiteral("sucre"), 100, 3}}, 0,
                                 QStringLiteral("bon 17"));
    auto path = purchasedocs::fbactshow(m_db, id, QStringLiteral("null"), QStringLiteral("Dar"));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(path.value(), documentsFile("1.pdf"));
    const QString text = support::pdfPlainText(path.value());
    for (const char* s : {"sucre", "300.00", "250.00", "50.00", "bon 17", "Nour", "2024-03-01"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // The view ends with the written file: nothing reaches the printer, although one is chosen.
    EXPECT_TRUE(m_printer.files().isEmpty());
    // An id without a stored invoice gives a failure and no path.
    EXPECT_FALSE(purchasedocs::fbactshow(m_db, id + 9, {}, {}).ok());
}

// A purchase invoice the print system refuses (its queue's quota used up
// by the first) is not reported as printed: the print fails with the
// scheduler's reason, and no second job is there.
TEST_F(PurchasePrintTest, AnInvoiceTheQueueRefusesSaysWhy)
{
    support::PrintScheduler scheduler;
    const QString started = scheduler.start();
    // start() returns the reason it could not start, so an empty text means the scheduler is
    // running.
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    // The limit is one kilobyte per 86400 seconds, a day. The first invoice is accepted and uses
    // it up, so whatever follows within the day is refused.
    ASSERT_TRUE(scheduler.addQueue(QStringLiteral("office"), nullptr,
                                   {QStringLiteral("job-quota-period=86400"), QStringLiteral("job-k-limit=1")}));
    PrinterRecord office;
    // The url is the queue's name. The display name is different, so the failure's detail shows
    // which of the two is reported.
    office.url = QStringLiteral("office");
    office.name = QStringLiteral("Bureau");
    printerapp::invoicePrinter = office;
    support::ScopedPreferences prefs;
    const qint64 id = addInvoice(4, m_supplier, 130, 20, 100, 10, {});
    purchases::SavedPurchase s = saved(id, purchases::Term);
    s.paperType = 1;
    // The program's own print service is passed here in place of m_printer.sender(), so the
    // refusal comes from the queue itself.
    auto first = purchasedocs::printSaved(m_db, s, printjob::printService);
    ASSERT_TRUE(first.ok()) << first.failure().key.toStdString();
    // Both layouts are tried, since the refusal must be reported the same way for the page and the
    // ticket.
    for (int paper : {1, 2}) {
        SCOPED_TRACE(paper);
        s.paperType = paper;
        auto printed = purchasedocs::printSaved(m_db, s, printjob::printService);
        ASSERT_FALSE(printed.ok());
        EXPECT_EQ(printed.failure().key.toStdString(), "printRefused");
        // The service's reason, in the program's words.
        EXPECT_TRUE(printed.failure().subject.contains(Failure::ofKey(QStringLiteral("printReasonQuota")).userText()));
        EXPECT_EQ(printed.failure().detail, QStringLiteral("Bureau"));
    }
    const auto jobs = scheduler.jobs(QStringLiteral("office"));
    // Only the first invoice is in the queue; the two refused prints left no job behind. The title
    // carries the invoice number.
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.first().title, QStringLiteral("فاتورة مشتريات %1").arg(id));
}

} // namespace
