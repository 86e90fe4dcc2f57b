// How a table shares its width: by fixed shares, or by its cells' own
// widths scaled to fill, with flexible columns taking what is left.
#include "documents/engine/layoutengine.h"

#include <gtest/gtest.h>

using namespace doc;

namespace {

Node fixedBox(double width, const QString& s = QString())
{
    Box b;
    b.width = width;
    b.padding = QMarginsF(2, 2, 2, 2);
    return s.isEmpty() ? box(b) : box(text(s), b);
}

Node textCell(const QString& s)
{
    Box b;
    b.padding = QMarginsF(2, 2, 2, 2);
    return box(text(s), b);
}

std::vector<double> laidWidths(const Table& t, double width)
{
    const Node n = table(t);
    return engine::measure(n, width)->columnW;
}

double widthOf(const QString& s)
{
    const Node n = textCell(s);
    return engine::measure(n, 1e6)->size.width();
}

} // namespace

TEST(TableWidths, ContentSizedColumnsFollowTheirWidestCellAndFillTheWidth)
{
    Table t;
    t.sizing = ColumnSizing::Content;
    t.rows = {tableRow({fixedBox(120, QStringLiteral("Amount")), fixedBox(120, QStringLiteral("Name")), textCell(QStringLiteral("#"))}),
              tableRow({textCell(QStringLiteral("1.0")), textCell(QStringLiteral("Ali")), textCell(QStringLiteral("7"))}),
              tableRow({textCell(QStringLiteral("2.0")), textCell(QStringLiteral("Bob")), textCell(QStringLiteral("1234"))})};
    const double room = 575.28;
    std::vector<double> w = laidWidths(t, room);
    ASSERT_EQ(w.size(), 3u);
    const double number = widthOf(QStringLiteral("1234"));
    // 120, 120 and the widest number, scaled together to the full width.
    const double scale = room / (240 + number);
    EXPECT_NEAR(w[0], 120 * scale, 1e-6);
    EXPECT_NEAR(w[1], 120 * scale, 1e-6);
    EXPECT_NEAR(w[2], number * scale, 1e-6);

    // A name wider than its heading box widens its column.
    const QString longName = QStringLiteral("A name much longer than one hundred and twenty points");
    t.rows.push_back(tableRow({textCell(QStringLiteral("3.0")), textCell(longName), textCell(QStringLiteral("9"))}));
    w = laidWidths(t, room);
    EXPECT_GT(w[1], w[0] * 1.5);
    EXPECT_NEAR(w[0] + w[1] + w[2], room, 1e-6);

    // A flexible column takes what the others leave; the others keep
    // their own widths.
    t.rows.pop_back();
    t.widths = {0, 1, 0};
    w = laidWidths(t, room);
    EXPECT_NEAR(w[0], 120, 1e-6);
    EXPECT_NEAR(w[2], number, 1e-6);
    EXPECT_NEAR(w[1], room - 120 - number, 1e-6);
    // ... and are scaled down only when they do not fit together.
    w = laidWidths(t, 100);
    EXPECT_NEAR(w[1], 0, 1e-6);
    EXPECT_NEAR(w[0] / w[2], 120 / number, 1e-6);
    EXPECT_NEAR(w[0] + w[2], 100, 1e-6);

    // Shares ignore the cells.
    t.sizing = ColumnSizing::Shares;
    t.widths = {1, 2, 1};
    w = laidWidths(t, 400);
    EXPECT_EQ(w, (std::vector<double>{100, 200, 100}));
}
