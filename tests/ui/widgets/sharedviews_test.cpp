/*
 * Builds small shared widgets directly and reads back their text, pixmap, state or size, without
 * going through the program's screens. Two things outlive a single test: the language set through
 * languageswitch, and the image folder on disk. The number test therefore ends by setting Arabic,
 * and the image test begins by emptying its folder. Input is simulated with QTest or a button's
 * click().
 */
#include "base/texts/s.h"
#include "platform/imagefolder.h"
#include "support/cuttext.h"
#include "ui/shell/languageswitch.h"
#include "ui/widgets/colors.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/emptybasket.h"
#include "ui/widgets/formattednumbers.h"
#include "ui/widgets/imageviewer.h"
#include "ui/widgets/substringcoloredtext.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Piece = SubstringColoredText::Piece;

TEST(SharedViews, NumbersShowGroupedWithExactlyTheDecimalsAsked)
{
    languageswitch::apply({"en", {}});
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding is to the nearest: 1234567.891 with 0 decimals gives 1,234,568. A count of -1 gives
    // the same text as 0, and 5 with 3 decimals is padded to 5.000.
    for (const Case& c : {Case{1234567.891, 2, "1,234,567.89"}, Case{1234567.891, 0, "1,234,568"},
             Case{1234567.891, -1, "1,234,568"}, Case{5, 3, "5.000"}, Case{-1234.5, 1, "-1,234.5"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormattedNumbertext(c.value, c.decimals, QFont()).text(), c.text);
        EXPECT_EQ(FormattedNumberWidget(c.value, c.decimals).text(), c.text);
    }
    // The language outlives this test, and the dialog test below finds its button by an Arabic
    // label. A failed EXPECT does not return, so this line runs even after a mismatch.
    languageswitch::apply({"ar", {}});
}

TEST(SharedViews, SearchTextIsHighlightedWithoutRegardToLetterCase)
{
    struct Case {
        const char* full;
        const char* search;
        QList<Piece> pieces;
    };
    // In each case the pieces joined in order give back the full text in its own letter case. An
    // empty search marks nothing and yields one plain piece.
    const QList<Case> cases = {
        {"Coca Cola", "co", {{"Co", true}, {"ca ", false}, {"Co", true}, {"la", false}}},
        {"Coca Cola", "", {{"Coca Cola", false}}},
        {"Coca Cola", "xyz", {{"Coca Cola", false}}},
        {"Coca Cola", "coca cola", {{"Coca Cola", true}}},
        {"aaa", "aa", {{"aa", true}, {"a", false}}}, // occurrences do not overlap
        {"حليب المراعي", "المراعي", {{"حليب ", false}, {"المراعي", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        EXPECT_EQ(SubstringColoredText::pieces(QString::fromUtf8(c.full), QString::fromUtf8(c.search)), c.pieces);
    }
    // The shown text is escaped: a name is never read as markup.
    SubstringColoredText label("<b>1</b> & co", "co");
    // The expected text stops before "co", since that piece is marked and may carry markup of its
    // own.
    EXPECT_TRUE(label.text().contains("&lt;b&gt;1&lt;/b&gt; &amp; "));
}

TEST(SharedViews, SwitchAsksTheCallerAndWaitsForIt)
{
    QList<bool> asked;
    CustomSwitch sw(false, [&](bool v) { asked << v; });
    sw.show();
    QTest::mouseClick(&sw, Qt::LeftButton);
    QTest::keyClick(&sw, Qt::Key_Space);
    // Both requests are true because the switch asks for the opposite of its value, which stays
    // false until setValue is called.
    EXPECT_EQ(asked, (QList<bool>{true, true}));
    EXPECT_FALSE(sw.value());
    sw.setValue(true);
    EXPECT_TRUE(sw.value());
    QTest::mouseClick(&sw, Qt::LeftButton);
    EXPECT_EQ(asked.last(), false);
}

TEST(SharedViews, ImageViewerShowsTheFileOnlyWhenItExistsAndIsWanted)
{
    const QString root = secure_folder::getiamgepath().value();
    // Images 77 and 78 left by an earlier run would make the missing-file checks fail.
    QDir(root).removeRecursively();
    EXPECT_FALSE(ImageViewer("77", true).showsImage());
    EXPECT_FALSE(ImageViewer("77", true).pixmap().isNull()); // the missing-image sign
    EXPECT_TRUE(ImageViewer("77", true, true).pixmap().isNull());

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    ASSERT_TRUE(secure_folder::createTempImageFile(png, "77").ok());

    EXPECT_TRUE(ImageViewer("77", true).showsImage());
    ImageViewer hidden("77", false);
    EXPECT_FALSE(hidden.showsImage());
    EXPECT_FALSE(hidden.pixmap().isNull());

    ImageViewer later("78", true);
    ASSERT_TRUE(secure_folder::createTempImageFile(png, "78").ok());
    // The viewer was built before file 78 existed, so refresh() has to look at the disk again.
    later.refresh();
    EXPECT_TRUE(later.showsImage());
}

TEST(SharedViews, EmptyBasketDialogOpensWithoutWaitingAndClosesOnOk)
{
    QWidget screen;
    screen.show();
    pos::showemptbasket(&screen, QSize(1920, 1080));
    auto* dialog = screen.findChild<QDialog*>("emptyBasket");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>("emptyBasketText")->text(), S::Emptycart());
    // A tenth of the screen at least, two fifths at most, and as wide as
    // its text needs in between: the text reads whole.
    const int width = dialog->findChild<QFrame*>("emptyBasketFrame")->width();
    // For the 1920 wide screen passed in, a tenth is 192 and two fifths are 768.
    EXPECT_GE(width, 192);
    EXPECT_LE(width, 768);
    QApplication::processEvents();
    const QStringList cut = support::cutTexts(dialog);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8("موافق"))
            b->click();
    }
    // No events are processed after the click, so the dialog must hide within the click itself.
    EXPECT_FALSE(dialog->isVisible());
}

TEST(SharedViews, PrimaryColourIsTheLightBlue)
{
    EXPECT_EQ(pos::primarycolor().rgba(), 0xFFBBDEFBu);
}

} // namespace
