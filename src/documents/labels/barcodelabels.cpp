/*
 * Turns one product label into a one-page document in one of three layouts and hands it on to be
 * written and printed. Each layout gathers nodes only for the parts that are not hidden, stacks
 * them in a column and gives the document a fixed flow, so content is clipped to the page, not
 * moved to a second one. The layouts share the symbol, the text style and the name; the functions
 * at the end pair a layout with its file name.
 */
#include "documents/labels/barcodelabels.h"

#include "documents/common/numbertext.h"
#include "documents/engine/output.h"

namespace labels {

using namespace doc;

namespace {

// The barcode's box on the two single labels (35 x 10.16 mm) and on the
// A4 page; the digits under the bars stay inside it.
constexpr double barcodeWidth = 99.21;
constexpr double barcodeWidthA4 = 84.59;
constexpr double barcodeHeight = 28.8;
constexpr double digitsSize = 12.0;

// The two strips of the 40 x 20 label (2.5 mm and 4.5 mm high).
constexpr double nameStrip = 7.09;
constexpr double priceStrip = 12.76;

// Text shrinks to fit unless a caller changes that; the 40 x 20 label turns it off for both of its
// strips.
TextStyle labelText(Font font, double size, bool bold = false)
{
    TextStyle s;
    s.font = font;
    s.size = size;
    s.bold = bold;
    s.direction = Direction::RightToLeft;
    s.align = HAlign::Center;
    s.shrinkToFit = true;
    return s;
}


Node symbol(const Label& label, double width)
{
    Barcode b{QString::number(label.code), width, barcodeHeight, digitsSize, true};
    return Node{std::move(b)};
}

Node strip(Node content, double height)
{
    Box b;
    b.height = height;
    return box(std::move(content), b);
}

} // namespace

QString priceLine(const Label& label, bool spaced)
{
    return doctext::money(label.price, label.decimals) + (spaced ? QStringLiteral(" ") : QString()) + label.currency;
}

Document label50x40(const Label& label)
{
    Nodes blocks;
    if (!label.hideBarcode)
        blocks.push_back(symbol(label, barcodeWidth));
    const TextStyle s = labelText(Font::Arila, 12.0);
    if (!label.hideName)
        blocks.push_back(text(label.name, s));
    if (!label.hidePrice)
        blocks.push_back(text(priceLine(label, false), s));
    if (!label.hideShopName)
        blocks.push_back(text(label.shopName, s));

    Document d;
    d.format = PageFormat::label50x40();
    d.margins = QMarginsF(25, 10, 0, 0);
    d.flow = Flow::Fixed;
    // Barcodes in the PDF are drawn at this resolution; for a printer that lists its own,
    // printerDpi takes that one instead.
    d.dotsPerInch = labelPrinterDpi;
    d.name = labelName(label);
    // With every part hidden the document has no blocks, which still gives one blank page, because
    // the paginator hands on its last page even when it is empty.
    if (!blocks.empty())
        d.blocks.push_back(column(std::move(blocks)));
    return d;
}

Document label40x20(const Label& label)
{
    Nodes shown;
    if (!label.hideBarcode) {
        Box room;
        // Wider by the 10 points of the left padding, so the symbol keeps its full 99.21 points.
        room.width = barcodeWidth + 10.0;
        room.padding = QMarginsF(10, 0, 0, 0);
        shown.push_back(box(symbol(label, barcodeWidth), room));
    }
    if (!label.hideName) {
        // At its own 8 points on one line, cut with "…" when longer than
        // the label: shrunk into the strip it would be too small to read.
        TextStyle s = labelText(Font::Arila, 8.0, true);
        s.shrinkToFit = false;
        s.elide = true;
        s.lineHeight = 1.0;
        shown.push_back(strip(text(label.name, s), nameStrip));
    }
    if (!label.hidePrice) {
        TextStyle s = labelText(Font::Arila, 12.0, true);
        s.shrinkToFit = false;
        shown.push_back(strip(text(priceLine(label, true), s), priceStrip));
    }

    Document d;
    d.format = PageFormat::label40x20();
    d.margins = QMarginsF(0, 8, 0, 0);
    d.flow = Flow::Fixed;
    d.dotsPerInch = labelPrinterDpi;
    d.name = labelName(label);
    // The free height is spread evenly above, between and below the blocks.
    double used = 0.0;
    const double heights[] = {barcodeHeight, nameStrip, priceStrip};
    // Same order as `heights`: barcode, name, price. With the barcode hidden, `used` is 7.09 +
    // 12.76 = 19.85, and what is left of the room is split into three gaps around two blocks.
    // Blocks higher than the room get gaps of zero, not negative ones.
    const bool on[] = {!label.hideBarcode, !label.hideName, !label.hidePrice};
    for (int i = 0; i < 3; ++i)
        used += on[i] ? heights[i] : 0.0;
    const double room = d.format.height - d.margins.top() - d.margins.bottom();
    const double space = std::max(0.0, room - used) / double(shown.size() + 1);
    Nodes spread{gap(space)};
    for (Node& n : shown) {
        spread.push_back(std::move(n));
        spread.push_back(gap(space));
    }
    // Moving the nodes out leaves the size of `shown` as it was, so it still tells whether there
    // is anything to place.
    if (!shown.empty())
        d.blocks.push_back(column(std::move(spread)));
    return d;
}

Document labelOnA4(const Label& label)
{
    Nodes parts;
    if (!label.hideBarcode)
        parts.push_back(symbol(label, barcodeWidthA4));
    Nodes halves;
    const TextStyle s = labelText(Font::Ht, 12.0);
    Box half;
    half.halign = HAlign::Center;
    if (!label.hidePrice)
        halves.push_back(expanded(box(text(priceLine(label, false), s), half)));
    if (!label.hideName)
        halves.push_back(expanded(box(text(label.name, s), half)));
    if (!halves.empty())
        parts.push_back(row(std::move(halves)));

    Box block;
    block.width = 98.99;
    block.halign = HAlign::Left;
    block.valign = VAlign::Top;
    Document d;
    d.format = PageFormat::a4();
    d.margins = QMarginsF(15, 10, 10, 2);
    d.flow = Flow::Fixed;
    // An A4 page, but printed on the label printer.
    d.dotsPerInch = labelPrinterDpi;
    d.name = labelName(label);
    if (!parts.empty())
        d.blocks.push_back(box(column(std::move(parts)), block));
    return d;
}

// printBatch compares this name, as jobName cuts it, with the jobs waiting in the queue. A layout
// that named its document differently would have its waiting labels printed again.
QString labelName(const Label& label)
{
    return doc::nameOf(QStringLiteral("ملصق ") + label.name, label.code);
}

Status bbarcode2(const Label& label, const std::optional<PrinterRecord>& printer, const printjob::Sender& sender)
{
    return printjob::writeThenPrint(label50x40(label), QStringLiteral("1.pdf"), printer, sender);
}

Status bbarcode40x20(const Label& label, const std::optional<PrinterRecord>& printer, const printjob::Sender& sender)
{
    return printjob::writeThenPrint(label40x20(label), QStringLiteral("barcode_label.pdf"), printer, sender);
}

// Shares "1.pdf" with the 50 x 40 label, so whichever is written later replaces the other.
Status bbarcode(const Label& label, const std::optional<PrinterRecord>& printer, const printjob::Sender& sender)
{
    return printjob::writeThenPrint(labelOnA4(label), QStringLiteral("1.pdf"), printer, sender);
}

} // namespace labels
