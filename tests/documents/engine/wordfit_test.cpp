// A text laid out in lines breaks only where a word ends: a word or a date
// too long for its box is set smaller instead of being cut, and a text
// whose words fit keeps its size and breaks at its blanks.
#include "documents/engine/layoutengine.h"
#include "support/laidwords.h"

#include <QTextLayout>

#include <gtest/gtest.h>

using namespace doc;

namespace {

// The box has a fixed width with 2 points of padding on each side, so the text has 4 points less
// than the width given. The size is set to 12 here because the tests compare the laid font with
// that number.
Node cellOf(const QString& s, Font font, Direction direction, double width)
{
    TextStyle style;
    style.font = font;
    style.size = 12.0;
    style.direction = direction;
    Box b;
    b.width = width;
    b.padding = QMarginsF(2, 2, 2, 2);
    return box(text(s, style), b);
}

// The measured text inside a cell.
const engine::Laid& textOf(const engine::Laid& cell)
{
    // The reference points into the laid cell, so the caller must keep the result of the measure
    // alive while it uses the text.
    return *cell.children.front().laid;
}

} // namespace

TEST(WordFit, AWordTooLongForItsBoxIsSetSmallerAndNeverCut)
{
    const struct {
        const char* text;
        Font font;
        Direction direction;
        double width;
    } cases[] = {
        {"الإجمالي", Font::Ht, Direction::RightToLeft, 24},
        {"الكمية\n المباعة", Font::Arila, Direction::RightToLeft, 22},
        {" إجمالي \nالكمية", Font::Arila, Direction::RightToLeft, 20},
        {"نوعها", Font::Ht, Direction::RightToLeft, 12},
        {"2024-03-02", Font::Default, Direction::LeftToRight, 40},
        {"2024-03-02", Font::Ht, Direction::RightToLeft, 36},
        {"0.6000000000000001", Font::Default, Direction::LeftToRight, 30},
        {"رقم الفاتورة 2024-03-02", Font::Ht, Direction::RightToLeft, 50},
    };
    engine::RenderScope scope;
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.text);
        SCOPED_TRACE(s.toStdString());
        const Node cell = cellOf(s, c.font, c.direction, c.width);
        Document d;
        d.format = PageFormat::a4();
        d.blocks = {cell};
        // The check lays out a whole document, so the cell is put on a page for it; an empty list
        // means that no word was divided between lines.
        EXPECT_EQ(support::brokenWords(d), QStringList());
        // The huge width offered here does not matter to the text: the box's own width rules, so a
        // box of 24 leaves it 20 points.
        const auto laid = engine::measure(cell, 1e6);
        const engine::Laid& t = textOf(*laid);
        EXPECT_LE(t.size.width(), c.width - 4 + 1e-6);
        // A text can be laid without a text layout, and then there is no font to ask here; the
        // width and the whole words are checked for it all the same.
        if (t.layout) {
            EXPECT_LT(t.layout->font().pointSizeF(), 12.0) << "set smaller to fit";
        }
    }
}

// The counterpart of the test above: where the words fit, shrinking would be the mistake, so the
// size must still be exactly 12.
TEST(WordFit, WordsThatFitKeepTheirSizeAndBreakAtTheirBlanks)
{
    const struct {
        const char* text;
        double width;
        int lines;
    } cases[] = {
        {"إجمالي الكمية المرتجعة", 60, 2},
        {"بيع فاتورة رقم 1001", 300, 1},
        {"الكمية\n في المخزن", 200, 2},
    };
    engine::RenderScope scope;
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.text);
        SCOPED_TRACE(s.toStdString());
        const Node cell = cellOf(s, Font::Ht, Direction::RightToLeft, c.width);
        const auto laid = engine::measure(cell, 1e6);
        const engine::Laid& t = textOf(*laid);
        ASSERT_TRUE(t.layout);
        // The count is a lower limit, as the exact breaks depend on the font. The third text has
        // 196 points of room and still needs two lines, because it carries a line break of its
        // own.
        EXPECT_GE(t.layout->lineCount(), c.lines);
        EXPECT_DOUBLE_EQ(t.layout->font().pointSizeF(), 12.0);
        Document d;
        d.format = PageFormat::a4();
        d.blocks = {cell};
        EXPECT_EQ(support::brokenWords(d), QStringList());
    }
}
