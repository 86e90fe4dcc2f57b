/*
 * Places an invoice that is already worked out as texts onto a page, with the sizes of one paper.
 * The last function sets the blocks in their printing order and takes most of them from small
 * builders that read the same page data and metrics. Amounts are neither calculated nor formatted
 * here; the running number of a line is the one figure made on the spot. The two sets of metrics
 * differ in numbers alone, so a change to the layout reaches both papers.
 */
#include "documents/sales/invoicepage.h"

#include "base/bidi.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/imagedata.h"
#include "documents/sales/invoiceblocks.h"

namespace salesdocs {

using namespace doc;

namespace {

// Without a party the left column is empty but still expanded, so it keeps its share of the width
// and the logo stays in the middle.
Node headerBand(const InvoicePage& page, const InvoiceMetrics& m)
{
    Nodes party;
    if (page.party)
        party = clientLines(*page.party, arabic(m.clientSize, HAlign::Left), arabic(m.clientSize, HAlign::Left),
                            page.partyCaption);
    Nodes shop = shopLines(page.shop, arabic(m.shopSize, HAlign::Right), arabic(m.rcSize, HAlign::Right),
                           page.dropBlankShopIdentifiers);
    return row({expanded(column(std::move(party), HAlign::Left)), logoBox(page.shop.logoBase64, m.logoWidth),
                   expanded(column(std::move(shop), HAlign::Right))},
        Spread::Start, VAlign::Center);
}

// An empty item still becomes a text node and counts in the spacing, so a caller can leave one
// blank without dropping it from the row.
Node infoRow(const InvoicePage& page, const InvoiceMetrics& m)
{
    const TextStyle s = arabic(m.infoSize, HAlign::Center);
    Nodes items;
    for (const QString& item : page.info)
        items.push_back(text(item, s));
    return row(std::move(items), Spread::SpaceEvenly);
}

Node noteTable(const QString& note, const InvoiceMetrics& m)
{
    Table t;
    t.widths = {m.noteWidth, m.noteLabelWidth};
    t.rows.push_back(tableRow({cell(text(note, arabic(m.noteSize)), HAlign::Right, {}, m.notePadding),
        cell(text(QStringLiteral("الملاحظة"), arabic(m.noteSize)), HAlign::Right)}));
    return table(std::move(t));
}

// The cells must follow linesHeading() and `lineColumns`: total, quantity, price, product, number.
// Numbers start at 1 and follow the order of `page.lines`.
Node linesTable(const InvoicePage& page, const InvoiceMetrics& m)
{
    const TextStyle number = lineNumberStyle(m.numberSize);
    Table t;
    t.widths = m.lineColumns;
    // Marked as a header row, the heading is printed again when the lines run on to another page.
    t.headerRows = 1;
    t.repeatHeader = true;
    t.rows.push_back(linesHeading(m.headerSize));
    int count = 0;
    for (const PageLine& line : page.lines) {
        ++count;
        t.rows.push_back(tableRow({cell(text(line.total, figures(m.lineSize))), cell(text(line.quantity, figures(m.lineSize))),
            cell(text(line.price, figures(m.lineSize))),
            cell(text(line.product, arabic(m.lineSize)), HAlign::Right, {}, m.productPadding),
            cell(text(QString::number(count), number))}));
    }
    return table(std::move(t));
}

// The first two columns are as wide as the first two of the lines table in both metrics, so the
// total and the pieces stand under the columns they sum up. The rest of the width is left for the
// words.
Node totalsTable(const InvoicePage& page, const InvoiceMetrics& m)
{
    const QColor grey = reports::headingGrey();
    Table t;
    t.widths = m.totalsColumns;
    t.rows.push_back(tableRow({cell(text(page.total, figures(m.totalsSize)), HAlign::Center, grey),
        cell(text(page.pieces, figures(m.totalsSize)), HAlign::Center, grey),
        cell(text(page.words, arabic(m.wordsSize, HAlign::Center)))}));
    return table(std::move(t));
}

} // namespace

// The values fill InvoiceMetrics by position, so a field added in the middle shifts the ones after
// it. The three column lists each add up to 350: 80 + 40 + 60 + 150 + 20 for the lines, 80 + 40 +
// 230 for the total and 80 + 80 + 190 for the rows under it. Equal sums keep the tables the same
// width.
const InvoiceMetrics& a4Metrics()
{
    static const InvoiceMetrics m{PageFormat::a4(), QMarginsF(20, 20, 20, 20), 10, 60, 12, 10, 12, 12, 12, 147, 21, 5,
        10, 12, {80, 40, 60, 150, 20}, 12, 5, 12, {80, 40, 230}, 12, 12, {80, 80, 190}, 12, 20, 12, 80, 40, 60};
    return m;
}

// Here each of the three column lists adds up to 260, as in 60 + 30 + 45 + 110 + 15.
const InvoiceMetrics& a5Metrics()
{
    static const InvoiceMetrics m{PageFormat::a5(), QMarginsF(15, 15, 15, 15), 8, 40, 10, 10, 10, 8, 8, 103.6, 14.8, 3,
        5, 8, {60, 30, 45, 110, 15}, 8, 3, 8, {60, 30, 170}, 8, 7, {60, 60, 140}, 8, 15, 8, 60, 30, 40};
    return m;
}

// The document's name is not set here; the caller gives it one afterwards.
Document invoicePage(const InvoicePage& page, const InvoiceMetrics& m)
{
    Document d;
    d.format = m.format;
    d.margins = m.margins;
    d.flow = Flow::Flowing;
    d.blocks.push_back(headerBand(page, m));
    d.blocks.push_back(column({text(page.title, arabic(m.titleSize, HAlign::Center))}));
    d.blocks.push_back(infoRow(page, m));
    if (!page.note.isEmpty())
        d.blocks.push_back(noteTable(page.note, m));
    d.blocks.push_back(gap(m.gapBeforeLines));
    d.blocks.push_back(linesTable(page, m));
    d.blocks.push_back(totalsTable(page, m));
    for (const AmountRow& r : page.amounts)
        d.blocks.push_back(summaryRow(r.amount, r.color, r.ground, r.label, r.third, m.rowColumns, m.rowSize));

    Box footBox;
    // The fixed height holds the footer's place even when its text is empty, so the barcode does
    // not move up.
    footBox.height = m.footHeight;
    Nodes foot{box(text(page.footer, arabic(m.footSize, HAlign::Center)), footBox)};
    if (page.barcode)
        foot.push_back(barcode(*page.barcode, m.barcodeWidth, m.barcodeHeight));
    d.blocks.push_back(column(std::move(foot)));

    if (page.stamp) {
        // A stored stamp that yields no image is left out without a failure, and the rest of the
        // page still prints.
        if (auto stamp = imagedata::fromBase64(page.shop.stampBase64)) {
            Box stampBox;
            stampBox.width = m.stampWidth;
            d.blocks.push_back(box(image(*stamp, ImageFit::Width, m.stampWidth), stampBox));
        }
    }
    return d;
}

} // namespace salesdocs
