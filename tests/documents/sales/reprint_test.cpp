// A saved invoice printed again from the counter: what the data file holds
// of it reaches the paper in the layout of the paper type (its own date,
// time, note and tax, whatever the counter holds now), one copy whatever
// the number of copies, with the balance lines of its own client only, and
// a print with no printer says why.
#include "domain/sales/salefixture.h"

#include "base/prefs.h"
#include "documents/engine/output.h"
#include "documents/sales/counterprint.h"
#include "domain/sales/postsale.h"
#include "domain/sales/reprint.h"
#include "platform/printing/printerapp.h"
#include "platform/printing/printprefs.h"
#include "support/pdftools.h"
#include "support/scopedprefs.h"

#include <QPrinter>

namespace {

using namespace salestest;

class ReprintTest : public SaleFileTest {
public:
    void SetUp() override
    {
        SaleFileTest::SetUp();
        exec("UPDATE iadadat SET Storename = 'Dar', store_image = 'null', signator = 'null'");
        printprefs::saveDataprinter();
        // No footer of the shop's own: the reprint's default.
        prefs::remove(QStringLiteral("textf1"));
        prefs::setInteger(QStringLiteral("papercount"), 3);
    }

    // Milk twice (taxed 19 each) and bread to Amina on credit: 246 less 6, 100
    // paid, 140 left.
    qint64 creditSale()
    {
        sales::SaleInput in = cashSale({line(Milk, 2), line(Bread, 4, 0.5)}, 100);
        in.payType = sales::PayType::Credit;
        in.pickedClientId = Amina;
        in.clientName = QStringLiteral("Amina");
        in.headerDiscount = 6;
        in.note = QStringLiteral("Gift wrap");
        const qint64 id = post(in);
        // A receipt of 25 from her since.
        exec("UPDATE amil SET rasif = 25 WHERE amil_num = 1");
        return id;
    }

    // A walk-in cash sale of bread, on another day.
    qint64 walkInSale()
    {
        sales::SaleInput in = cashSale({line(Bread, 2)}, 5);
        in.date = QStringLiteral("2024-04-30");
        in.time = QStringLiteral("08:05:09");
        return post(in);
    }

    qint64 post(const sales::SaleInput& in)
    {
        const auto posted = sales::postSale(m_db, in);
        EXPECT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        return posted.valueOr({}).factId;
    }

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

    support::ScopedPreferences m_prefs;
    QStringList m_jobs;
};

TEST_F(ReprintTest, TheStoredInvoiceGoesOutOnceInTheLayoutOfThePaper)
{
    const qint64 id = creditSale();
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
             {QStringLiteral("01-05-2024"), saleTime, QStringLiteral("Invoice copy"),
              QStringLiteral("On credit"), QStringLiteral("belvoqpos_sec"), QStringLiteral("Milk"),
              // the tax charged: 19 on each of the two milks
              QStringLiteral("38.00"), QStringLiteral("246.00"), QStringLiteral("140.00"),
              // the balances of her own account
              QStringLiteral("115.00"), QStringLiteral("25.00")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n" << text.toStdString();
    }
}

TEST_F(ReprintTest, AWalkInInvoicePrintsNoBalanceAndADeadInvoiceIsNotFound)
{
    creditSale();
    const qint64 walkIn = walkInSale();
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
        EXPECT_TRUE(text.contains(QStringLiteral("30-04-2024"))) << text.toStdString();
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

TEST_F(ReprintTest, WithoutAPrinterNothingGoesOutAndTheReasonComesBack)
{
    const sales::Reprint reprint = reprintOf(creditSale());
    printerapp::invoicePrinter.reset();
    const counterprint::PrintOutcome out =
        counterprint::printReprint(reprint, QStringLiteral("Dar"), counterprint::toInvoicePrinter);
    EXPECT_EQ(out.sent, 0);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->key.toStdString(), "printerNotChosen");
}

} // namespace
