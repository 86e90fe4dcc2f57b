/*
 * Turns a filled TicketPage into a Document: ticketPage stacks the blocks in one list, with
 * linesTable and totalLine building the nested parts, and hands that list over as a single centred
 * column. The texts go in as received, apart from a blank put before the product head and the line
 * numbers counted here. The order of the push_back calls is the order on the paper, so moving a
 * call moves its block.
 */
#include "documents/sales/ticketpage.h"

#include "documents/engine/imagedata.h"

namespace salesdocs {

using namespace doc;

namespace {

Node centred(Node content)
{
    Box b;
    b.padding = QMarginsF(1, 1, 1, 1);
    return box(std::move(content), b);
}

Node endsRow(const QString& left, const QString& right)
{
    return row({text(left, ticketText(10)), text(right, ticketText(10))}, Spread::SpaceBetween);
}

Node linesTable(const TicketPage& page)
{
    // Line numbers get a style of their own instead of ticketText, so its font and its
    // right-to-left direction are not set on them.
    TextStyle number;
    number.size = 8;
    number.align = HAlign::Center;

    Table t;
    // The widths add up to 185 and pair by position with the five cells of the head row and of
    // each line row. A column added, dropped or moved has to change in all three places.
    t.widths = {40, 35, 20, 75, 15};
    t.border = 0.1;
    t.headerRows = 1;
    t.rows.push_back(tableRow({centred(text(page.lineTotalHead, ticketText(10))), centred(text(page.priceHead, ticketText(10))),
        centred(text(page.quantityHead, ticketText(8))), centred(text(QStringLiteral(" ") + page.productHead, ticketText(10))),
        centred(text(QStringLiteral("#"), ticketText(10)))}));
    int count = 0;
    for (const PageLine& line : page.lines) {
        ++count;
        t.rows.push_back(tableRow({centred(text(line.total, ticketText(10))), centred(text(line.price, ticketText(10))),
            centred(text(line.quantity, ticketText(10))), centred(text(line.product, ticketText(10))),
            centred(text(QString::number(count), number))}));
    }
    return table(std::move(t));
}

// An amount centred in 60 points on the left, its caption centred in 90
// points on the right.
Node totalLine(const QString& amount, const QString& caption)
{
    Box amountBox;
    amountBox.width = 60;
    Box captionBox;
    captionBox.width = 90;
    return row({box(text(amount, ticketText(10)), amountBox), box(text(caption, ticketText(10)), captionBox)},
        Spread::SpaceEvenly);
}

} // namespace

TextStyle ticketText(double size)
{
    TextStyle s;
    s.font = Font::Ht;
    s.size = size;
    s.direction = Direction::RightToLeft;
    s.align = HAlign::Center;
    return s;
}

Document ticketPage(const TicketPage& page)
{
    Nodes content;
    // When no picture comes out of the text, the ticket is still built: a gap of 1 takes its place
    // if logoPlaceholder is set, otherwise nothing does.
    if (auto logo = imagedata::fromBase64(page.logoBase64))
        content.push_back(image(*logo, ImageFit::NaturalUpTo, 60));
    else if (page.logoPlaceholder)
        content.push_back(gap(1));
    content.push_back(gap(5));
    content.push_back(text(page.shopName, ticketText(12)));
    content.push_back(text(page.shopAddress, ticketText(12)));
    content.push_back(text(page.shopPhone, ticketText(12)));
    content.push_back(text(page.title, ticketText(12)));
    content.push_back(endsRow(page.typeText, page.numberText));
    content.push_back(endsRow(page.timeText, page.dateText));
    if (!page.sellerLine.isEmpty())
        content.push_back(text(page.sellerLine, ticketText(10)));
    for (const QString& line : page.partyLines)
        content.push_back(text(line, ticketText(10)));
    content.push_back(linesTable(page));
    content.push_back(row({text(page.piecesText, ticketText(10)), text(page.countText, ticketText(10))}, Spread::SpaceAround));
    content.push_back(rule());
    Nodes totals;
    // Both halves of the pair are plain strings, so the compiler would not notice a swap: the
    // amount comes first, the caption second.
    for (const auto& [amount, caption] : page.totals)
        totals.push_back(totalLine(amount, caption));
    content.push_back(column(std::move(totals)));
    if (page.ruleAfterTotals)
        content.push_back(rule());
    Box footBox;
    footBox.height = 20;
    // The foot box is added even when the footer is empty, unlike the seller line and the barcode,
    // which are left out when they have no value.
    content.push_back(box(text(page.footer, ticketText(12)), footBox));
    if (page.barcode)
        content.push_back(barcode(*page.barcode, 80, 40));

    Document d;
    d.format = PageFormat::roll80();
    d.margins = rollMargins(0, page.bottomMargin);
    d.flow = Flow::Roll;
    d.dotsPerInch = labelPrinterDpi;
    d.blocks.push_back(column(std::move(content), HAlign::Center));
    return d;
}

} // namespace salesdocs
