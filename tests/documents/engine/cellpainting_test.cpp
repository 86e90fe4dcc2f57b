// Measuring a document keeps what it measured once: the same text in
// another style or at another width is measured on its own. A long table
// paints its cells together, and looks as its cells painted one by one.
#include "documents/engine/fontassets.h"
#include "documents/engine/layoutengine.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace doc;

namespace {

TextStyle shrunk(Font font, double size, Direction direction)
{
    TextStyle s;
    s.font = font;
    s.size = size;
    s.direction = direction;
    s.align = HAlign::Center;
    s.shrinkToFit = true;
    return s;
}

// Equality is exact, doubles included: a measure taken again has to be the same one, not a close
// one.
struct Measure {
    QSizeF size;
    std::vector<double> lineAdvances;
    int lines = 0;
    bool figure = false;
    bool operator==(const Measure&) const = default;
};

// A text without a layout of its own counts as one line, and whether it was set as a figure is
// compared too.
Measure measured(const Node& node, double width)
{
    const auto laid = engine::measure(node, width);
    return {laid->size, laid->lineAdvances, laid->layout ? laid->layout->lineCount() : 1, bool(laid->figure)};
}

// GoogleTest finds this by its name and argument when a comparison fails. The line advances are
// compared but not printed, so two measures can print alike and still differ.
void PrintTo(const Measure& m, std::ostream* os)
{
    *os << m.size.width() << "x" << m.size.height() << " lines " << m.lines << (m.figure ? " figure" : "");
}

} // namespace

TEST(MeasuredTexts, TheSameTextInAnotherStyleOrAtAnotherWidthIsMeasuredOnItsOwn)
{
    ASSERT_TRUE(fontassets::ensure(Font::Ht).ok());
    ASSERT_TRUE(fontassets::ensure(Font::Default).ok());
    const QString date = QStringLiteral("2024-01-05");
    const TextStyle base = shrunk(Font::Ht, 10, Direction::LeftToRight);
    struct Case {
        const char* name;
        QString text;
        TextStyle style;
        double width;
    };
    // Most cases keep the base date at width 40 and change one thing, so a kept measure looked up
    // without that one thing would come back for the wrong text. The Arabic case changes text,
    // size, direction and width together.
    std::vector<Case> cases = {
        {"another font", date, shrunk(Font::Default, 10, Direction::LeftToRight), 40},
        {"right to left", date, shrunk(Font::Ht, 10, Direction::RightToLeft), 40},
        {"another size", date, shrunk(Font::Ht, 14, Direction::LeftToRight), 40},
        {"narrower", date, base, 25},
        {"wide enough", date, base, 200},
        {"another text", QStringLiteral("2024-11-25"), base, 40},
        {"Arabic", QStringLiteral("بيع فاتورة رقم"), shrunk(Font::Ht, 14, Direction::RightToLeft), 30},
    };
    Case bold{"bold", date, base, 40};
    bold.style.bold = true;
    cases.push_back(bold);
    Case low{"no higher than 6", date, base, 40};
    low.style.fitHeight = 6;
    cases.push_back(low);

    const Node first = text(date, base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Node node = text(c.text, c.style);
        Measure alone;
        {
            // Measured in a scope that has seen no other text, which gives the value to expect.
            // The inner braces end this scope before the shared one below begins.
            engine::RenderScope fresh;
            alone = measured(node, c.width);
        }
        engine::RenderScope scope;
        // The order matters: the base text is measured first, so its result is already there to be
        // mistaken for the case's. The case is then measured twice, the second time to check the
        // repeat, and the base once more to show that the case did not replace it.
        const Measure before = measured(first, 40);
        EXPECT_EQ(measured(node, c.width), alone);
        EXPECT_EQ(measured(node, c.width), alone);
        EXPECT_EQ(measured(first, 40), before);
    }
}

TEST(CellPainting, ATableOfGroundsAndTextsLooksAsItsCellsPaintedOneByOne)
{
    const auto cell = [](const QString& s, TextStyle style, std::optional<QColor> ground, HAlign halign = HAlign::Center) {
        Box b;
        b.padding = QMarginsF(2, 2, 2, 2);
        b.background = ground;
        b.halign = halign;
        return box(text(s, style), b);
    };
    TextStyle arabic;
    arabic.font = Font::Ht;
    arabic.size = 14;
    arabic.direction = Direction::RightToLeft;
    arabic.align = HAlign::Right;
    TextStyle red = arabic;
    red.color = QColor(244, 67, 54);
    red.align = HAlign::Center;
    TextStyle figure;
    figure.size = 12;
    figure.align = HAlign::Center;
    const TextStyle date = shrunk(Font::Ht, 10, Direction::LeftToRight);

    Table t;
    t.widths = {1, 1, 1, 3};
    t.headerRows = 1;
    t.rows.push_back(tableRow({cell(QStringLiteral("التاريخ"), arabic, QColor(224, 224, 224)),
                               cell(QStringLiteral("سحب"), arabic, QColor(224, 224, 224)),
                               cell(QStringLiteral("إيداع"), arabic, QColor(224, 224, 224)),
                               cell(QStringLiteral("البيان"), arabic, QColor(224, 224, 224))}));
    // The remainders mix the cells that stand side by side. Odd rows have their amount in the
    // second column and even rows in the third: row 1 shows 49.5, then 0. Rows 3, 7 and 11 end in
    // a bare two-line text with no box, and the others repeat their phrase one to three times, so
    // row heights can differ.
    for (int i = 0; i < 12; ++i) {
        const QString amount = QString::number(12.5 + i * 37);
        t.rows.push_back(tableRow({
            cell(QStringLiteral("2024-%1-05").arg(1 + i % 12, 2, 10, QLatin1Char('0')), date, std::nullopt),
            cell(i % 2 ? amount : QStringLiteral("0"), figure, QColor(239, 154, 154)),
            cell(i % 2 ? QStringLiteral("0") : amount, i % 3 ? figure : red, QColor(165, 214, 167)),
            i % 4 == 3 ? text(QStringLiteral("سطر أول\nسطر ثان %1").arg(i), arabic)
                       : cell(QStringLiteral("مصروف كهرباء الشهر %1 ").arg(1000 + i).repeated(1 + i % 3), arabic,
                              std::nullopt, i % 2 ? HAlign::Right : HAlign::Left),
        }));
    }
    // A framed cell is painted on its own, between the batches.
    Box framed;
    framed.padding = QMarginsF(2, 2, 2, 2);
    framed.border = 2.0;
    framed.borderColor = QColor(0, 0, 200);
    // The header is row 0, so index 6 puts the framed row after the rows of i = 0 to 4 and before
    // that of i = 5, with plain cells both above and below it.
    t.rows.insert(t.rows.begin() + 6, tableRow({cell(QStringLiteral("2024-06-30"), date, std::nullopt),
                                               box(text(QStringLiteral("75.5"), figure), framed),
                                               cell(QStringLiteral("0"), figure, QColor(165, 214, 167)),
                                               cell(QStringLiteral("إيداع في الصندوق"), arabic, std::nullopt)}));
    const Node node = table(std::move(t));

    engine::RenderScope scope;
    const auto laid = engine::measure(node, 400);
    // Three pixels to a point, and six more for a rim of three on each side. The painter's shift
    // of one point fills the left and top rim, so the outer half of a one point frame line is not
    // cut off.
    const QSize pixels(int(std::ceil(laid->size.width() * 3)) + 6, int(std::ceil(laid->size.height() * 3)) + 6);
    const auto painted = [&](const std::function<void(QPainter&)>& draw) {
        QImage image(pixels, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so without this the two images could differ where
        // nothing is painted.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(3, 3);
        p.translate(1, 1);
        draw(p);
        p.end();
        return image;
    };
    const QImage together = painted([&](QPainter& p) { engine::paint(p, *laid, QRectF(QPointF(), laid->size)); });
    // Uses the same measured table as the other image, so only the painting can differ. Each cell
    // is painted at its column's place and its row's height, and the row's frames go on after its
    // cells so that their grounds do not cover them.
    const QImage oneByOne = painted([&](QPainter& p) {
        double y = 0;
        for (const engine::LaidRow& row : laid->rows) {
            std::vector<QRectF> frames;
            for (size_t c = 0; c < row.cells.size(); ++c) {
                frames.emplace_back(laid->columnX[c], y, laid->columnW[c], row.height);
                engine::paint(p, *row.cells[c], frames.back());
            }
            p.setPen(QPen(Qt::black, 1.0));
            // Cells painted before may have left a brush set, and a filled rectangle would hide
            // them.
            p.setBrush(Qt::NoBrush);
            p.drawRects(frames.data(), int(frames.size()));
            y += row.height;
        }
    });

    // Glyphs placed from the same positions may land a 64th of a point
    // apart, and a frame's smoothed edge drawn before or after the ground
    // beside it takes another shade: edge pixels a shade off, never a
    // text, ground or frame moved or missing.
    int off = 0;
    int clearlyOff = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb a = together.pixel(x, y);
            const QRgb b = oneByOne.pixel(x, y);
            // The largest difference among red, green and blue. Black on white gives 255, and a
            // lost ground of 239, 154, 154 on white gives 101, both over the 96 below. A lost
            // ground of 165, 214, 167 gives 90 and counts only in off.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            off += d > 0;
            clearlyOff += d > 96;
        }
    }
    EXPECT_EQ(clearlyOff, 0);
    // Whole-number division: an image of 1206 by 1000 pixels would allow 12060 that differ at all.
    EXPECT_LE(off, pixels.width() * pixels.height() / 100);
}
