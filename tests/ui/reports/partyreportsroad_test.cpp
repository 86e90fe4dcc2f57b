// The party report tiles of the report centre that run straight to their
// document, on a real data file offscreen: the payment movement of the
// suppliers and of the customers over the period, opened as "1.pdf" with
// no dialog on the way.
#include "support/documentsfolder.h"
#include "support/modal.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/reportcatalogue.h"

#include <QPushButton>

namespace {

class PartyReportsRoadTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        // The period from the first of January 2024 to today.
        prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-01-01"));
    }

    // Runs the tile as the user does: its section opened, then the tile
    // pressed; nothing may ask anything on the way.
    QStringList run(const QString& key)
    {
        NewRapportScreen* centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
        EXPECT_NE(centre, nullptr);
        if (!centre)
            return {};
        QPushButton* tile = centre->tile(key);
        EXPECT_NE(tile, nullptr);
        if (!tile)
            return {};
        support::ModalCloser nothingAsks(centre);
        for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
            if (s.entries.contains(key) && !tile->isVisible())
                press(centre->sectionHeader(s.key));
        }
        press(tile);
        EXPECT_EQ(nothingAsks.closed(), 0);
        EXPECT_FALSE(centre->runner().busy());
        return m_opened.take();
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(PartyReportsRoadTest, SupplierPaymentMovementOpensThePeriodsPaymentsOnInvoices)
{
    const qint64 east = support::addSupplier(QStringLiteral("مورد الشرق"));
    const qint64 west = support::addSupplier(QStringLiteral("مورد الغرب"));
    support::addSupplierVoucher(east, 2, 1234.5, QStringLiteral("دفعة فاتورة"), 3, QStringLiteral("2024-03-05"),
                                QStringLiteral("10:11:12"));
    support::addSupplierVoucher(west, 2, 80, QStringLiteral("تسديد"), 1, QStringLiteral("2024-02-01"),
                                QStringLiteral("09:00:00"));
    // A balance operation (fid 0), a receipt and a payment before the period stay out.
    support::addSupplierVoucher(east, 2, 999, QStringLiteral("رصيد"), 0, QStringLiteral("2024-03-06"));
    support::addSupplierVoucher(east, 1, 777, QStringLiteral("قبض"), 3, QStringLiteral("2024-03-06"));
    support::addSupplierVoucher(east, 2, 555, QStringLiteral("قديم"), 3, QStringLiteral("2023-12-31"));

    const QStringList opened = run(QStringLiteral("custsmo08"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], m_documents.path() + QStringLiteral("/1.pdf"));
    const QString text = support::pdfPlainText(opened[0]);
    for (const char* expected : {"1,234.50", "80.00", "1,314.50", "2024-01-01", "مورد الشرق", "مورد الغرب", "10:11:12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    for (const char* absent : {"999", "777", "555"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    // The earlier payment comes first.
    EXPECT_LT(text.indexOf(QStringLiteral("09:00:00")), text.indexOf(QStringLiteral("10:11:12")));
}

TEST_F(PartyReportsRoadTest, CustomerPaymentMovementOpensEveryReceiptAndWhatInvoicesOverpaid)
{
    support::query(QStringLiteral("INSERT INTO amil (amil_name, rasif) VALUES ('أحمد', 0), ('زينب', 0)"));
    // Receipts whatever their fid, a payment that is no receipt, an invoice
    // paid 50 beyond its total.
    support::query(QStringLiteral(
        "INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) VALUES "
        "(1, 1, 300, 1, '2024-04-02', '11:00:00', 'دفعة', 1), "
        "(1, 3, 45.25, 2, '2024-04-01', '08:30:00', 'رصيد', 0), "
        "(2, 1, 666, 1, '2024-04-03', '12:00:00', 'صرف', 0)"));
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, state, date, time) VALUES "
                                  "(5, 100, 150, -50, 2, 0, '2024-04-05', '16:00:00')"));

    const QStringList opened = run(QStringLiteral("custopenblnc9"));
    ASSERT_EQ(opened.size(), 1);
    const QString text = support::pdfPlainText(opened[0]);
    for (const char* expected : {"300.00", "45.25", "50.00", "395.25", "أحمد", "زينب", "16:00:00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("666")));
    EXPECT_LT(text.indexOf(QStringLiteral("08:30:00")), text.indexOf(QStringLiteral("11:00:00")));
}

TEST_F(PartyReportsRoadTest, APeriodWithoutPaymentsStillOpensItsPage)
{
    for (const char* key : {"custsmo08", "custopenblnc9"}) {
        SCOPED_TRACE(key);
        const QStringList opened = run(QString::fromLatin1(key));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(support::pdfInfo(opened[0]).pages, 1);
        EXPECT_TRUE(support::pdfPlainText(opened[0]).contains(QStringLiteral("0.00")));
    }
}

} // namespace
