// The one report-dialog shell in its two looks, offscreen: entries run on
// a tap and the dialog stays, the tiles' size within its bounds, their
// marks, and which look a tap outside closes.
#include "ui/widgets/reportmenudialog.h"

#include "base/texts/language.h"
#include "support/modal.h"
#include "ui/widgets/reportitemtile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds report dialogs over windows of known size and checks their layout, texts and closing
// rules in both looks. Entries carry a callback that receives the dialog, so running an entry and
// closing the dialog are separate matters: a tap runs the callback, and the dialog stays unless
// something closes it. Tiles are found as children of the dialog, in the order of their entries.
QList<ReportItemTile*> tilesOf(const ReportMenuDialog& d)
{
    return d.findChildren<ReportItemTile*>();
}

} // namespace

TEST(ReportMenuDialog, TilesRunTheirEntryAndStayOpenUntilClosed)
{
    QWidget window;
    window.resize(1366, 768);
    window.show();
    QStringList ran;
    const QList<ReportMenuDialog::Entry> entries{
        {QStringLiteral("تقرير بالأرباح حسب الصنف "), [&ran](ReportMenuDialog&) { ran << "1"; }, QColor(0x10, 0xB9, 0x81)},
        {QStringLiteral("تقرير المبيعات Excel"), [&ran](ReportMenuDialog&) { ran << "2"; }, QColor(0x3B, 0x82, 0xF6), true},
    };
    ReportMenuDialog d(&window, QStringLiteral("تقارير الأرباح"), entries, ReportMenuDialog::Look::Tiles);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));

    // 45 % of 1366 is 614: held at 600; 80 % of 768 is 614, under 700.
    QFrame* panel = d.panel();
    EXPECT_EQ(panel->size(), QSize(600, 614));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("reportMenuTitle"))->text(), QStringLiteral("تقارير الأرباح"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("reportMenuCaption"))->text(), QStringLiteral("اختر نوع التقرير المطلوب"));

    const auto tiles = tilesOf(d);
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0]->title(), entries[0].text);
    EXPECT_EQ(tiles[0]->findChild<QLabel*>(QStringLiteral("excelBadge")), nullptr);
    EXPECT_NE(tiles[1]->findChild<QLabel*>(QStringLiteral("excelBadge")), nullptr);
    // Tapped in reverse order, so the expected "2", "1" shows that each tile runs its own entry.
    QTest::mouseClick(tiles[1], Qt::LeftButton);
    QTest::mouseClick(tiles[0], Qt::LeftButton);
    EXPECT_EQ(ran, (QStringList{"2", "1"}));
    EXPECT_TRUE(d.isVisible());

    // A tap outside the card leaves it open; the close button closes it.
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(d.isVisible());
    d.findChild<QToolButton*>(QStringLiteral("reportMenuClose"))->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// The caption under the band reads in the chosen language.
TEST(ReportMenuDialog, TheTilesCaptionIsInTheChosenLanguage)
{
    struct Case {
        const char* language;
        QString caption;
    };
    // Arabic comes last and stays loaded, the language in which the tiles test above expects its
    // caption.
    for (const Case& c : {Case{"fr", QStringLiteral("Choisissez le type de rapport souhaité")},
                          Case{"en", QStringLiteral("Choose the type of report you need")},
                          Case{"ar", QStringLiteral("اختر نوع التقرير المطلوب")}}) {
        SCOPED_TRACE(c.language);
        // The language is loaded before the dialog is built, since the caption is read without
        // showing the dialog.
        texts::load({QString::fromLatin1(c.language), {}});
        QWidget window;
        window.resize(1366, 768);
        ReportMenuDialog d(&window, QStringLiteral("تقارير"), {}, ReportMenuDialog::Look::Tiles);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("reportMenuCaption"))->text(), c.caption);
    }
}

TEST(ReportMenuDialog, TheTileCardKeepsToItsBoundsOnSmallAndLargeWindows)
{
    struct Case {
        QSize window;
        QSize card;
    };
    // At 800 by 600, 45 % of the width is 360, raised to the minimum of 500, and 80 % of the
    // height is 480. At 1200 by 1000 the width is 540, within bounds, and the height of 800 is
    // held at 700.
    for (const Case& c : {Case{{800, 600}, {500, 480}}, Case{{1200, 1000}, {540, 700}}}) {
        QWidget window;
        window.resize(c.window);
        ReportMenuDialog d(&window, QStringLiteral("تقارير"), {}, ReportMenuDialog::Look::Tiles);
        EXPECT_EQ(d.panel()->size(), c.card);
    }
}

TEST(ReportMenuDialog, TheMenuLookIsTextBetweenDividersAndATapOutsideClosesIt)
{
    QWidget window;
    window.resize(1366, 768);
    window.show();
    int runs = 0;
    // No look is given here, so this also checks that Menu is the default.
    ReportMenuDialog d(&window, QStringLiteral("تقرير"),
                       {{QStringLiteral("جرد المخزون"), [&runs](ReportMenuDialog&) { ++runs; }},
                        {QStringLiteral("إغلاق"), [](ReportMenuDialog& menu) { menu.accept(); }}});
    EXPECT_EQ(d.look(), ReportMenuDialog::Look::Menu);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(support::clickButton(&d, QStringLiteral("جرد المخزون")));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(d.isVisible());
    // The same tap that leaves the tiles open closes this look.
    QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(d.isVisible());
}
