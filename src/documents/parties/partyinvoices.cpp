/*
 * Builds the summary table of a party's open invoices and the detailed document with a page set
 * per invoice. Both take their frame from partyFrame and differ by party in titles, row keys and
 * the logo. For the details, linesSpec fixes the columns once, each list of lines becomes cells
 * against them, and the map at the same position supplies the totals row and the closing strip.
 * Amounts that arrive as sums are printed as given and are not checked against the rows.
 */
#include "documents/parties/partyinvoices.h"

#include "base/money.h"
#include "documents/common/reporttemplate.h"

namespace partydocs {

namespace {

// Returns text, where the shared partyLine returns a finished node. The two are told apart by the
// second argument, a name here and a PartyName there.
QString partyLine(Party party, const QString& name)
{
    return (isClient(party) ? QStringLiteral("العميل  : ") : QStringLiteral("المورد  : ")) + name + QStringLiteral("  ");
}

// One key serves two places: the summary's first column and the number read from an invoice's
// first line.
QString numberKey(Party party)
{
    return isClient(party) ? QStringLiteral("fact_id") : QStringLiteral("factb_id");
}

doc::TextStyle lineStyle(double size)
{
    doc::TextStyle s;
    s.font = doc::Font::Ht;
    s.size = size;
    s.direction = doc::Direction::RightToLeft;
    s.align = doc::HAlign::Center;
    return s;
}

// The box adds 2 of padding on each side, which keeps the two texts of the row from touching.
doc::Node insetText(const QString& text, double size)
{
    doc::Box b;
    b.padding = QMarginsF(2, 2, 2, 2);
    return doc::box(reports::frameText(text, lineStyle(size)), b);
}

// The party at the left and the invoice number at the right.
doc::Node partyAndNumber(Party party, const QString& name, const QString& number)
{
    return doc::row({insetText(partyLine(party, name), 12),
                     insetText(QStringLiteral("رقم الفاتوره   : ") + number + QStringLiteral("  "), 12)},
        doc::Spread::SpaceEvenly);
}

// The order is taken by value, so the insertion changes only this copy. A supplier's order comes
// back as given, without a logo block.
std::vector<HeadBlock> withLogo(Party party, std::vector<HeadBlock> order)
{
    if (isClient(party))
        order.insert(order.begin(), HeadBlock::Logo);
    return order;
}

ReportSpec linesSpec(Party party, const DocumentHead& head)
{
    const bool client = isClient(party);
    ReportSpec spec = partyFrame(Profile::Small,
        client ? QStringLiteral("التقرير  : فاتورة مبيعات  ") : QStringLiteral("التقرير  : فاتورة مشتريات  "), head,
        withLogo(party, {HeadBlock::Header, HeadBlock::BlankLine, HeadBlock::Title, HeadBlock::Lines, HeadBlock::Spacer}));
    // The record column shows the product's id under the "#" heading. The price and line total
    // come from different keys for each party, a client's from the sale price and a supplier's
    // from the cost. Quantities use the Value form and the money columns the Amount form.
    spec.columns = {recordColumn(QStringLiteral("#"), QStringLiteral("product_id"), doc::Font::Ht),
                    textColumn(QStringLiteral("اسم المنتج"), QStringLiteral("product_name")),
                    figureColumn(QStringLiteral("السعر"), client ? QStringLiteral("product_price") : QStringLiteral("product_cost"),
                                 NumberForm::Amount, 60),
                    figureColumn(QStringLiteral("الكميه"), QStringLiteral("product_quantity"), NumberForm::Value, 60),
                    figureColumn(QStringLiteral("الإجمالي"), client ? QStringLiteral("price_total") : QStringLiteral("cost_total"),
                                 NumberForm::Amount, 100)};
    return spec;
}

// The totals row under the lines: the total, the quantity and the total
// in words.
std::vector<reports::TotalCell> lineTotals(double total, const QVariant& quantity, const reports::CurrencyWords& words,
                                           int places)
{
    // The cells stand in column order: the words first, then 60 and 100, which repeat the widths
    // of the quantity and total columns.
    return {reports::wordsCell(total, places, words, 208), amountTotal(doctext::amountText(quantity, money::quantityPlaces), 60),
            amountTotal(doctext::amount(total, places), 100)};
}

// A colour is optional because only the total is marked; the other four boxes leave it empty.
reports::TotalCell summaryBox(const QString& text, std::optional<QColor> color = {})
{
    reports::TotalCell c;
    c.text = text;
    c.width = 131;
    c.color = color;
    c.size = 12.0;
    return c;
}

doc::Node summaryLines(const Row& totals, double total, const ReportSpec& spec)
{
    // These four amounts are passed on as stored, without the numberAt check that the total has
    // already been through in invoiceDetails.
    const auto amount = [&](const char* key) {
        return doctext::amount(totals.value(QString::fromLatin1(key)), spec.places);
    };
    // The total comes in as a number instead of being read from the map again, so the strip and
    // the totals row show the same figure.
    std::vector<reports::StripLine> lines{
        {{summaryBox(amount("rms"))}, QStringLiteral("الخصم(-)")},
        {{summaryBox(amount("tp"))}, QStringLiteral("إجمالي المبلغ المدفوع")},
        {{summaryBox(amount("tr"))}, QStringLiteral("الباقي")},
        {{summaryBox(amount("tax"))}, QStringLiteral("الضريبة (+)")},
        {{summaryBox(doctext::amount(total, spec.places), reports::totalRed())}, QStringLiteral("الإجمالي")},
    };
    return reports::totalsStrip(lines, spec, reports::StripStyle{40.0, 12.0});
}

} // namespace

Result<doc::Document> invoiceSummary(Party party, const Rows& invoices, const DocumentHead& head,
                                     const QString& partyName, const InvoiceSums& sums)
{
    const bool client = isClient(party);
    ReportSpec spec = partyFrame(Profile::Small,
        client ? QStringLiteral("التقرير  : الفواتير المطلوب تسديدها لعميل  ")
               : QStringLiteral("التقرير  : الفواتير المطلوب تسديدها لمورد  "),
        head,
        withLogo(party, {HeadBlock::BlankLine, HeadBlock::Title, HeadBlock::Lines, HeadBlock::Header, HeadBlock::Spacer}));
    // The font and title size are read from the spec, so this must follow partyFrame.
    spec.extraLines = {reports::reportLine(partyLine(party, partyName), spec.font, spec.variant.titleSize)};
    // The invoice number takes the place of a running number, with its heading in the report's own
    // font.
    spec.columns = {recordColumn(QStringLiteral("رقم الفاتورة"), numberKey(party), spec.font),
                    textColumn(QStringLiteral("تاريخها"), QStringLiteral("date")),
                    figureColumn(QStringLiteral("إجمالي المبلغ"), QStringLiteral("total"), NumberForm::Amount),
                    figureColumn(QStringLiteral("إجمالي المدفوع"), QStringLiteral("paye"), NumberForm::Amount),
                    figureColumn(QStringLiteral("الباقي"), QStringLiteral("rest"), NumberForm::Amount)};
    // The sums go in column order, total, paid, rest, which is not the field order of InvoiceSums.
    // Each 120 is the default width of the figure columns above it.
    spec.totals = {captionTotal(195), amountTotal(doctext::amount(sums.total, head.places), 120),
                   amountTotal(doctext::amount(sums.paid, head.places), 120),
                   amountTotal(doctext::amount(sums.rest, head.places), 120)};
    if (Status filled = reports::setRows(spec, invoices); !filled)
        return filled.failure();
    return reports::reportA4(spec);
}

Result<doc::Document> invoiceDetails(Party party, const QList<Rows>& lineLists, const Rows& totals,
                                     const DocumentHead& head, const QString& partyName, const reports::CurrencyWords& words)
{
    // Checked before the loop, which indexes both lists with one counter. An invoice without lines
    // still needs an empty list in its place.
    if (lineLists.size() != totals.size())
        return Failure::technical(QStringLiteral("%1 lists of lines for %2 invoice totals").arg(lineLists.size()).arg(totals.size()));
    // Each invoice a page set of its own: from a new page, running on as it
    // needs, its lines numbered from 1.
    ReportSpec spec = linesSpec(party, head);
    spec.pageSets.emplace();
    for (int i = 0; i < lineLists.size(); ++i) {
        const Rows& lines = lineLists[i];
        // The map's own idf is used only when the invoice has no lines, as there is then no first
        // line to take the number from.
        const Row& sums = totals[i];
        auto total = numberAt(sums, QStringLiteral("tf"));
        if (!total)
            return total.failure();
        // The number the page shows is the one of its first line.
        const QString number = lines.isEmpty() ? doctext::valueText(sums.value(QStringLiteral("idf")))
                                               : doctext::valueText(lines.first().value(numberKey(party)));
        // An invoice without lines is not skipped: it still gets its page set, with totals and
        // closing strip.
        auto cells = reports::cellsOf(spec, lines);
        if (!cells)
            return cells.failure();
        reports::PageSet set;
        set.extraLines = {partyAndNumber(party, partyName, number)};
        set.rows = std::move(cells.value());
        // The quantity is the map's tq, not a sum over the lines.
        set.totals = lineTotals(total.value(), sums.value(QStringLiteral("tq")), words, head.places);
        // The strip reads the number of decimal places from the spec, while the totals row above
        // takes it from the head.
        set.closing = {summaryLines(sums, total.value(), spec)};
        spec.pageSets->sets.push_back(std::move(set));
    }
    return reports::reportA4(spec);
}

} // namespace partydocs
