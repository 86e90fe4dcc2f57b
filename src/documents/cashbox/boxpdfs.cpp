/*
 * Lays out the cash movement, the capital and the zakat as printable documents and writes each to
 * a file. The cash movement goes through the shared report frame: columns, rows and three closing
 * tables are put into a spec that reportA4 turns into pages. The capital and the zakat share
 * worthDocument, which takes only the head and the margins from that frame and stacks its own
 * boxed tables of figures under them. The entry points pack loose arguments into structs, build
 * the document and hand it to writeReport.
 */
#include "documents/cashbox/boxpdfs.h"

#include "base/bidi.h"
#include "documents/common/numbertext.h"

namespace boxpdfs {

using namespace doc;
using reports::NumberForm;
using reports::ReportColumn;
using reports::TotalCell;

namespace {

// The ground of the totals.
QColor strongGreen()
{
    return QColor(0x81, 0xC7, 0x84);
}

// The defaults suit a plain number or date: left to right, no ground, the Value form. A money
// column must pass NumberForm::Amount itself, and a text column its right-to-left direction.
ReportColumn movementColumn(const QString& heading, const QString& key, double width, double size,
                            Direction direction = Direction::LeftToRight, std::optional<QColor> fill = {},
                            NumberForm form = NumberForm::Value)
{
    ReportColumn c;
    c.heading = heading;
    c.key = key;
    c.width = width;
    c.size = size;
    c.direction = direction;
    c.fill = fill;
    c.form = form;
    return c;
}

TotalCell summaryCell(const QString& text, double width, std::optional<QColor> fill, bool shrink = true,
                      Direction direction = Direction::LeftToRight)
{
    TotalCell c;
    c.text = text;
    c.width = width;
    c.grey = false;
    c.fill = fill;
    c.shrink = shrink;
    c.size = 12.0;
    c.direction = direction;
    return c;
}

TotalCell captionCell(const QString& text, double width)
{
    return summaryCell(text, width, std::nullopt, false, Direction::RightToLeft);
}

// One cell of a figures table: a box of a fixed height.
struct Figure {
    // Figures are written as brace lists, so the order of the members matters: {heading, 50,
    // value} leaves valueFill empty, and a fourth entry colours the value cell.
    QString heading;
    double width = 1.0;
    QString value;
    std::optional<QColor> valueFill{};
};

struct FigureStyle {
    double headHeight = 30.0;
    double valueHeight = 30.0;
    QColor headFill = reports::headingGrey();
    double headSize = 12.0;
    double valueSize = 14.0;
};

Node figureCell(const QString& content, TextStyle style, double height, std::optional<QColor> fill)
{
    Box b;
    b.height = height;
    b.padding = QMarginsF(2, 2, 2, 2);
    b.background = fill;
    return box(text(content, style), b);
}

// A table of a heading row and a value row, its cells given from left to
// right.
Node figureTable(const std::vector<Figure>& figures, const FigureStyle& style)
{
    TextStyle head;
    head.font = Font::Ht;
    head.size = style.headSize;
    head.direction = Direction::RightToLeft;
    head.align = HAlign::Center;
    // Copied once head is complete, so the font and the centring carry over. The direction then
    // turns left to right for figures, and a long amount may shrink to fit its cell.
    TextStyle value = head;
    value.size = style.valueSize;
    value.direction = Direction::LeftToRight;
    value.shrinkToFit = true;

    Table t;
    t.border = 1.0;
    Nodes heads;
    Nodes values;
    for (const Figure& f : figures) {
        t.widths.push_back(f.width);
        heads.push_back(figureCell(f.heading, head, style.headHeight, style.headFill));
        values.push_back(figureCell(f.value, value, style.valueHeight, f.valueFill));
    }
    t.rows.push_back(tableRow(std::move(heads)));
    t.rows.push_back(tableRow(std::move(values)));
    return table(std::move(t));
}

// The head, the period note and the three tables of assets, clients and
// suppliers that the capital and the zakat share.
Document worthDocument(const DocumentHead& head, const QString& title, const reportdata::AssetAmounts& a,
                       const reportdata::CapitalFigures& f, bool zakat)
{
    // cashFrame always sets the period, to two empty strings when the head has none, which is why
    // the note below can read spec.period without a test.
    reports::ReportSpec spec = cashdocs::cashFrame(head, title);
    TextStyle note;
    note.font = Font::Ht;
    note.size = 14.0;
    note.color = reports::accentRed();
    note.direction = Direction::RightToLeft;
    note.align = HAlign::Center;
    // Replaces the frame's block list to leave out its closing Spacer; the gaps around the note do
    // the spacing. The list and the extra lines must be in place before reportHead reads the spec.
    spec.head = {reports::HeadBlock::Logo, reports::HeadBlock::Header, reports::HeadBlock::Title,
                 reports::HeadBlock::Period, reports::HeadBlock::Lines};
    // Each date one left-to-right unit inside the right-to-left note.
    spec.extraLines = {gap(10.0),
                       column({text(QStringLiteral(" *عمود بطاقه ,شيك يعتمد على الفتره المحدده الفتره المحدده من   ")
                                        + bidi::ltr(spec.period->first) + QStringLiteral(" الي ") + bidi::ltr(spec.period->second),
                                    note)}),
                       gap(10.0)};

    const auto money = [&](double x) { return doctext::money(x, head.places); };
    const QColor green = reports::lightGreen();
    Document d;
    d.format = PageFormat::a4();
    d.margins = spec.margins;
    d.flow = Flow::Flowing;
    d.blocks = reports::reportHead(spec);

    FigureStyle assets;
    // The zakat's stock heading holds a line break and the heading cells have a fixed height, so
    // the row is 40 high instead of 30 to take the second line.
    if (zakat)
        assets.headHeight = 40.0;
    // Cells run from left to right here, unlike report columns, so the subtotal stands at the
    // left. The widths of this table and the next two each add up to 380 with matching edges: 50 +
    // 50 here against the 100 of the payables, 100 + 80 against the 180 of the receivables.
    d.blocks.push_back(figureTable({{QStringLiteral("الإجمالي"), 100, money(f.assets), green},
                                    {QStringLiteral("الشيك"), 50, money(a.cheque)},
                                    {QStringLiteral("  بطاقة "), 50, money(a.card)},
                                    {QStringLiteral("الرصيد الصندوق"), 100, money(a.box)},
                                    {zakat ? QStringLiteral("قيمة المخزون\n بسعر البيع ") : QStringLiteral("الجرد "), 80,
                                     money(a.stock)}},
                                   assets));
    FigureStyle clients;
    clients.headHeight = 35.0;
    d.blocks.push_back(figureTable({{QStringLiteral("الإجمالي"), 100, money(f.clients), green},
                                    {QStringLiteral("الباقي للعملاء"), 100, money(a.clientPayables)},
                                    {QStringLiteral("الباقي عند العملاء"), 180, money(a.clientReceivables)}},
                                   clients));
    d.blocks.push_back(figureTable({{QStringLiteral("الإجمالي"), 100, money(f.suppliers), green},
                                    {QStringLiteral("الباقي للموردين"), 100, money(a.supplierPayables)},
                                    {QStringLiteral("الباقي عند الموردين"), 180, money(a.supplierReceivables)}},
                                   FigureStyle{}));

    FigureStyle total;
    total.headHeight = 40.0;
    total.valueHeight = 40.0;
    total.headFill = strongGreen();
    total.valueSize = zakat ? 18.0 : 14.0;
    d.blocks.push_back(figureTable({{zakat ? QStringLiteral("الإجمالي") : QStringLiteral("رأس المال"), 1, money(f.total)}},
                                   total));
    if (zakat) {
        // Copied from the total so that the zakat due keeps its heights, its green heading and its
        // value size of 18; only the heading text grows, from 12 to 18.
        FigureStyle due = total;
        due.headSize = 18.0;
        d.blocks.push_back(figureTable({{QStringLiteral("الزكاة 2.5%"), 1, money(reportdata::zakatOf(f))}}, due));
    }
    return d;
}

reportdata::AssetAmounts amountsOf(double C, double Q, double S, double B, double R, double P, double SP, double SR)
{
    // The eight values fill the fields by position. All are doubles, so two swapped here or in a
    // call still compile and print under the wrong headings; keep this order equal to that of the
    // AssetAmounts fields.
    return {C, Q, S, B, R, P, SP, SR};
}

} // namespace

Document cashMovementDocument(const Rows& rows, const DocumentHead& head, const CashSums& sums,
                              const arabicwords::Unit& unit, const arabicwords::Unit& subunit)
{
    reports::ReportSpec spec = cashdocs::cashFrame(head, QStringLiteral(" التقرير  : حركة الصندوق  "));
    spec.numbered = true;
    spec.numberWidth = 10;
    // Reading order: the first column stands at the right.
    spec.columns = {
        movementColumn(QStringLiteral("ر , ح "), QStringLiteral("tid"), 15, 10),
        movementColumn(QStringLiteral("التاريخ"), QStringLiteral("date"), 30, 10),
    };
    // The narrow columns keep a number or a date on one line.
    for (ReportColumn& c : spec.columns)
        c.shrink = true;
    // Added after the loop, so the shrink set there touches only the tid and date columns.
    spec.columns.insert(spec.columns.end(), {
        // Money in and out at the shop's decimals, the 0 of the other side too.
        movementColumn(QStringLiteral("  إيداع "), QStringLiteral("laho"), 50, 14, Direction::LeftToRight,
                       reports::lightGreen(), NumberForm::Amount),
        movementColumn(QStringLiteral("سحب"), QStringLiteral("alih"), 50, 14, Direction::LeftToRight,
                       reports::lightRed(), NumberForm::Amount),
        movementColumn(QStringLiteral("البيان"), QStringLiteral("byn"), 195, 14, Direction::RightToLeft),
    });
    // Value and amount cells never fail: every stored value has its text.
    (void)reports::setRows(spec, rows);

    // The sums are printed as given, not added up from the rows: for 500 in and 200 out the net
    // reads 300 only if the caller passed 300.
    const auto money = [&](double x) { return doctext::money(x, head.places); };
    const QColor grey = reports::headingGrey();
    // The cell widths follow the columns so that the totals stand under them: 55 is 10 + 15 + 30
    // for the row number, tid and date, then 50 and 50 for money in and out, then 195 for the
    // description. The net and the balance take one cell of 100 across both money columns. A
    // changed column width has to be changed here too.
    spec.closing = {
        reports::totalsTable({captionCell(QStringLiteral("الإجمالي"), 55),
                              summaryCell(money(sums.totalIn), 50, reports::lightGreen()),
                              summaryCell(money(sums.totalOut), 50, reports::lightRed()),
                              captionCell(QString(), 195)},
                             spec),
        reports::totalsTable({captionCell(QStringLiteral("إجمالي العمليات"), 55), summaryCell(money(sums.net), 100, grey),
                              reports::wordsCell(sums.net, head.places, {unit, subunit}, 195)},
                             spec),
        reports::totalsTable({captionCell(QStringLiteral("الرصيد في الصندوق"), 55),
                              summaryCell(money(sums.balance), 100, grey),
                              reports::wordsCell(sums.balance, head.places, {unit, subunit}, 195)},
                             spec),
    };
    return reports::reportA4(spec);
}

Document capitalDocument(const DocumentHead& head, const reportdata::AssetAmounts& amounts)
{
    return worthDocument(head, QStringLiteral(" التقرير  : رأس المال  "), amounts, reportdata::capitalOf(amounts), false);
}

Document zakatDocument(const DocumentHead& head, const reportdata::AssetAmounts& amounts)
{
    // The same reckoning as the capital's. Only a heading says that the stock is at selling price,
    // so the caller must already have put that value into amounts.stock.
    return worthDocument(head, QStringLiteral(" التقرير  : حساب الزكاة  "), amounts, reportdata::capitalOf(amounts), true);
}

Result<QString> Boxpdf1(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& from,
                        const QString& to, const QString& printDate, double totalIn, double totalOut, double balance,
                        double net, const QString& time, const QString& logo)
{
    // The names come first because the document writes the net and the balance in words. A failed
    // reading returns before any document is built or written.
    if (auto read = reports::readCurrencyWords(unit, subunit); !read)
        return read.failure();
    // CashSums is filled by position: the balance comes before the net, as in the parameters.
    return reports::writeReport(cashMovementDocument(rows, reports::headOf(from, to, printDate, time, logo),
                                                        {totalIn, totalOut, balance, net}, unit, subunit));
}

Result<QString> Boxpdf2(const QString& from, const QString& to, const QString& printDate, const QString& time,
                        const QString& logo, double C, double Q, double S, double B, double R, double P, double SP,
                        double SR)
{
    // No currency names are read, as this document has no amount in words.
    return reports::writeReport(
        capitalDocument(reports::headOf(from, to, printDate, time, logo), amountsOf(C, Q, S, B, R, P, SP, SR)));
}

Result<QString> zakat(const QString& from, const QString& to, const QString& printDate, const QString& time,
                      const QString& logo, double C, double Q, double S, double B, double R, double P, double SP,
                      double SR)
{
    return reports::writeReport(
        zakatDocument(reports::headOf(from, to, printDate, time, logo), amountsOf(C, Q, S, B, R, P, SP, SR)));
}

} // namespace boxpdfs
