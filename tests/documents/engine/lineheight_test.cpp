// Lines of a chosen height: a text takes that height a line, whatever its
// font's own line spacing, and its glyphs stand in the middle of each line
// as they stand in the font's own line, for laid out texts and for figures
// set from their glyphs alike.
#include "documents/engine/fontassets.h"
#include "documents/engine/layoutengine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace doc;

namespace {

constexpr double scale = 4.0;

// The text painted into its measured box: the box's height and how far
// the middle of its ink stands below the middle of the box, in points.
struct Painted {
    double height = 0.0;
    double inkOffset = 0.0;
    bool figure = false;
};

Painted painted(const Node& node)
{
    const auto laid = engine::measure(node, 300);
    const double margin = 20.0;
    QImage image(int((laid->size.width() + 2 * margin) * scale), int((laid->size.height() + 2 * margin) * scale),
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    engine::paint(p, *laid, QRectF(QPointF(margin, margin), laid->size));
    p.end();
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GE(bottom, top) << "no ink";
    const double inkMiddle = (top + bottom + 1) / 2.0 / scale - margin;
    return {laid->size.height(), inkMiddle - laid->size.height() / 2.0, bool(laid->figure)};
}

} // namespace

TEST(LineHeight, LinesAsHighAsTheTextKeepTheirGlyphsInTheMiddle)
{
    ASSERT_TRUE(fontassets::ensure(Font::Arila).ok());
    ASSERT_TRUE(fontassets::ensure(Font::Default).ok());
    struct Case {
        const char* name;
        QString text;
        Font font;
        Direction direction;
        int lines;
        bool figure; // set from its glyphs when measured in a scope
    };
    const Case cases[] = {
        {"an Arabic line", QStringLiteral("زيت زيتون"), Font::Arila, Direction::RightToLeft, 1, false},
        {"two Arabic lines", QStringLiteral("الكمية\nالمرتجعة"), Font::Arila, Direction::RightToLeft, 2, false},
        {"a figure", QStringLiteral("1250.75"), Font::Arila, Direction::LeftToRight, 1, true},
        {"a Latin figure", QStringLiteral("31"), Font::Default, Direction::LeftToRight, 1, true},
    };
    for (const Case& c : cases) {
        for (const bool inScope : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (inScope ? ", in a scope" : ""));
            std::optional<engine::RenderScope> scope;
            if (inScope)
                scope.emplace();
            TextStyle style;
            style.font = c.font;
            style.size = 14;
            style.direction = c.direction;
            style.align = HAlign::Center;
            const Painted own = painted(text(c.text, style));
            style.lineHeight = 1.0;
            const Painted set = painted(text(c.text, style));
            EXPECT_EQ(set.figure, c.figure && inScope);
            EXPECT_NEAR(set.height, 14.0 * c.lines, 1e-6);
            if (c.font == Font::Arila) {
                EXPECT_GT(own.height, set.height) << "the Arabic font's own line is higher than its size";
            }
            EXPECT_NEAR(set.inkOffset, own.inkOffset, 0.3);
            style.lineHeight = 2.0;
            EXPECT_NEAR(painted(text(c.text, style)).inkOffset, own.inkOffset, 0.3);
        }
    }
}
