/*
 * Lays a saved sales invoice out again as a flowing document, with one builder for A4 and A5. The
 * two public functions differ in the Metrics they pass and in who chooses the quantity format.
 * storedInvoice() sums the lines once, then appends blocks from top to bottom: header, title,
 * info, note, lines, totals, summary rows, footer and stamp. The order of these appends is the
 * order on paper. Stored amounts are printed as they are; the lines supply the counts, the line
 * discounts and a tax where none was stored.
 */
#include "documents/sales/storedinvoice.h"

#include "base/bidi.h"
#include "base/money.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/imagedata.h"
#include "documents/sales/invoiceblocks.h"
#include "documents/sales/saletotals.h"

#include <cmath>

namespace salesdocs {

using namespace doc;

namespace {

// The sizes in which the A4 and the A5 page differ.
struct Metrics {
    // a4() and a5() fill this struct by position, so a field added, removed or moved here needs
    // the same change in both lists. Neighbouring fields are often plain numbers, and a swapped
    // pair would still compile.
    PageFormat format;
    QMarginsF margins;
    double clientSize, clientPhoneSize;
    double logoWidth;
    std::optional<double> shopWidth; // none: as wide as its longest line
    double shopSize, rcSize;
    double titleSize;
    double infoSize;
    double noteWidth, noteLabelWidth, notePadding, noteSize;
    double gapAfterNote;
    // Widths in the order linesTable() adds its cells: line total, quantity, unit price, product,
    // running number. The three width lists of a page have the same sum, 350 on A4 and 260 on A5,
    // which keeps the tables equally wide under each other.
    std::vector<double> lineColumns;
    double lineSize;
    // Total, pieces and words. The first two repeat the first two line columns, and the third is
    // the sum of the rest: 60 + 150 + 20 = 230 on A4, 45 + 110 + 15 = 170 on A5.
    std::vector<double> totalsColumns;
    double totalsSize;
    // Passed on to summaryRow() for each summary row; here the first two columns are equally wide.
    std::vector<double> rowColumns;
    double rowSize;
    double footHeight;
    bool stamp;
};

// The width of the client and shop blocks on A4 (5.25 cm).
constexpr double blockWidth = 148.82;

// Built on the first call and shared from then on, so the returned reference stays valid for the
// whole run. The same holds for a5().
const Metrics& a4()
{
    static const Metrics m{PageFormat::a4(), QMarginsF(10, 20, 10, 20), 10, 10, 60, blockWidth, 12, 10, 12, 12,
        416.69, 59.53, 0, 12, 10, {80, 40, 60, 150, 20}, 12, {80, 40, 230}, 12, {80, 80, 190}, 12, 20, false};
    return m;
}

const Metrics& a5()
{
    static const Metrics m{PageFormat::a5(), QMarginsF(15, 15, 15, 15), 8, 10, 40, std::nullopt, 10, 10, 10, 8,
        293.67, 41.95, 3, 8, 5, {60, 30, 45, 110, 15}, 8, {60, 30, 170}, 8, {60, 60, 140}, 8, 15, true};
    return m;
}

// Client at the left, logo in the middle, shop at the right. Without a client the empty box of the
// same width stays in its place, so the row still spreads three items and the logo does not move.
Node headerRow(const StoredInvoice& inv, const Metrics& m)
{
    Box clientBox;
    clientBox.width = blockWidth;
    clientBox.halign = HAlign::Left;
    Node client = box(clientBox);
    if (inv.clientId != 0 && inv.client) {
        client = box(column(clientLines(*inv.client, arabic(m.clientSize, HAlign::Left), arabic(m.clientPhoneSize, HAlign::Left)),
                         HAlign::Left),
            clientBox);
    }

    Box shopBox;
    shopBox.width = m.shopWidth;
    shopBox.halign = HAlign::Right;
    Node shopColumn = column(shopLines(inv.shop, arabic(m.shopSize, HAlign::Right), arabic(m.rcSize, HAlign::Right), true),
        HAlign::Right);
    // With no fixed shop width (A5) the column takes the width of its content. The flag has to be
    // set before the column is moved into its box.
    std::get<Column>(shopColumn.content).fitContent = !m.shopWidth;
    Node shop = box(std::move(shopColumn), shopBox);
    return row({std::move(client), logoBox(inv.shop.logoBase64, m.logoWidth), std::move(shop)}, Spread::SpaceBetween,
        VAlign::Center);
}

// The row has five items in any case: with no seller an empty text takes the first place, so the
// others keep their spacing.
Node infoRow(const StoredInvoice& inv, const Metrics& m)
{
    const TextStyle s = arabic(m.infoSize, HAlign::Center);
    return row({text(inv.seller.isEmpty() ? QString() : QStringLiteral("البائع:   ") + bidi::isolate(inv.seller), s),
                   text(QStringLiteral("  التاريخ: ") + bidi::ltr(doctext::westernDigits(inv.date)) + QStringLiteral("   "), s),
                   text(QStringLiteral("الوقت:   ") + bidi::ltr(doctext::westernDigits(inv.time)), s),
                   text(QStringLiteral("نوعها :") + inv.summary.type, s),
                   text(QStringLiteral("رقم الفاتورة :") + bidi::ltr(QString::number(inv.number)), s)},
        Spread::SpaceEvenly);
}

// Two nested boxes: the inner one draws the frame around the note, the outer one keeps the room at
// its right, 0 on A4 and 3 on A5. The label stands in the second column.
Node noteTable(const QString& note, const Metrics& m)
{
    // The note fills its cell, framed, but for the room at its right.
    Box framed;
    framed.width = m.noteWidth * 10;
    framed.border = 1.0;
    framed.padding = QMarginsF(1, 1, 1, 1);
    Box room;
    room.padding = QMarginsF(0, 0, m.notePadding, 0);
    room.halign = HAlign::Right;
    Table t;
    t.widths = {m.noteWidth, m.noteLabelWidth};
    t.rows.push_back(tableRow({box(box(text(note, arabic(m.noteSize, HAlign::Center)), framed), room),
        cell(text(QStringLiteral("الملاحظة"), arabic(m.noteSize)), HAlign::Right)}));
    return table(std::move(t));
}

QString quantityText(double q, QuantityText how)
{
    return how == QuantityText::Short ? doctext::quantity(q) : doctext::amountText(q, money::quantityPlaces);
}

// The line total is the stored one and is not multiplied again from price and quantity. The price
// is the unit price before its discount, unlike on the ticket. The running number starts at 1 and
// follows the order of the stored lines.
Node linesTable(const StoredInvoice& inv, QuantityText quantities, const Metrics& m)
{
    const TextStyle number = lineNumberStyle(m.lineSize);
    Table t;
    t.widths = m.lineColumns;
    // Marks the heading pushed next as the table's one header row, so it must stay the first row.
    t.headerRows = 1;
    t.rows.push_back(linesHeading(m.lineSize));

    int count = 0;
    for (const StoredLine& line : inv.lines) {
        ++count;
        t.rows.push_back(tableRow({cell(text(doctext::money(line.total, inv.decimals), figures(m.lineSize))),
            cell(text(quantityText(line.sale.quantity, quantities), figures(m.lineSize))),
            cell(text(doctext::money(line.sale.ppp, inv.decimals), figures(m.lineSize))),
            cell(text(productWithUnit(line.sale), arabic(m.lineSize, HAlign::Center))),
            cell(text(QString::number(count), number))}));
    }
    return table(std::move(t));
}

// Prints the invoice total as stored, before the header discount, beside the number of pieces. An
// empty `words` function is allowed and leaves the third cell blank.
Node totalsTable(const StoredInvoice& inv, const LineSums& sums, const arabicwords::AmountWords& words, const Metrics& m)
{
    const QColor grey = reports::headingGrey();
    const double total = inv.summary.total;
    // The whole units cut toward zero, the fraction digits at the shop's
    // decimals.
    const QString inWords = words ? words(total, inv.decimals, {inv.shop.currencyUnit}, {inv.shop.fractionUnit}) : QString();
    Table t;
    t.widths = m.totalsColumns;
    t.rows.push_back(tableRow({cell(text(doctext::money(total, inv.decimals), figures(m.totalsSize)), HAlign::Center, grey),
        cell(text(doctext::amountText(sums.pieces, money::quantityPlaces), figures(m.totalsSize)), HAlign::Center, grey),
        cell(text(inWords, arabic(m.totalsSize, HAlign::Center)))}));
    return table(std::move(t));
}

// Has no failing path of its own: a missing client, note, tax, barcode or stamp changes or drops
// its block. The metrics are used only during the call.
Result<Document> storedInvoice(const StoredInvoice& inv, QuantityText quantities, const arabicwords::AmountWords& words,
                               const Metrics& m)
{
    QList<SaleLine> saleLines;
    saleLines.reserve(inv.lines.size());
    for (const StoredLine& l : inv.lines)
        saleLines.append(l.sale);
    // lineSums() takes plain sale lines, hence the copy above without the stored line totals.
    const LineSums sums = lineSums(saleLines, inv.decimals);
    const InvoiceSummary& s = inv.summary;
    // The stored discount holds the line discounts too, which the line
    // totals printed above it still carry: the net is the total less the
    // header discount alone, so that it equals what was paid plus the rest.
    const double headerDiscount = s.rimis - sums.lineDiscounts;
    const auto cash = [&](double v) { return doctext::money(v, inv.decimals); };
    const QColor grey = reports::headingGrey();
    const auto summary = [&](const QString& amount, QColor color, QColor ground, const QString& label, const QString& third = {}) {
        return summaryRow(amount, color, ground, label, third, m.rowColumns, m.rowSize);
    };

    Document d;
    d.format = m.format;
    d.margins = m.margins;
    d.flow = Flow::Flowing;
    d.blocks.push_back(headerRow(inv, m));
    d.name = nameOf(QStringLiteral("فاتورة مبيعات"), inv.number);
    d.blocks.push_back(column({text(QStringLiteral(" فاتورة مبيعات"), arabic(m.titleSize, HAlign::Center))}));
    d.blocks.push_back(infoRow(inv, m));
    if (!inv.note.isEmpty())
        d.blocks.push_back(noteTable(inv.note, m));
    d.blocks.push_back(gap(m.gapAfterNote));
    d.blocks.push_back(linesTable(inv, quantities, m));
    d.blocks.push_back(totalsTable(inv, sums, words, m));

    // One balance other than 0 prints both rows, the previous one above the figures and the
    // current one below them. A summary that leaves both at 0, as summaryOf() does, prints
    // neither.
    const bool balances = s.rasidkabla != 0.0 || s.rasidbaada != 0.0;
    if (balances) {
        d.blocks.push_back(summary(cash(std::fabs(s.rasidkabla)), blue, paleYellow,
            s.rasidkabla >= 0 ? QStringLiteral("الرصيد السابق (لكم)") : QStringLiteral("الرصيد السابق (عليكم)")));
    }
    // This row shows the whole stored discount, line discounts included, whereas the net below
    // takes off only the header part.
    if (s.rimis > 0)
        d.blocks.push_back(summary(cash(s.rimis), Qt::black, grey, QStringLiteral(" (-)الخصم")));
    // The tax the invoice stored, which its total was made with; an older
    // file's invoice may hold another figure than its lines would give.
    const double tax = s.tax.value_or(sums.tax);
    // A stored tax of 0 counts as stored and drops the row; the lines are asked only when there is
    // none.
    if (tax > 0)
        d.blocks.push_back(summary(cash(tax), Qt::black, grey, QStringLiteral("الضريبة (+)")));
    // With a total of 300, a stored discount of 50 and line discounts of 30, the header discount
    // is 20 and the net 280.
    d.blocks.push_back(summary(cash(s.total - headerDiscount), red, grey, QStringLiteral("صافي الفاتورة"),
        QStringLiteral(" عدد المنتجات : ") + QString::number(sums.count)));
    d.blocks.push_back(summary(cash(s.madfoa), Qt::black, grey, QStringLiteral("المدفوع"),
        QStringLiteral("   عدد القطع : ") + doctext::amountText(sums.pieces, money::quantityPlaces)));
    // The rest keeps its sign, so an overpaid invoice shows a figure below 0 here, while the
    // returned change in the next row is printed without one.
    d.blocks.push_back(summary(cash(s.rest), Qt::black, grey, QStringLiteral("الباقي")));
    d.blocks.push_back(summary(cash(std::fabs(inv.returned)), Qt::black, grey, QStringLiteral("المرجع للعميل")));
    // A balance of exactly 0 takes the "(لكم)" caption, as in the previous balance row.
    if (balances) {
        d.blocks.push_back(summary(cash(std::fabs(s.rasidbaada)), blue, paleYellow,
            s.rasidbaada >= 0 ? QStringLiteral(" الرصيد الحالي (لكم) ") : QStringLiteral("الرصيد الحالي (عليكم)")));
    }

    // The footer box has a fixed height, so the barcode under it starts at the same distance
    // whether the footer text is short or empty.
    Box footBox;
    footBox.height = m.footHeight;
    Nodes foot{box(text(s.t7t, arabic(12, HAlign::Center)), footBox)};
    if (inv.showBarcode)
        foot.push_back(barcode(barcodeText(inv.number), 80, 40));
    d.blocks.push_back(column(std::move(foot)));

    if (m.stamp) {
        // Only A5 asks for the stamp, and an image that cannot be decoded leaves the block out
        // without failing the invoice.
        if (auto stamp = imagedata::fromBase64(inv.shop.stampBase64)) {
            Box stampBox;
            stampBox.width = 40;
            d.blocks.push_back(row({box(image(*stamp, ImageFit::Width, 40), stampBox)}));
        }
    }
    return d;
}

} // namespace

Result<Document> storedInvoiceA4(const StoredInvoice& invoice, QuantityText quantities, const arabicwords::AmountWords& words)
{
    return storedInvoice(invoice, quantities, words, a4());
}

Result<Document> storedInvoiceA5(const StoredInvoice& invoice, const arabicwords::AmountWords& words)
{
    return storedInvoice(invoice, QuantityText::Plain, words, a5());
}

} // namespace salesdocs
