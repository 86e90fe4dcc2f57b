// The profit reports from the report centre, offscreen: the tile opens the
// dialog of six reports; the first five each write their document and
// leave it open; the sixth closes it for the category picker, whose card
// writes the category's document and closes it, or, when the report
// fails, keeps it and says so in the red bar.
#include "base/prefs.h"
#include "base/texts/s.h"
#include "support/builders.h"
#include "support/documentsfolder.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "ui/reports/categorypicker.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/reportcatalogue.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/reportitemtile.h"
#include "ui/widgets/reportmenudialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Seeds one sale of two products, then drives the report centre by presses and checks the PDFs
// that result. openDialog leads to the dialog of reports, and pickerFrom takes that dialog on to
// the category picker. After a press the tests take the opened paths from m_opened and search the
// document's text for figures worked out from the seeded prices and costs. Failures are staged by
// renaming the table of sale lines once the window under test is already up.
class ProfitReportsTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The sale below is dated 2024-03-05, after this day, and the tests still expect its
        // figures in the reports.
        prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-03-01"));
        support::newProduct({.name = QStringLiteral("سكر"), .barcode = 1, .price = 10, .cost = 4, .classname = QStringLiteral("Food")});
        // A null classname puts soap in no category; the reports and the picker are expected to
        // show it under "غير مصنف".
        support::newProduct({.name = QStringLiteral("صابون"), .barcode = 2, .price = 5, .cost = 1, .classname = QVariant()});
        // No id is given here, yet the lines below name fact_id 1, so this must stay the first
        // sale in the table.
        support::query(QStringLiteral("INSERT INTO fact (fact_type, total, rimis, state, amil_id, date, time) VALUES "
                                      "(5, 30, 2, 0, 0, '2024-03-05', '10:00:00')"));
        // The product ids 1 and 2 follow the order of the two newProduct calls above. Two sugar at
        // 10 and two soap at 5 make the sale's total of 30.
        support::query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                      "price_total, product_quantity, rimis) VALUES "
                                      "(0, 1, 1, 'سكر', 10, 20, 2, 0), (0, 1, 2, 'صابون', 5, 10, 2, 0)"));
    }

    // Opens the report centre and taps the profit reports tile.
    ReportMenuDialog* openDialog()
    {
        NewRapportScreen* centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
        EXPECT_NE(centre, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so the check above is
        // followed by a plain return and the callers assert on the null.
        if (!centre)
            return nullptr;
        QPushButton* tile = centre->tile(QStringLiteral("r029"));
        EXPECT_NE(tile, nullptr);
        for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
            // The header is pressed only while the tile is hidden, so a section that already shows
            // it is left as it is.
            if (s.entries.contains(QStringLiteral("r029")) && !tile->isVisible())
                press(centre->sectionHeader(s.key));
        }
        press(tile);
        return shown<ReportMenuDialog>(QStringLiteral("profitReportsDialog"));
    }

    // The tests address reports by position in this list, so the order in which the dialog creates
    // its tiles matters.
    static QList<ReportItemTile*> tilesOf(ReportMenuDialog* d) { return d->findChildren<ReportItemTile*>(); }

    CategoryPicker* pickerFrom(ReportMenuDialog* dialog)
    {
        press(tilesOf(dialog).value(5));
        CategoryPicker* picker = shown<CategoryPicker>(QStringLiteral("categoryPicker"));
        // Its cards come once it has been drawn.
        if (picker) {
            // Runs the event loop until loading ends, for at most five seconds; the tests index
            // cards() right after this helper returns.
            EXPECT_TRUE(QTest::qWaitFor([picker] { return !picker->loading(); }, 5000));
        }
        return picker;
    }

    // Both members are built before SetUp and outlive TearDown, so they cover the whole test.
    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(ProfitReportsTest, TheFiveReportsWriteTheirDocumentAndTheDialogStays)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("reportMenuTitle"))->text(), S::r029());
    // Fetched once for all the cases, which works because the dialog is expected to stay open
    // throughout.
    const QList<ReportItemTile*> tiles = tilesOf(dialog);
    ASSERT_EQ(tiles.size(), 6);
    const QStringList titles{S::r0291(), S::r0292(), S::r0293(), S::r0294(), S::r7(), S::r8()};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tiles[i]->title(), titles[i]);

    // Sugar 2 x 4 and soap 2 x 1 at their base costs: profit 20, discount 2.
    struct Case {
        int tile;
        QStringList expected;
    };
    // Sugar earns 20 - 8 = 12 and soap 10 - 2 = 8, together 20, or 18 after the discount of 2. The
    // third report shows the cost 10, the sales 30 and the 4 units sold. The sale names no client,
    // hence "بدون عميل".
    const Case cases[] = {
        {0, {QStringLiteral("12.00"), QStringLiteral("18.00"), QStringLiteral("2.00")}},
        {1, {QStringLiteral("Food"), QStringLiteral("12.00"), QStringLiteral("غير مصنف"), QStringLiteral("20.00")}},
        {2, {QStringLiteral("10.00"), QStringLiteral("30.00"), QStringLiteral("4.0"), QStringLiteral("18.00")}},
        {3, {QStringLiteral("بدون عميل"), QStringLiteral("20.00")}},
        {4, {QStringLiteral("بدون عميل"), QStringLiteral("20.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        press(tiles[c.tile]);
        const QStringList opened = m_opened.take();
        ASSERT_EQ(opened.size(), 1) << snackbarText().toStdString();
        // The reports share one file name, so each document has to be read before the next tile is
        // pressed.
        EXPECT_EQ(opened[0], m_documents.path() + QStringLiteral("/1.pdf"));
        const QString text = support::pdfPlainText(opened[0]);
        for (const QString& e : c.expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(dialog->isVisible());
    }
    press(dialog->findChild<QToolButton*>(QStringLiteral("reportMenuClose")));
    EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("profitReportsDialog")), nullptr);
}

TEST_F(ProfitReportsTest, AFailedReportOpensNothingAndLeavesTheDialogOpen)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Queries on saledprod fail from here on, while the dialog is already open and can still be
    // pressed.
    support::query(QStringLiteral("ALTER TABLE saledprod RENAME TO saledprod_gone"));
    press(tilesOf(dialog)[0]);
    EXPECT_TRUE(m_opened.take().isEmpty()) << "no document from a failed fetch";
    EXPECT_FALSE(snackbarText().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ProfitReportsTest, TheSixthClosesTheDialogAndACardWritesItsCategorysDocument)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    CategoryPicker* picker = pickerFrom(dialog);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(shown<ReportMenuDialog>(QStringLiteral("profitReportsDialog")), nullptr);
    // One card for Food and one for the products without a category.
    ASSERT_EQ(picker->cards().size(), 2);
    EXPECT_EQ(picker->columns(), 3);
    EXPECT_EQ(picker->cards()[1]->findChild<QLabel*>(QStringLiteral("categoryLabel"))->text(), QStringLiteral("غير مصنف"));

    // Only soap has no category: its sales of 10 less its cost of 2 give the 8.00 looked for
    // below, and sugar must not appear.
    press(picker->cards()[1]);
    // Nothing waits between the press and this check, so the report has to be finished by the time
    // press returns.
    EXPECT_FALSE(LoadingDialogManager::isShowing());
    const QStringList opened = m_opened.take();
    ASSERT_EQ(opened.size(), 1) << snackbarText().toStdString();
    const QString text = support::pdfPlainText(opened[0]);
    for (const QString& e : {QStringLiteral("غير مصنف"), QStringLiteral("صابون"), QStringLiteral("8.00")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("سكر")));
    EXPECT_EQ(shown<CategoryPicker>(QStringLiteral("categoryPicker")), nullptr) << "closed once written";
}

TEST_F(ProfitReportsTest, AFailedCategoryReportKeepsThePickerAndSaysSo)
{
    ReportMenuDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    CategoryPicker* picker = pickerFrom(dialog);
    ASSERT_NE(picker, nullptr);
    // Renamed only after pickerFrom has waited for the cards, so the failure falls on the report
    // and not on the picker's loading.
    support::query(QStringLiteral("ALTER TABLE saledprod RENAME TO saledprod_gone"));
    press(picker->cards()[0]);
    EXPECT_FALSE(LoadingDialogManager::isShowing());
    EXPECT_TRUE(m_opened.take().isEmpty());
    EXPECT_EQ(snackbarText(), QStringLiteral("حدث خطأ أثناء إنشاء تقرير التصنيف"));
    // Compares pointers: it must be the same picker, not a new one opened in its place.
    EXPECT_EQ(shown<CategoryPicker>(QStringLiteral("categoryPicker")), picker) << "kept for another choice";

    // Another choice once the file is whole again.
    support::query(QStringLiteral("ALTER TABLE saledprod_gone RENAME TO saledprod"));
    // The same card works again, which shows that the failed run left nothing behind that blocks
    // the next.
    press(picker->cards()[0]);
    EXPECT_EQ(m_opened.take().size(), 1);
}

} // namespace
