// The alert bell of the home screen on a real data file: its low-stock and
// expired-products entries write their document as of now and open it.
#include "data/startup/startsequence.h"
#include "domain/alerts/startalerts.h"
#include "support/builders.h"
#include "support/documentsfolder.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "ui/home/belldocuments.h"
#include "ui/home/homehooks.h"

#include <QDate>
#include <QMenu>
#include <QToolButton>

namespace {

// Fixture for choosing entries of the home screen's bell menu and reading the PDF that results.
// Each test seeds products or clients, opens the home screen, adds the alert title by hand and
// picks it through choose(). m_opened tells which file was opened, and the text of that file is
// compared with the seeded rows.
class BellDocumentsTest : public support::ScreenTest {
protected:
    // A failed startup::runAll returns from here before the store name and the hook are set, and
    // the test body is then skipped; TearDown still runs.
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QString()).isEmpty());
        support::query(QStringLiteral("UPDATE iadadat SET Storename = 'متجر النور' WHERE mas_id = 1"));
        // The hook sits in a process-wide instance and would outlast this test, so TearDown sets
        // it back to null.
        HomeHooks::instance().bellDocument = [](ModernHomeScreen& home, const QString& alert) {
            belldocuments::open(home, alert);
        };
    }
    void TearDown() override
    {
        HomeHooks::instance().bellDocument = nullptr;
        support::ScreenTest::TearDown();
    }

    // The builder takes the name, barcode and stock, and the limit and expiry follow in an UPDATE
    // on the new row's id. The expiry is stored as the given text, so "null" is a word in the
    // column and not an SQL NULL.
    static void product(const QString& name, qint64 code, double stock, double limit, const QString& expiry)
    {
        support::Product p;
        p.name = name;
        p.barcode = code;
        p.stock = stock;
        const qint64 id = support::newProduct(p);
        support::query(QStringLiteral("UPDATE products2 SET product_qnlim = ?, Date_lim = ? WHERE product_id = ?"),
                       {limit, expiry, id});
    }

    // Chooses the bell's entry of that alert.
    static void choose(ModernHomeScreen* home, const QString& alert)
    {
        auto* bell = home->findChild<QToolButton*>(QStringLiteral("bell"));
        // A fatal assertion in this helper leaves only the helper; the test goes on and then fails
        // on the empty list of opened files.
        ASSERT_NE(bell, nullptr);
        // The menu is never popped up, so the signal is emitted by hand to let entries that are
        // filled in on it exist before they are read.
        Q_EMIT bell->menu()->aboutToShow();
        for (QAction* a : bell->menu()->actions()) {
            if (a->text() == alert) {
                a->trigger();
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no bell entry " << alert.toStdString();
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(BellDocumentsTest, EachAlertOpensTheListOfItsProducts)
{
    // Taken from the clock so that the cheese sits exactly on the border between valid and
    // expired.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The milk is low (2 of 5) with no expiry date, the cheese has enough stock (9 of 5) but
    // expires today, and the oil has a limit of 0 and a later date written without leading zeros.
    product(QStringLiteral("حليب"), 6111245, 2, 5, QStringLiteral("null"));
    product(QStringLiteral("جبن"), 6111246, 9, 5, today);
    product(QStringLiteral("زيت"), 6111247, 9, 0, QStringLiteral("2030-1-1"));

    auto* home = open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
    ASSERT_NE(home, nullptr);
    home->addAlert(alerts::lowStockTitle());
    home->addAlert(alerts::expiredTitle());

    choose(home, alerts::lowStockTitle());
    const QString path = m_documents.path() + QStringLiteral("/1.pdf");
    ASSERT_EQ(m_opened.take(), QStringList{path});
    // Both alerts write to the same 1.pdf, so this text has to be read before the second choice
    // replaces the file.
    const QString low = support::pdfPlainText(path);
    for (const char* expected : {"متجر النور", "6111245", "حليب", "2.0", "5.0"})
        EXPECT_TRUE(low.contains(QString::fromUtf8(expected))) << expected << "\n" << low.toStdString();
    EXPECT_FALSE(low.contains(QStringLiteral("6111246")));

    // A product whose expiry date is today is expired.
    choose(home, alerts::expiredTitle());
    ASSERT_EQ(m_opened.take(), QStringList{path});
    const QString expired = support::pdfPlainText(path);
    EXPECT_TRUE(expired.contains(QStringLiteral("6111246"))) << expired.toStdString();
    EXPECT_FALSE(expired.contains(QStringLiteral("6111245")));
    EXPECT_FALSE(expired.contains(QStringLiteral("6111247")));
}

TEST_F(BellDocumentsTest, TheLatePayersEntryOpensTheClientsWithATermStillOwing)
{
    // A client with a term owing on two live invoices, one owing only on a
    // returned invoice, and one without a term.
    ASSERT_EQ(support::newClient({.name = QStringLiteral("سليم"), .termDays = 30}), 1);
    ASSERT_EQ(support::newClient({.name = QStringLiteral("كريم"), .termDays = 15}), 2);
    ASSERT_EQ(support::newClient({.name = QStringLiteral("نادية"), .termDays = 0}), 3);
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, state, amil_id, date, time) VALUES "
                                  "(4, 1000, 60, 940, 0, 1, '2024-01-01', '10:00:00'), "
                                  "(5, 1234.5, 0, 1234.5, 0, 1, '2024-01-02', '10:00:00'), "
                                  "(4, 777, 0, 777, 1, 2, '2024-01-01', '10:00:00'), "
                                  "(4, 555, 0, 555, 0, 3, '2024-01-01', '10:00:00')"));
    auto* home = open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
    ASSERT_NE(home, nullptr);
    home->addAlert(alerts::lateClientsTitle());

    choose(home, alerts::lateClientsTitle());
    const QString path = m_documents.path() + QStringLiteral("/1.pdf");
    ASSERT_EQ(m_opened.take(), QStringList{path});
    const QString text = support::pdfPlainText(path);
    // The first client's two invoices are summed: 1000 + 1234.5 = 2,234.50 in total, 60.00 paid,
    // and 940 + 1234.5 = 2,174.50 still owing.
    for (const char* expected : {"متجر النور", "المتأخرين في السداد", "سليم", "2,234.50", "60.00", "2,174.50",
                                 "المجموع", "BelvoqPos"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The amounts 777 and 555 occur in none of the expected sums, so finding either would mean
    // that an excluded invoice was listed or counted.
    for (const char* absent : {"كريم", "نادية", "777", "555"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

} // namespace
