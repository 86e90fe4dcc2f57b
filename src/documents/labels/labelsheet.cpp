/*
 * Turns a typed count and a list of products into a fixed-flow A4 document of bordered labels.
 * sheetCount reads one count; labelSheet checks the counts and every code before it builds
 * anything, then makes one cell per product and repeats it in rows, page by page. The cell stacks
 * the bars, the readable code, the name and the price, and its size comes from dividing the page
 * by the labels per row and the fixed rows per page.
 */
#include "documents/labels/labelsheet.h"

#include "base/helpers.h"
#include "documents/common/numbertext.h"
#include "documents/engine/code39.h"

namespace labels {

using namespace doc;

namespace {

// The bars and the readable line under them both take their width from here, which keeps each
// character below its symbol.
constexpr double barcodeWidth = 80.0;
constexpr double barcodeHeight = 37.0;
constexpr double readableSize = 8.0;

Failure countInvalid(const QString& detail)
{
    return Failure::ofKey(QStringLiteral("labelSheetCountInvalid"), detail);
}

TextStyle centred(Font font, double size, Direction direction)
{
    TextStyle s;
    s.font = font;
    s.size = size;
    s.direction = direction;
    s.align = HAlign::Center;
    s.shrinkToFit = true;
    return s;
}

// The readable line: the code framed by the start and stop character, each
// character centred under its own symbol (Code 39 symbols are all equally
// wide), across the bars as they are drawn in the printer's dots.
Node readableLine(const QString& code, double dpi)
{
    const QString framed = QLatin1Char('*') + code + QLatin1Char('*');
    // The two stars count as slots: a code of 3 characters gives 5. If barsWidth gives no value,
    // the full 80 is shared out, 16 to each.
    const double slot = code39::barsWidth(code, barcodeWidth, dpi).valueOr(barcodeWidth) / double(framed.size());
    Nodes slots;
    for (const QChar c : framed) {
        Box b;
        b.width = slot;
        slots.push_back(box(text(QString(c), centred(Font::Mono, readableSize, Direction::LeftToRight)), b));
    }
    return row(std::move(slots), Spread::Center);
}

Node labelCell(const SheetLabel& label, double width, double height, int places, double dpi)
{
    Box b;
    b.width = width;
    b.height = height;
    b.border = 1.0;
    b.padding = QMarginsF(5, 5, 5, 5);
    return box(column({barcode(label.bar, barcodeWidth, barcodeHeight), readableLine(label.bar, dpi),
                       text(label.name, centred(Font::Ht, 12.0, Direction::RightToLeft)),
                       text(doctext::money(label.prix, places), centred(Font::Ht, 12.0, Direction::LeftToRight)),
                       gap(5.0)}),
               b);
}

} // namespace

// Counts above 100000 are refused as well, so the narrowing to int loses nothing. The failure
// quotes the text as typed, blanks included.
Result<int> sheetCount(const QString& typed)
{
    bool ok = false;
    const qint64 n = pos::arabicToEnglishNumbers(typed.trimmed()).toLongLong(&ok);
    if (!ok || n < 1 || n > 100000)
        return countInvalid(QStringLiteral("count \"%1\"").arg(typed));
    return int(n);
}

Result<Document> labelSheet(const QList<SheetLabel>& products, int repetitions, int labelsPerRow, int places)
{
    if (repetitions < 1 || labelsPerRow < 1)
        return countInvalid(QStringLiteral("%1 labels of %2 per row").arg(repetitions).arg(labelsPerRow));
    // One code that cannot be drawn fails the whole sheet, before any page exists.
    for (const SheetLabel& p : products) {
        if (!code39::elements(p.bar))
            return Failure::ofKeyAbout(QStringLiteral("labelCodeNotDrawable"), p.name,
                                       QStringLiteral("code \"%1\"").arg(p.bar));
    }

    Document d;
    d.format = PageFormat::a4();
    d.margins = QMarginsF(0, 0, 0, 0);
    d.flow = Flow::Fixed;
    d.name = nameOf(QStringLiteral("ملصقات"), repetitions * qint64(products.size()));
    const double width = d.format.width / double(labelsPerRow);
    const double height = d.format.height / double(sheetRows);
    const int perPage = sheetRows * labelsPerRow;
    for (const SheetLabel& p : products) {
        const Node cell = labelCell(p, width, height, places, d.dotsPerInch);
        // With 3 labels per row a page holds 24, so 50 repetitions start pages at 0, 24 and 48,
        // holding 24, 24 and 2 labels.
        for (int first = 0; first < repetitions; first += perPage) {
            // The break goes before every page but the first, so the document neither opens nor
            // ends with an empty one.
            if (!d.blocks.empty())
                d.blocks.push_back(pageBreak());
            const int onPage = std::min(perPage, repetitions - first);
            // A short page stops early: 2 labels at 3 per row make one row of two cells, kept at
            // the left by Spread::Start.
            for (int r = 0; r * labelsPerRow < onPage; ++r) {
                Nodes cells;
                for (int c = 0; c < labelsPerRow && r * labelsPerRow + c < onPage; ++c)
                    cells.push_back(cell);
                d.blocks.push_back(row(std::move(cells), Spread::Start, VAlign::Top));
            }
        }
    }
    return d;
}

} // namespace labels
