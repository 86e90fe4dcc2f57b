// The product-sales screen by keys: the products of its period, the name
// search a pause after typing, our own text for an empty list, and both
// documents through the report choice.
#include "base/pos.h"
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "data/startup/startsequence.h"
#include "support/builders.h"
#include "support/documentsfolder.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "ui/reports/mibasclass.h"
#include "ui/widgets/reportmenudialog.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Runs the product-sales screen on a small database and compares what it lists, draws and writes
// with hand-worked figures. SetUp() fills that database before the body of a test: one client and
// two sales in January 2024, so the period a test passes to openScreen() decides whether there are
// rows. The table is read back through its model with lines(), while the documents are reached as
// a user would, through the report button and the choice dialog. A search has to be waited out
// before the rows are read, because typing alone does not filter them yet.
class MibasclassTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        support::query(QStringLiteral("UPDATE iadadat SET numpart = 2 WHERE mas_id = 1"));
        support::newClient({.name = QStringLiteral("Karim")});
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, state, amil_id, date, time) VALUES "
                                      "(5, 1, 0, 1, '2024-01-05', '09:00:00'), (5, 1, 0, 0, '2024-01-06', '09:00:00')"));
        // The rows name sales 1 and 2, so the two sales have to go in first and in that order.
        // Milk is in both, at two prices, to give one grouped line.
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "product_quantity, price_total) VALUES (1, 1, 1, 'Milk', 10, 1, 10), "
                                      "(1, 2, 1, 'Milk', 20, 3, 60), (1, 2, 2, 'Tea', 5, 2, 10)"));
    }

    Mibasclass* openScreen(const reportdata::Period& period)
    {
        ScreenArgs args;
        args.period = period;
        return open<Mibasclass>(ScreenId::Mibasclass, args);
    }

    static QStringList lines(const Mibasclass* screen)
    {
        QStringList out;
        const QAbstractItemModel* m = screen->view()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3").arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                                                  m->index(r, 2).data().toString());
        return out;
    }

    support::DocumentsFolder m_documents;
};

TEST_F(MibasclassTest, ListsSearchesAndWritesBothDocuments)
{
    Mibasclass* screen = openScreen({QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31")});
    ASSERT_NE(screen, nullptr);
    // Milk was sold at 10 and at 20: the expected price is the plain mean, 15.00, not the mean
    // weighted by quantity, 70 / 4 = 17.50. The quantity 4.0 is 1 + 3.
    EXPECT_EQ(lines(screen), (QStringList{QStringLiteral("Milk 15.00 4.0"), QStringLiteral("Tea 5.00 2.0")}));

    typeInto(screen->searchField(), QStringLiteral("te"));
    EXPECT_TRUE(screen->searchPending());
    // Keeps the event loop turning until the pause is over; read sooner, the rows would still be
    // those of the previous search.
    QTRY_VERIFY(!screen->searchPending());
    EXPECT_EQ(lines(screen), QStringList{QStringLiteral("Tea 5.00 2.0")});
    typeInto(screen->searchField(), QStringLiteral("zzz"));
    QTRY_VERIFY(!screen->searchPending());
    EXPECT_TRUE(screen->notice()->isVisible());
    EXPECT_EQ(screen->notice()->text(), S::noProductSales());
    typeInto(screen->searchField(), QString());
    QTRY_VERIFY(!screen->searchPending());
    EXPECT_EQ(lines(screen).size(), 2);

    support::OpenedFiles opened;
    const char* choices[] = {"حركة بالمبيعات حسب الصنف", "حركة بالمبيعات حسب العميل"};
    // By product, the total is 10 + 60 + 10 = 80.00. By customer, the second sale has amil_id 0,
    // which matches no client, so its buyer must be printed as unknown.
    const QString expected[] = {QStringLiteral("80.00"), QStringLiteral("غير معروف")};
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        press(screen->reportButton());
        auto* dialog = shown<ReportMenuDialog>(QStringLiteral("reportMenu"));
        ASSERT_NE(dialog, nullptr);
        QPushButton* option = nullptr;
        // The entries share one object name, so only the text tells them apart.
        for (QPushButton* b : dialog->findChildren<QPushButton*>(QStringLiteral("reportEntry"))) {
            if (b->text() == QString::fromUtf8(choices[kind]))
                option = b;
        }
        ASSERT_NE(option, nullptr);
        press(option);
        EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("reportMenu")), nullptr);
        // The list of paths is not emptied between passes: one path after the first document, two
        // after the second. Fatal, because last() needs a path.
        ASSERT_EQ(opened.paths().size(), kind + 1);
        const QString text = support::pdfPlainText(opened.paths().last());
        EXPECT_TRUE(text.contains(expected[kind])) << text.toStdString();
    }
}

// The report choice names itself and its two entries in the chosen language.
TEST_F(MibasclassTest, TheReportChoiceReadsInTheChosenLanguage)
{
    struct Case {
        const char* language;
        QStringList texts;
    };
    const Case cases[] = {
        {"fr", {QStringLiteral("Choisissez le type de rapport"), QStringLiteral("Mouvement des ventes par produit"),
                QStringLiteral("Mouvement des ventes par client")}},
        {"en", {QStringLiteral("Choose the type of report"), QStringLiteral("Sales movement by product"),
                QStringLiteral("Sales movement by customer")}},
        {"ar", {QStringLiteral("اختر نوع التقرير"), QStringLiteral("حركة بالمبيعات حسب الصنف"),
                QStringLiteral("حركة بالمبيعات حسب العميل")}},
    };
    Mibasclass* screen = openScreen({QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31")});
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Loaded before the press, so that the dialog is built with the new texts while the screen
        // stays the same one.
        texts::load({QString::fromLatin1(c.language), {}});
        press(screen->reportButton());
        auto* dialog = shown<ReportMenuDialog>(QStringLiteral("reportMenu"));
        ASSERT_NE(dialog, nullptr);
        QStringList read{dialog->findChild<QLabel*>(QStringLiteral("reportMenuTitle"))->text()};
        for (QPushButton* b : dialog->findChildren<QPushButton*>(QStringLiteral("reportEntry")))
            read << b->text();
        EXPECT_EQ(read, c.texts);
        // Closes this dialog so that the next pass finds the one it opens itself.
        dialog->reject();
    }
}

TEST_F(MibasclassTest, TheReportButtonDrawsItsWordInsideItsFrame)
{
    Mibasclass* screen = openScreen({QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31")});
    ASSERT_NE(screen, nullptr);
    auto* report = screen->findChild<QPushButton*>(QStringLiteral("report"));
    ASSERT_NE(report, nullptr);
    // The word's ink: dark pixels that are not the red of the icon. None may
    // touch the button's left or right edge, where a word drawn past the
    // frame is cut.
    const QImage image = report->grab().toImage();
    // An empty range: with no matching pixel last stays -1, which the assertion below catches.
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pure red has a grey value of 87 and would pass the first condition; its red exceeds
            // its green by 255, so the second one drops it.
            if (qGray(c.rgb()) < 90 && c.red() - c.green() < 60) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    ASSERT_GE(last, 0) << "no word drawn";
    // Three widget pixels in image pixels, as a grab can be larger on a scaled display: 200 image
    // pixels for a width of 100 give 6. Multiplying first keeps a ratio such as 1.5 from being cut
    // to 1.
    const int edge = 3 * image.width() / report->width();
    EXPECT_GT(first, edge) << first << " of " << image.width();
    EXPECT_LT(last, image.width() - 1 - edge) << last << " of " << image.width();
}

TEST_F(MibasclassTest, APeriodWithoutSalesShowsOurOwnText)
{
    Mibasclass* screen = openScreen({QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31")});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->notice()->isVisible());
    EXPECT_EQ(screen->notice()->text(), S::noProductSales());
    EXPECT_NE(screen->notice()->text(), S::ADDCUR());
}

} // namespace
