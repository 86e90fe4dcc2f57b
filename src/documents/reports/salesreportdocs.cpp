/*
 * Turns sales, tax and edited-invoice figures into A4 reports and writes them to file. Each layout
 * starts a spec from the report frame, adds notes, columns and rows, sets totals or a closing
 * strip, and ends in reportA4; a writer beside it passes the document to writeReport. Totals are
 * printed as the caller's structures give them and are not added up from the rows, so rows and
 * totals must come from the same reading. The spec has to exist before the notes and strips are
 * made, since they take their font and decimals from it. The sales of the period also need
 * currency words, which are read before its layout begins.
 */
#include "documents/reports/salesreportdocs.h"

#include "base/bidi.h"
#include "base/helpers.h"
#include "base/money.h"
#include "documents/common/numbertext.h"
#include "domain/sales/salecodes.h"

namespace shoppdf {
namespace {

using doc::Direction;
using reports::ReportColumn;
using reports::figureColumn;
using reports::textColumn;
using reports::ReportSpec;
using reports::StripLine;
using reports::TotalCell;
using reports::amountBox;
using reports::labelBox;

// One line of amounts packed from the left, each in a grey bordered box,
// then the caption centred in a box of its own without border or ground.
doc::Node captionedStrip(const std::vector<TotalCell>& boxes, const QString& caption, double captionWidth,
                         double captionSize, const ReportSpec& spec)
{
    // The boxes are packed from the left while the table's columns run from the right, so callers
    // list the amounts in reverse column order, the last column first.
    doc::Nodes items;
    for (const TotalCell& c : boxes) {
        // A cell without its own size falls back to the table's cell size, and one without a
        // colour is printed black.
        doc::TextStyle s;
        s.font = spec.font;
        s.size = c.size.value_or(spec.variant.cellSize);
        s.direction = c.direction;
        s.align = doc::HAlign::Center;
        s.color = c.color.value_or(QColor(Qt::black));
        s.shrinkToFit = c.shrink;
        // Width, padding and text settings come from the cell, but ground and border are fixed
        // here: the grey and fill settings of a TotalCell have no effect in this strip.
        doc::Box b;
        b.width = c.width;
        b.padding = QMarginsF(c.padding, c.padding, c.padding, c.padding);
        b.background = reports::headingGrey();
        b.border = 1.0;
        items.push_back(doc::box(doc::text(c.text, s), b));
    }
    // The caption takes its size from the caller because the reports differ: 12 points under one
    // payment type, 18 under all types and by client.
    doc::TextStyle s;
    s.font = spec.font;
    s.size = captionSize;
    s.direction = Direction::RightToLeft;
    s.align = doc::HAlign::Center;
    doc::Box b;
    b.width = captionWidth;
    b.padding = QMarginsF(2, 2, 2, 2);
    items.push_back(doc::box(doc::text(caption, s), b));
    // The row is wrapped in a column of one item so that the whole strip is held to the left side.
    return doc::column({doc::row(std::move(items), doc::Spread::Start, doc::VAlign::Center)}, doc::HAlign::Left);
}

// Shares its name with the money namespace. Both work side by side, because C++ ignores functions
// when it looks up a name in front of "::", so money::quantityPlaces still finds the namespace.
QString money(double amount, const ReportSpec& spec)
{
    return doctext::money(amount, spec.places);
}

// QString::number does not follow the locale, so invoice numbers come out as plain digits without
// grouping marks.
QString number(qint64 n)
{
    return QString::number(n);
}

// The frame for reports under the shop's heading. The reports by user, of taxes by product and of
// edited invoices call reportFrame themselves and keep its default heading.
ReportSpec shopFrame(const DocumentHead& head, const QString& title)
{
    return reports::reportFrame(head, title, reports::Heading::Shop);
}

// The invoices' stored totals are before the discount typed at the
// payment, which lowered only what was owed: the documents that print
// them say so, and those that print the paid and owed amounts say that
// these are after it.
const QString beforePaymentDiscount = QStringLiteral("المبالغ قبل خصم الفواتير عند الدفع");
const QString paidAfterPaymentDiscount =
    QStringLiteral("الإجمالي قبل خصم الفواتير عند الدفع، والمدفوع والباقي بعده");

// Appends instead of assigning, so lines already in the spec stay above the note. The spec must
// come from the frame, as the note is set in its font.
void sayWhatTotalsCount(ReportSpec& spec, const QString& text)
{
    spec.extraLines.push_back(reports::reportLine(text, spec.font, 12.0));
}

} // namespace

// --- the sales of the period --------------------------------------------------

doc::Document pdfshop1Document(const reportdata::PeriodSales& sales, const DocumentHead& head,
                               const reports::CurrencyWords& words)
{
    // The only layout here that prints an amount in words, which is why it needs the currency
    // words besides the figures and the head.
    ReportSpec spec = shopFrame(head, QStringLiteral("التقرير  : حركة البيع  "));
    // Date and discount are built apart from the other columns because each needs a setting that
    // figureColumn is not given here.
    ReportColumn date = figureColumn(QStringLiteral("التاريخ"), 0);
    date.kind = reports::CellKind::Record;
    ReportColumn discount = figureColumn(QStringLiteral("الخصم"), 0);
    discount.flex = 2.0;
    spec.numbered = true;
    spec.columns = {date,
                    textColumn(QStringLiteral("اسم المنتج"), 80),
                    figureColumn(QStringLiteral("السعر"), 80),
                    discount,
                    figureColumn(QStringLiteral("الكمية"), 40),
                    figureColumn(QStringLiteral("الإجمالي"), 120)};
    spec.rows.reserve(size_t(sales.lines.size()));
    // The last cell is the line's own net(), while the total under the table is a separate figure
    // from the caller, so the two need not agree when lines carry discounts.
    for (const reportdata::PeriodSaleLine& l : sales.lines)
        spec.rows.push_back({l.date, l.name, money(l.prix, spec), money(l.rimis, spec), doctext::amountText(l.qunt, money::quantityPlaces),
                             money(l.net(), spec)});
    // Under the table the lines before their discounts and tax, in figures
    // and in words; the strip takes the discounts off and adds the tax, and
    // ends on what the invoices charged.
    spec.totals = {reports::wordsCell(sales.total, spec.places, words, 206),
                   amountBox(doctext::amountText(sales.quantity, money::quantityPlaces), 36, {}, 16.0),
                   amountBox(money(sales.total, spec), 108, {}, 16.0)};
    // Raises the captions to the 16 points used for the amounts beside them.
    reports::StripStyle style;
    style.captionSize = 16.0;
    // Kept as a changeable list, since up to two more lines may be added before the strip is
    // built. The red amount marks what the invoices charged and stays the only red one when those
    // lines follow.
    std::vector<StripLine> strip = {
        StripLine{{amountBox(doctext::amount(sales.discount, spec.places), 178, {}, 16.0)}, QStringLiteral("من الفواتير  الخصم(-)")},
        StripLine{{amountBox(money(sales.tax, spec), 178, {}, 16.0)}, QStringLiteral("الضريبة(+)")},
        StripLine{{amountBox(money(sales.charged(), spec), 178, reports::accentRed(), 16.0)}, QStringLiteral("الإجمالي")}};
    // The invoices' total is before the discounts typed at the payment,
    // which lowered only what was owed: when there are any, they follow,
    // and what the invoices asked for once they are off.
    if (sales.paymentDiscount != 0) {
        // The two lines belong together: the second gives the amount left once the first is off.
        // Without a payment discount both are left out and the strip ends on the red total.
        strip.push_back(StripLine{{amountBox(money(sales.paymentDiscount, spec), 178, {}, 16.0)},
                               QStringLiteral("خصم عند الدفع(-)")});
        strip.push_back(StripLine{{amountBox(money(sales.asked(), spec), 178, {}, 16.0)},
                               QStringLiteral("المطلوب بعد خصم الدفع")});
    }
    // The strip is built from the finished list, so lines have to be added before this point.
    spec.closing = {reports::totalsStrip(strip, spec, style)};
    return reports::reportA4(spec);
}

// Reads the currency words first. If that fails, its failure is returned at once, and no document
// is built and no file written.
Result<QString> pdfshop1(const reportdata::PeriodSales& sales, const DocumentHead& head, arabicwords::Unit& unit,
                         arabicwords::Unit& subunit)
{
    auto words = reports::readCurrencyWords(unit, subunit);
    if (!words)
        return words.failure();
    return reports::writeReport(pdfshop1Document(sales, head, words.value()));
}

// --- by category --------------------------------------------------------------

doc::Document pdfshop3Document(const reportdata::CategoryGroups& groups, const DocumentHead& head)
{
    // One row per category as grouped by the caller; the order and the grouping are not touched
    // here.
    ReportSpec spec = shopFrame(head, QStringLiteral(" التقرير  : بحركة المبيعات حسب التصنيف "));
    spec.numbered = true;
    spec.columns = {textColumn(QStringLiteral("التصنيف"), 80), figureColumn(QStringLiteral("الكمية"), 40),
                    figureColumn(QStringLiteral("الإجمالي"), 120)};
    for (const reportdata::CategoryLine& g : groups.rows)
        spec.rows.push_back({g.cls, doctext::amountText(g.qunt, money::quantityPlaces), money(g.total, spec)});
    // Label, quantity and total stand in the same order as the three columns above them. An empty
    // list still prints this row with the totals it was given.
    spec.totals = {labelBox(QStringLiteral("الإجمالي"), 120), amountBox(doctext::amountText(groups.quantity, money::quantityPlaces), 50, {}, 16.0),
                   amountBox(money(groups.total, spec), 157, {}, 16.0)};
    return reports::reportA4(spec);
}

Result<QString> pdfshop3(const reportdata::CategoryGroups& groups, const DocumentHead& head)
{
    return reports::writeReport(pdfshop3Document(groups, head));
}

// --- by payment type ----------------------------------------------------------

doc::Document pdfshop4Document(int type, const reportdata::SaleInvoices& invoices, const DocumentHead& head)
{
    // The type chooses the title and nothing else. The invoices are not filtered by it, so the
    // caller must hand in only those of the same type, or the title will not match the rows.
    QString title;
    switch (type) {
    case sales::codes::credit:
        title = QStringLiteral(" التقرير  :المبيعات اجل ");
        break;
    case sales::codes::card:
        title = QStringLiteral(" التقرير  :المبيعات بطاقة ");
        break;
    case sales::codes::cheque:
        title = QStringLiteral(" التقرير  :المبيعات شيك ");
        break;
    // Codes without a case of their own fall under the cash title too, so a new payment type needs
    // a case here.
    default:
        title = QStringLiteral(" التقرير  :المبيعات نقدا ");
        break;
    }
    ReportSpec spec = shopFrame(head, title);
    sayWhatTotalsCount(spec, beforePaymentDiscount);
    spec.numbered = true;
    spec.columns = {figureColumn(QStringLiteral("رقم الفاتورة "), 40), figureColumn(QStringLiteral("تاريخها"), 40),
                    textColumn(QStringLiteral("اسم العميل"), 120), figureColumn(QStringLiteral("الإجمالي"), 120)};
    for (const reportdata::SaleInvoice& r : invoices.rows)
        spec.rows.push_back({number(r.factid), r.date, r.mord, money(r.total, spec)});
    // A single box is enough, because only the amount column has a total; number, date and client
    // have none.
    spec.closing = {captionedStrip({amountBox(money(invoices.total, spec), 190, {}, 16.0)}, QStringLiteral("الإجمالي"),
                                   206, 12.0, spec)};
    return reports::reportA4(spec);
}

Result<QString> pdfshop4(int type, const reportdata::SaleInvoices& invoices, const DocumentHead& head)
{
    return reports::writeReport(pdfshop4Document(type, invoices, head));
}

// --- every payment type -------------------------------------------------------

doc::Document pdfshop7Document(const reportdata::SaleInvoices& invoices, const DocumentHead& head,
                               const TypeText& typeText)
{
    // Covers all payment types at once, so each row names its own. The wording comes from the
    // caller's typeText, asked once per row with the stored code, and not from a switch as in the
    // report by user.
    ReportSpec spec = shopFrame(head, QStringLiteral(" التقرير  :المبيعات -كل طرق الدفع "));
    sayWhatTotalsCount(spec, paidAfterPaymentDiscount);
    spec.numbered = true;
    spec.columns = {figureColumn(QStringLiteral("رقم الفاتورة "), 40), figureColumn(QStringLiteral("تاريخها"), 40),
                    textColumn(QStringLiteral("نوعها"), 40), figureColumn(QStringLiteral("المدفوع"), 60),
                    figureColumn(QStringLiteral(" الباقي"), 60), figureColumn(QStringLiteral("الإجمالي"), 80)};
    // Date and time share one cell, joined by a line break, so each invoice takes two lines of
    // text under the date heading.
    for (const reportdata::SaleInvoice& r : invoices.rows)
        spec.rows.push_back({number(r.factid), r.date + QLatin1Char('\n') + r.time, typeText(r.type), money(r.paye, spec),
                             money(r.rest, spec), money(r.total, spec)});
    // Total, remainder and paid are the reverse of the columns, which end in paid, remainder and
    // total: packed from the left, each amount comes on its own column's side.
    spec.closing = {captionedStrip({amountBox(money(invoices.total, spec), 127, {}, 16.0),
                                    amountBox(money(invoices.rest, spec), 95, {}, 16.0),
                                    amountBox(money(invoices.paye, spec), 95, {}, 16.0)},
                                   QStringLiteral("الإجمالي"), 206, 18.0, spec)};
    return reports::reportA4(spec);
}

Result<QString> pdfshop7(const reportdata::SaleInvoices& invoices, const DocumentHead& head, const TypeText& typeText)
{
    return reports::writeReport(pdfshop7Document(invoices, head, typeText));
}

// --- by client ----------------------------------------------------------------

doc::Document pdfshop8Document(const reportdata::SalesByCustomer& sales, const DocumentHead& head)
{
    // Each client's returns stand beside the sales for information; the amount printed in the
    // total column is the client's sum as handed in, with nothing taken off here.
    ReportSpec spec = shopFrame(head, QStringLiteral(" التقرير  :المبيعات حسب العميل "));
    sayWhatTotalsCount(spec, beforePaymentDiscount);
    spec.numbered = true;
    spec.columns = {figureColumn(QStringLiteral("رقم الهاتف"), 40), textColumn(QStringLiteral("اسم العميل"), 60),
                    figureColumn(QStringLiteral(" المرتجع"), 60), figureColumn(QStringLiteral("الإجمالي"), 80)};
    for (const reportdata::CustomerSales& r : sales.rows)
        spec.rows.push_back({r.phone, r.mord, money(r.sumTotalReturn, spec), money(r.sumTotal, spec)});
    // Only the sales are totalled under the table, not the returns.
    spec.closing = {captionedStrip({amountBox(money(sales.total, spec), 162, {}, 16.0)}, QStringLiteral("الإجمالي"), 206,
                                   18.0, spec)};
    return reports::reportA4(spec);
}

Result<QString> pdfshop8(const reportdata::SalesByCustomer& sales, const DocumentHead& head)
{
    return reports::writeReport(pdfshop8Document(sales, head));
}

// --- by user --------------------------------------------------------------------

doc::Document factsbyusersDocument(const QString& userName, const reportdata::SaleInvoices& invoices,
                                   const DocumentHead& head)
{
    ReportSpec spec = reports::reportFrame(head, QStringLiteral("التقرير  : تقرير بالمبيعات حسب المستخدم"));
    // Replaces the frame's block order so that the extra lines, here the user's name and the note
    // on the totals, come between the title and the period.
    spec.head = {reports::HeadBlock::Logo, reports::HeadBlock::Header, reports::HeadBlock::Title,
                 reports::HeadBlock::Lines, reports::HeadBlock::Period, reports::HeadBlock::Spacer};
    // The name is isolated so that Latin letters or digits in it keep their own direction and do
    // not disturb the right-to-left text around them.
    spec.extraLines = {reports::reportLine(QStringLiteral("المستخدم :") + bidi::isolate(userName), spec.font,
                                           spec.variant.titleSize)};
    // Has to follow the assignment above, which would otherwise throw the note away.
    sayWhatTotalsCount(spec, paidAfterPaymentDiscount);
    spec.columns = {figureColumn(QStringLiteral("رقم الفاتورة"), 40), textColumn(QStringLiteral("نوعها"), 40),
                    figureColumn(QStringLiteral("اجمالي الفاتورة"), 80), figureColumn(QStringLiteral(" المدفوع"), 80),
                    figureColumn(QStringLiteral(" الباقي"), 80)};
    for (const reportdata::SaleInvoice& r : invoices.rows) {
        QString kind;
        // Type 1 leaves the cell empty, and codes without a case are printed as cash. The
        // edited-invoice report differs here: it leaves unknown codes blank.
        switch (r.type) {
        case 1:
            break;
        case sales::codes::cheque:
            kind = QStringLiteral("شيك");
            break;
        case sales::codes::card:
            kind = QStringLiteral("بطاقة");
            break;
        case sales::codes::credit:
            kind = QStringLiteral("اجل");
            break;
        default:
            kind = QStringLiteral("نقدا");
            break;
        }
        spec.rows.push_back({number(r.factid), kind, money(r.total, spec), money(r.paye, spec), money(r.rest, spec)});
    }
    const QColor green(165, 214, 167);
    // Turns the grey ground off and gives a green fill instead. The direction is a parameter
    // because the label is Arabic and reads from the right, while amounts must keep their signs
    // and digits in left-to-right order.
    auto greenBox = [&](const QString& text, Direction direction) {
        TotalCell c;
        c.text = text;
        c.width = 80;
        c.grey = false;
        c.fill = green;
        c.size = 12.0;
        c.direction = direction;
        return c;
    };
    // Four boxes for five columns: the label stands for the number and type columns, and the three
    // amounts follow the order of the last three columns.
    spec.totals = {greenBox(QStringLiteral("الإجمالي"), Direction::RightToLeft),
                   greenBox(money(invoices.total, spec), Direction::LeftToRight),
                   greenBox(money(invoices.paye, spec), Direction::LeftToRight),
                   greenBox(money(invoices.rest, spec), Direction::LeftToRight)};
    return reports::reportA4(spec);
}

Result<QString> factsbyusers(const QString& userName, const reportdata::SaleInvoices& invoices, const DocumentHead& head)
{
    return reports::writeReport(factsbyusersDocument(userName, invoices, head));
}

// --- taxes ----------------------------------------------------------------------

doc::Document taxpdfDocument(const reportdata::ProductTaxes& taxes, const DocumentHead& head)
{
    ReportSpec spec = reports::reportFrame(head, QStringLiteral("التقرير  : تقرير بالضرائب حسب الصنف  "));
    spec.numbered = true;
    spec.columns = {figureColumn(QStringLiteral("رقم المنتج"), 100), textColumn(QStringLiteral("الإسم"), 100),
                    figureColumn(QStringLiteral("إجمالي الضريبة"), 40), figureColumn(QStringLiteral(" الكمية"), 30)};
    // A null brc is printed as an empty cell and is not passed to valueText.
    for (const reportdata::ProductTax& r : taxes.rows)
        spec.rows.push_back({r.brc.isNull() ? QString() : doctext::valueText(r.brc), r.name, money(r.Tax, spec),
                             doctext::amountText(r.qunt, money::quantityPlaces)});
    // One strip line holds both totals, the quantity before the tax, which is the reverse of the
    // column order.
    spec.closing = {reports::totalsStrip(
        {StripLine{{amountBox(doctext::amountText(taxes.quantity, money::quantityPlaces), 61, reports::accentRed(), 12.0),
                    amountBox(money(taxes.tax, spec), 82, reports::accentRed(), 12.0)},
                   QStringLiteral(" الإجمالي")}},
        spec)};
    return reports::reportA4(spec);
}

Result<QString> taxpdf(const reportdata::ProductTaxes& taxes, const DocumentHead& head)
{
    return reports::writeReport(taxpdfDocument(taxes, head));
}

// The tax report by client. Unlike the one by product, it uses the shop's heading and puts its
// total in a row of boxes under the table instead of a closing strip.
doc::Document gettaxamilpdfDocument(const reportdata::CustomerTaxes& taxes, const DocumentHead& head)
{
    ReportSpec spec = shopFrame(head, QStringLiteral(" التقرير  : الضرائب حسب العميل "));
    spec.numbered = true;
    spec.columns = {figureColumn(QStringLiteral("رقم هاتف العميل"), 60), textColumn(QStringLiteral("إسم العميل"), 80),
                    figureColumn(QStringLiteral(" المرتجع"), 60), figureColumn(QStringLiteral(" إجمالي الضرائب"), 80)};
    for (const reportdata::CustomerTax& r : taxes.rows)
        spec.rows.push_back({r.ph, r.name, money(r.returns, spec), money(r.Tax, spec)});
    // Only the tax is totalled; the returns column is there to be read row by row.
    spec.totals = {labelBox(QStringLiteral("الإجمالي"), 175), amountBox(money(taxes.tax, spec), 66, reports::accentRed(), 16.0)};
    return reports::reportA4(spec);
}

Result<QString> gettaxamilpdf(const reportdata::CustomerTaxes& taxes, const DocumentHead& head)
{
    return reports::writeReport(gettaxamilpdfDocument(taxes, head));
}

// --- re-posted invoices ---------------------------------------------------------

doc::Document editedfacrpdfDocument(const QList<reportdata::EditedInvoice>& rows, const DocumentHead& head)
{
    // Works on a copy, because the head is the caller's and may serve other reports. With the
    // period cleared, the frame is built as for a report that has none.
    DocumentHead noPeriod = head;
    noPeriod.period.reset();
    ReportSpec spec = reports::reportFrame(noPeriod, QStringLiteral(" التقرير  : فاتورة مبيعات - المعدلة "));
    // Names the payment type on both sides of an edit. Cash has its own case, so an unknown code
    // gives an empty cell instead of passing for cash. Each branch must return a QString, as the
    // return type is deduced from them.
    auto typeName = [](int type) {
        switch (type) {
        case sales::codes::cheque:
            return QStringLiteral("شيك");
        case sales::codes::card:
            return QStringLiteral("بطاقة");
        case sales::codes::credit:
            return QStringLiteral("اجل");
        case sales::codes::cash:
            return QStringLiteral("نقدا");
        default:
            return QString();
        }
    };
    // The running numbers stand under an empty heading.
    ReportColumn numbers = figureColumn(QString(), 0);
    numbers.kind = reports::CellKind::Record;
    // The numbers column is an ordinary first column here, in place of the spec's own numbering,
    // so each row has to supply its number as the first cell.
    spec.columns = {numbers,
                    figureColumn(QStringLiteral("رقم الفاتورة"), 60),
                    figureColumn(QStringLiteral("وقت  التعديل"), 60),
                    figureColumn(QStringLiteral("تاريخ التعديل"), 60),
                    textColumn(QStringLiteral("النوع قبل التعديل"), 60),
                    textColumn(QStringLiteral("النوع بعد التعديل"), 60),
                    figureColumn(QStringLiteral("إجمالي الفاتورة قبل التعديل"), 80),
                    figureColumn(QStringLiteral("إجمالي الفاتورة بعد التعديل"), 80)};
    // Counts from 1 in the order of the list, since it is raised before it is printed: three edits
    // are numbered 1, 2 and 3. An invoice edited twice takes two rows with different running
    // numbers.
    int n = 0;
    for (const reportdata::EditedInvoice& r : rows)
        spec.rows.push_back({number(++n), number(r.factid), r.timeedit, r.dayedit, typeName(r.typebefor),
                             typeName(r.typeafter), money(r.totalafter, spec), money(r.totalbefor, spec)});
    return reports::reportA4(spec);
}

Result<QString> editedfacrpdf(const QList<reportdata::EditedInvoice>& rows, const DocumentHead& head)
{
    return reports::writeReport(editedfacrpdfDocument(rows, head));
}

} // namespace shoppdf
