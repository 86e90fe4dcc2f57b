/*
 * Lays out one party's invoices as A4 documents, either as a single table with a row per invoice
 * or as a page set per invoice with its own lines. Both ways begin with a spec from partyFrame,
 * give it columns, pass it through sizeColumns, and only then turn rows into cells, since the
 * cells are made against the spec. The finished spec goes to reports::reportA4. A failure on the
 * way is returned at once, so no half-filled document comes out.
 */
#include "documents/parties/invoicereports.h"

#include "base/bidi.h"
#include "base/money.h"
#include "documents/common/numbertext.h"

namespace partydocs {

namespace {


// The client reports size their columns by their widest cell, the
// supplier reports share the width in proportion to their columns' widths,
// with a "#" of 10.
void sizeColumns(ReportSpec& spec, bool client)
{
    // The spec must come from partyFrame: a client keeps the Content sizing set there, and only a
    // supplier is switched to Shares.
    spec.numbered = true;
    spec.numberWidth = client ? 0.0 : 10.0;
    spec.numberHeadingFont = doc::Font::Default;
    if (!client)
        spec.sizing = doc::ColumnSizing::Shares;
}

// captionTotal brings a padding of 4, which is replaced here: the client's caption takes 0 and the
// supplier's 2.
TotalCell caption(double width, double padding)
{
    TotalCell c = captionTotal(width);
    c.padding = padding;
    return c;
}

// What differs between the papers, so that invoicePages can build one column list and read the
// lines through these keys.
struct Paper {
    QString title;
    QString name, price, quantity, total; // the line keys
};

Paper paperOf(Party party, InvoicePaper paper)
{
    // The paper is tested before the party, so returns get this title and these keys whichever
    // party is passed.
    if (paper == InvoicePaper::Returns)
        return {QStringLiteral("التقرير  : فواتير مرتجع مبيعات   لعميل  "), QStringLiteral("product_name"),
                QStringLiteral("product_cost"), QStringLiteral("product_quantity"), QStringLiteral("cost_total")};
    return {isClient(party) ? QStringLiteral("التقرير  : فواتير  لعميل  ") : QStringLiteral("التقرير  : فواتير  لمورد  "),
            QStringLiteral("name"), QStringLiteral("prix"), QStringLiteral("qunt"), QStringLiteral("total")};
}

// The five amounts under an invoice: a grey box 170 wide and its label.
Result<doc::Node> summaryLines(const Row& header, const ReportSpec& spec)
{
    struct Line {
        const char* key;
        QString label;
    };
    // The order here is the order of the strip. The total must stay at index 4, because the loop
    // below picks it out by that position to colour it.
    const Line lines[] = {{"rimis", QStringLiteral("الخصم(-)")},
                          {"paye", QStringLiteral("إجمالي المدفوع")},
                          {"rest", QStringLiteral("الباقي")},
                          {"tax", QStringLiteral("الضريبة(+)")},
                          {"total", QStringLiteral("الإجمالي")}};
    std::vector<reports::StripLine> strip;
    for (const Line& l : lines) {
        // An amount that is no number fails the whole document instead of printing an empty box.
        auto x = numberAt(header, QString::fromLatin1(l.key));
        if (!x)
            return x.failure();
        TotalCell box;
        box.text = doctext::money(x.value(), spec.places);
        box.width = 170;
        box.padding = 0.0;
        box.shrink = true;
        box.size = 12.0;
        box.direction = doc::Direction::LeftToRight;
        // The loop variable is a reference, so its address is that of the array element. Looping
        // by value would make this comparison false for every line, and the total would lose its
        // red.
        if (&l == &lines[4])
            box.color = reports::accentRed();
        strip.push_back({{box}, l.label});
    }
    return reports::totalsStrip(strip, spec);
}

} // namespace

Result<doc::Document> invoiceList(Party party, const Rows& invoices, const DocumentHead& head, const PartyName& who,
                                  const InvoiceSums& sums)
{
    const bool client = isClient(party);
    ReportSpec spec = partyFrame(Profile::Small,
        client ? QStringLiteral(" التقرير  : فواتير  لعميل -إجمالي  ") : QStringLiteral(" التقرير  : فواتير  لمورد -إجمالي  "),
        head, periodBlocks());
    // These lines print where periodBlocks places HeadBlock::Lines, between the period and the
    // spacer.
    spec.extraLines = {partyLine(party, who)};
    spec.columns = {figureColumn(QStringLiteral("التاريخ"), QStringLiteral("date"), NumberForm::Value, 30),
                    figureColumn(QStringLiteral("رقمها"), QStringLiteral("nf"), NumberForm::Value, 25),
                    // A client's heading as wide as its word, which a 10-point box
                    // could hold only set too small to read.
                    textColumn(QStringLiteral("نوعها"), QStringLiteral("type"), client ? 0 : 25),
                    figureColumn(QStringLiteral("المدفوع"), QStringLiteral("paye"), NumberForm::Money, 60),
                    figureColumn(QStringLiteral("الباقي"), QStringLiteral("rest"), NumberForm::Money, 60),
                    figureColumn(QStringLiteral("إجمالي الفاتورة"), QStringLiteral("total"), NumberForm::Money, 80)};
    sizeColumns(spec, client);
    const int places = head.places;
    // The sums follow the order of the last three columns: paid, rest, total. For a supplier the
    // caption's 90 is the "#" of 10 plus 30, 25 and 25, and the sums repeat the 60, 60 and 80 of
    // their columns. A client's columns are sized by content, so its totals carry widths of their
    // own.
    if (client) {
        spec.totals = {caption(140, 0.0), amountTotal(doctext::money(sums.paid, places), 73),
                       amountTotal(doctext::money(sums.rest, places), 73), amountTotal(doctext::money(sums.total, places), 98)};
    } else {
        // The label as wide as the four right-hand columns, each sum under its own.
        spec.totals = {caption(90, 2.0), amountTotal(doctext::money(sums.paid, places), 60),
                       amountTotal(doctext::money(sums.rest, places), 60), amountTotal(doctext::money(sums.total, places), 80)};
    }
    if (Status filled = reports::setRows(spec, invoices); !filled)
        return filled.failure();
    return reports::reportA4(spec);
}

Result<doc::Document> invoicePages(Party party, InvoicePaper paper, const QList<Rows>& lineLists, const Rows& headers,
                                   const DocumentHead& head, const PartyName& who, const reports::CurrencyWords& words)
{
    // The loop below runs over the headers and reads both lists at the same index. Two lists of
    // lines for three headers would read past the end, so unequal sizes fail here first.
    if (lineLists.size() != headers.size())
        return Failure::technical(QStringLiteral("%1 lists of lines for %2 invoices").arg(lineLists.size()).arg(headers.size()));
    const bool client = isClient(party);
    const bool returns = paper == InvoicePaper::Returns;
    const Paper p = paperOf(party, paper);
    ReportSpec spec = partyFrame(Profile::Small, p.title, head, periodBlocks());
    spec.columns = {textColumn(QStringLiteral("اسم المنتج"), p.name, 120),
                    figureColumn(QStringLiteral("السعر"), p.price, NumberForm::Money, 40),
                    // A client's heading as wide as its word (see the invoice list).
                    figureColumn(QStringLiteral("الكمية"), p.quantity, NumberForm::Value, client ? 0 : 20),
                    figureColumn(QStringLiteral("الإجمالي "), p.total, NumberForm::Money, 80)};
    sizeColumns(spec, client);

    // A return's pages name the client of the first return.
    PartyName named = who;
    // first() needs a header to read, hence the test for an empty list. With no returns there is
    // no client to name, and the party line is then left off below, while an empty list of
    // invoices still names the party given.
    if (returns && !headers.isEmpty())
        named = {headers.first().text(QStringLiteral("momname")), headers.first().integer(QStringLiteral("momid"))};
    if (!returns || !headers.isEmpty())
        spec.extraLines = {partyLine(party, named)};

    const int places = head.places;
    // The page sets are optional in the spec and must be created before the numbering and the sets
    // are written to them.
    spec.pageSets.emplace();
    // If the first invoice has 3 lines, the first line of the second is numbered 4.
    spec.pageSets->numbering = reports::Numbering::RunOn;
    for (int i = 0; i < headers.size(); ++i) {
        const Row& header = headers[i];
        const Rows& lines = lineLists[i];
        // Read before anything is built, as both the words and the figures of the totals row need
        // it as a number.
        auto total = numberAt(header, QStringLiteral("total"));
        if (!total)
            return total.failure();
        // The columns and their sizing are already final here, and the same spec serves every
        // invoice in the loop.
        auto cells = reports::cellsOf(spec, lines);
        if (!cells)
            return cells.failure();
        QString quantity;
        // A return's quantity is added up from its lines, so lines of 2 and 3 give 5, and one line
        // without a number fails the document. An invoice prints the quantity stored in its
        // header, which is not compared with the lines.
        if (returns) {
            auto sum = sumOf(lines, p.quantity);
            if (!sum)
                return sum.failure();
            quantity = doctext::amountText(sum.value(), money::quantityPlaces);
        } else {
            quantity = doctext::amountText(header.value(QStringLiteral("qtotal")), money::quantityPlaces);
        }
        // The date one left-to-right unit, as in the period line.
        const QString date = QStringLiteral("تاريخها:   ") + bidi::ltr(doctext::valueText(header.value(QStringLiteral("date"))));
        const QString number = QStringLiteral("رقم الفاتورة:   ")
            + doctext::valueText(header.value(returns ? QStringLiteral("fr_id") : QStringLiteral("nf")));
        reports::PageSet set;
        // Each set carries its own party line, so the name stands on every invoice's pages. The
        // type is printed for invoices only, between the date and the number.
        set.extraLines = {partyLine(party, named), doc::gap(10.0),
                          returns ? spreadLine({date, number})
                                  : spreadLine({date, QStringLiteral("نوعها:   ") + doctext::valueText(header.value(QStringLiteral("nftype"))),
                                                number})};
        set.rows = std::move(cells.value());
        // The words under "#", the name and the price; the quantity and the
        // total under their columns.
        TotalCell said = reports::wordsCell(total.value(), places, words, client ? 183 : 170);
        said.grey = true;
        // For a supplier the 170 of the words is 10 + 120 + 40, and 20 and 80 repeat the quantity
        // and total columns. The client's cells are 183, 21 and 86.
        set.totals = {said, amountTotal(quantity, client ? 21 : 20), amountTotal(doctext::money(total.value(), places), client ? 86 : 80)};
        // Only invoice headers are asked for the five amounts; a return ends with its totals row.
        if (!returns) {
            auto summary = summaryLines(header, spec);
            if (!summary)
                return summary.failure();
            set.closing = {summary.value()};
        }
        spec.pageSets->sets.push_back(std::move(set));
    }
    return reports::reportA4(spec);
}

} // namespace partydocs
