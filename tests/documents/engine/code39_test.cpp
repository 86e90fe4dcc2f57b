// Code 39 drawn in whole dots of its printer: the widths chosen for a box,
// and the bars as a page rendered at the printer's resolution shows them.
#include "documents/engine/code39.h"
#include "documents/engine/output.h"
#include "support/pdftools.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace doc;

TEST(Code39, TheWidestWholeDotSymbolThatFitsItsBox)
{
    struct Case {
        const char* data;
        int dots;
        code39::Fit fit; // narrow, wide, quiet, bars
    } cases[] = {
        // A short code in the labels' 35 mm at 203 dpi: two-dot elements.
        {"12345", 279, {2, 6, 20, 222}},
        // 13 digits there: one dot, and a wide of three.
        {"6111000000011", 279, {1, 3, 10, 239}},
        // An invoice number in the ticket's 80 points: a wide of two fits.
        {"000000000123", 225, {1, 2, 10, 181}},
        // 13 digits in the A4 sheet's 80 points at 300 dpi.
        {"6111000000011", 333, {1, 3, 10, 239}},
        // Too long for any: the narrowest, with the room left as quiet zones.
        {"1234567890123456789", 225, {1, 2, 0, 272}},
        {"123456789012345", 230, {1, 2, 5, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " in " + std::to_string(c.dots));
        auto e = code39::elements(QString::fromLatin1(c.data));
        ASSERT_TRUE(e.ok());
        // Start, each character and stop: nine elements, three wide, a
        // narrow gap between them.
        const size_t chars = std::strlen(c.data) + 2;
        EXPECT_EQ(e.value().size(), chars * 10 - 1);
        EXPECT_EQ(std::count(e.value().begin(), e.value().end(), true), long(chars * 3));
        const code39::Fit f = code39::fit(e.value(), c.dots);
        EXPECT_EQ(f.narrow, c.fit.narrow);
        EXPECT_EQ(f.wide, c.fit.wide);
        EXPECT_EQ(f.quiet, c.fit.quiet);
        EXPECT_EQ(f.bars, c.fit.bars);
    }
    EXPECT_FALSE(code39::elements(QStringLiteral("12#")).ok());
}

// A page rendered at the printer's resolution: along a line through the
// bars every dot is black or white, each bar and space is one of two
// widths, and the quiet zones lie inside the box.
TEST(Code39, BarsLandOnWholeDotsWhereverTheBoxStands)
{
    struct Case {
        int dpi;
        double left; // the box's left edge, off the grid
        double width;
    } cases[] = {{203, 7.3, 99.21}, {203, 33.71, 80}, {300, 12.9, 80}, {300, 5.55, 60}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, box at " + std::to_string(c.left));
        Document d;
        d.format = PageFormat::label50x40();
        d.margins = QMarginsF(c.left, 10, 0, 0);
        d.flow = Flow::Fixed;
        d.dotsPerInch = c.dpi;
        d.blocks = {row({barcode(QStringLiteral("6111000000011"), c.width, 30)}, Spread::Start)};
        const QString path = dir.filePath(QStringLiteral("bars.pdf"));
        ASSERT_TRUE(output::writeFile(d, path).ok());
        const QImage page = support::pdfPageImage(path, c.dpi);
        ASSERT_FALSE(page.isNull());
        const int y = int((10 + 15) * c.dpi / 72.0);
        const double dot = 72.0 / c.dpi;
        const int from = int(std::ceil(c.left / dot)), to = int(std::floor((c.left + c.width) / dot));
        std::vector<int> runs; // alternating white and black, from the box's left
        int grey = 0;
        for (int x = from; x < to; ++x) {
            const int v = qGray(page.pixel(x, y));
            grey += v != 0 && v != 255;
            const bool black = v < 128;
            if (runs.empty() || (runs.size() % 2 == 0) != black)
                runs.push_back(0);
            ++runs.back();
        }
        EXPECT_EQ(grey, 0);
        ASSERT_GE(runs.size(), 3u);
        const std::vector<int> elements(runs.begin() + 1, runs.end() - 1);
        const int narrow = *std::min_element(elements.begin(), elements.end());
        const int wide = *std::max_element(elements.begin(), elements.end());
        EXPECT_GE(narrow, 1);
        EXPECT_GE(wide, 2 * narrow);
        EXPECT_LE(wide, 3 * narrow);
        for (int w : elements)
            EXPECT_TRUE(w == narrow || w == wide) << w;
        EXPECT_GE(runs.front(), 10 * narrow);
        EXPECT_GE(runs.back(), 10 * narrow);
    }
}
