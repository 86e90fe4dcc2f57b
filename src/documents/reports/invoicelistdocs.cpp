/*
 * Builds the invoice-list documents, where a single layout serves the sales, purchase, return,
 * cancelled, order and quotation lists. A record of captions, widths and flags tells the layout
 * what differs: the member functions fill it, invoiceListDocument turns sheets, head and record
 * into page sets on the report frame, and the writers at the end join the two and hand the result
 * to writeReport. The only arithmetic is the sum over an invoice's lines. Discount, tax, paid,
 * rest and total print as the sheet holds them, so a printed total can differ from the sum of the
 * rows above it.
 */
#include "documents/reports/invoicelistdocs.h"

#include "base/bidi.h"
#include "base/helpers.h"
#include "base/money.h"
#include "documents/common/numbertext.h"

namespace shoppdf {
namespace {

using namespace reports;
using doc::Direction;

// The member's fixedCells goes to each of the four columns alike, so the table is fixed or free as
// a whole.
ReportColumn column(const QString& heading, double width, Direction direction, bool fixedCells)
{
    ReportColumn c{heading, width};
    c.direction = direction;
    c.fixedCells = fixedCells;
    return c;
}

// The base direction is right to left, which is why numbers and dates put into such a line are
// wrapped in bidi::ltr.
doc::TextStyle lineStyle()
{
    doc::TextStyle s;
    s.font = doc::Font::Ht;
    s.size = 12.0;
    s.direction = Direction::RightToLeft;
    s.align = doc::HAlign::Center;
    return s;
}

// "العميل  : " name and "رقم الفاتوره   : " number, spread across the line;
// a return has its date between them.
doc::Node partyLine(const reportdata::InvoiceSheet& sheet, const InvoiceListMember& member)
{
    // The name can be in either script. Without the isolate, a Latin name or one ending in digits
    // could pull the caption's colon to its wrong side.
    doc::Nodes cells{doc::text(member.partyCaption + bidi::isolate(sheet.mord) + QStringLiteral(" "), lineStyle())};
    if (member.dateCell)
        cells.push_back(doc::text(QStringLiteral("تاريخها  : ") + bidi::ltr(sheet.day) + QStringLiteral(" -") +
                                      bidi::ltr(pos::arabicToEnglishNumbers(sheet.time)) + QStringLiteral(" "),
                                  lineStyle()));
    // Pushed last, so the number stays the final cell whether the line has two cells or three.
    // SpaceEvenly spreads either count without any widths.
    cells.push_back(doc::text(QStringLiteral("رقم الفاتوره   : ") + bidi::ltr(QString::number(sheet.idf)) +
                                  member.numberTrail,
                              lineStyle()));
    return doc::row(std::move(cells), doc::Spread::SpaceEvenly);
}

// Grey flag, size and colour stay at TotalCell's defaults; callers change them on the returned
// copy.
TotalCell grey(const QString& text, double width, Direction direction)
{
    TotalCell c;
    c.text = text;
    c.width = width;
    c.direction = direction;
    return c;
}

// Without a colour the box's colour stays empty, so that only the total stands out in a strip.
StripLine amountLine(double amount, int places, const QString& caption, std::optional<QColor> color = {})
{
    TotalCell box = grey(doctext::money(amount, places), 162.0, Direction::LeftToRight);
    box.size = 12.0;
    box.color = color;
    return StripLine{{box}, caption};
}

// A cell without text still takes its width, and that holds the later cells of the row under their
// columns.
TotalCell blank(double width)
{
    TotalCell c = grey(QString(), width, Direction::RightToLeft);
    return c;
}

} // namespace

InvoiceListMember deferredMember(bool quotations)
{
    // Both variants keep the default sums row; quotations drop the strip of amounts below it.
    InvoiceListMember m;
    m.title = quotations ? QStringLiteral(" التقرير  : عروض الاسعار ") : QStringLiteral(" التقرير  : فاتورة مبيعات -اجل ");
    m.amounts = !quotations;
    return m;
}

InvoiceListMember returnedMember(int kind)
{
    InvoiceListMember m;
    // Only 1 selects purchases. Any other kind, not just 0, gives the sales return.
    const bool purchases = kind == 1;
    m.title = purchases ? QStringLiteral(" التقرير  : فاتورة مشتريات -مرتجع ") : QStringLiteral(" التقرير  : فاتورة مبيعات -مرتجع ");
    m.partyCaption = purchases ? QStringLiteral("المورد  : ") : QStringLiteral("العميل  : ");
    m.priceHeading = purchases ? QStringLiteral("التكلفة") : QStringLiteral("السعر");
    m.dateCell = true;
    // Must equal the first blank cell of the own-total row in invoiceListDocument: table and row
    // both measure 10 + 120 + 60 + 60 + 100. Change one and the total slides out from under its
    // column.
    m.numberWidth = 10.0;
    // The sums row and the own-total row both write set.totals, and the own-total row is assigned
    // later, so a member can show only one of them.
    m.totalsRow = false;
    m.amounts = false;
    m.ownTotalRow = true;
    return m;
}

InvoiceListMember cancelledMember()
{
    InvoiceListMember m;
    m.title = QStringLiteral(" التقرير  : فاتورة مبيعات -تم إالغائها ");
    m.totalsRow = false;
    m.fixedNumberWidth = false;
    m.fixedCells = false;
    // The layout tests threeAmounts before amounts, so amounts can stay at its default of true
    // without a second strip.
    m.threeAmounts = true;
    return m;
}

InvoiceListMember salesInvoicesMember()
{
    // The amounts flag is left at its default, so the strip of five amounts still prints.
    // purchaseMember starts from this record, so a change here reaches the purchase lists too.
    InvoiceListMember m;
    m.title = QStringLiteral("التقرير  : فاتورة مبيعات  ");
    m.totalsRow = false;
    m.fixedNumberWidth = false;
    m.fixedCells = false;
    return m;
}

namespace {

// A purchase member: the supplier's caption, no totals row, the "#" and
// the cells as wide as they need, as the sales invoices of the list.
InvoiceListMember purchaseMember(const QString& title, const QString& numberTrail)
{
    InvoiceListMember m = salesInvoicesMember();
    m.title = title;
    m.partyCaption = QStringLiteral("المورد  : ");
    m.numberTrail = numberTrail;
    // Read by the total-only and three-amount strips; the five-amount strip uses totalRed
    // directly.
    m.totalColour = totalRed();
    return m;
}

} // namespace

InvoiceListMember cancelledPurchasesMember()
{
    InvoiceListMember m =
        purchaseMember(QStringLiteral("التقرير  : بفواتير مشتريات  تم إالغائها   "), QStringLiteral("  "));
    // Since purchaseMember set totalColour, the total prints in totalRed here, where the cancelled
    // sales invoices fall back to accentRed.
    m.threeAmounts = true;
    return m;
}

InvoiceListMember purchaseOrdersMember()
{
    InvoiceListMember m = purchaseMember(QStringLiteral("التقرير  : طلب شراء   "), QStringLiteral("   "));
    // Tested first in the layout, so it wins over the inherited amounts flag.
    m.totalOnly = true;
    return m;
}

InvoiceListMember purchaseInvoicesMember()
{
    // Neither totalOnly nor threeAmounts is set, so these invoices get the five amounts.
    return purchaseMember(QStringLiteral("التقرير  : فاتورة مشتريات  "), QStringLiteral("  "));
}

Result<doc::Document> invoiceListDocument(const QList<reportdata::InvoiceSheet>& sheets, const DocumentHead& head,
                                          const InvoiceListMember& member)
{
    // The period is cleared on a copy, before the frame is built from it; the caller's head keeps
    // its own.
    DocumentHead noPeriod = head;
    noPeriod.period.reset();
    ReportSpec spec = reportFrame(noPeriod, member.title, Heading::Brand);
    // Reading order: the name at the right, then price, quantity, total.
    spec.columns = {column(QStringLiteral("اسم المنتج"), 120, Direction::RightToLeft, member.fixedCells),
                    column(member.priceHeading, 60, Direction::LeftToRight, member.fixedCells),
                    column(QStringLiteral("الكميه"), 60, Direction::LeftToRight, member.fixedCells),
                    column(QStringLiteral("الإجمالي"), 100, Direction::LeftToRight, member.fixedCells)};
    spec.numbered = true;
    // Zero stands for no fixed width. Fixed members give 20 by default and 10 for returns.
    spec.numberWidth = member.fixedNumberWidth ? member.numberWidth : 0.0;

    PageSets sets;
    // Each invoice counts its own lines: with three lines and then two, the numbers run 1 to 3 and
    // again 1 to 2, not on to 5.
    sets.numbering = Numbering::Restart;
    sets.sets.reserve(size_t(sheets.size()));
    const int places = spec.places;
    for (const reportdata::InvoiceSheet& sheet : sheets) {
        PageSet set;
        set.extraLines = {partyLine(sheet, member)};
        // Declared inside the loop so that each invoice starts from zero. The sums are printed
        // only when the member has a totals row.
        double total = 0;
        double quantity = 0;
        set.rows.reserve(size_t(sheet.lines.size()));
        for (const reportdata::SheetLine& line : sheet.lines) {
            set.rows.push_back({line.name, doctext::money(line.prix, places), doctext::amountText(line.qunt, money::quantityPlaces),
                                doctext::money(line.total, places)});
            total += line.total;
            quantity += line.qunt;
        }
        // The caption spans the "#", name and price columns, 20 + 120 + 60 = 200, so the sums fall
        // under quantity and total. This relies on a "#" width of 20; a member with another width
        // needs another first cell.
        if (member.totalsRow) {
            set.totals = {grey(QStringLiteral(" الإجمــالي"), 200, Direction::RightToLeft),
                          grey(doctext::amountText(quantity, money::quantityPlaces), 60, Direction::LeftToRight),
                          grey(doctext::money(total, places), 100, Direction::LeftToRight)};
        }
        if (member.ownTotalRow) {
            // Lined up with the table: the total under the amounts, the
            // caption under the quantities, the rest blank.
            TotalCell amount = grey(doctext::money(sheet.tf, places), 100, Direction::LeftToRight);
            // Set on the cell before it is copied into set.totals below.
            amount.color = totalRed();
            set.totals = {blank(10), blank(120), blank(60), grey(QStringLiteral("الإجمالي"), 60, Direction::RightToLeft),
                          amount};
        }
        // At most one strip closes an invoice, and the order of the tests decides which: total
        // alone, then three amounts, then five. Because amounts defaults to true, testing it
        // earlier would hide the other two. A sheet without amounts gets no strip, whatever the
        // member asks.
        if (member.totalOnly && sheet.hasAmounts) {
            set.closing = {totalsStrip({amountLine(sheet.tf, places, QStringLiteral("الإجمالي"),
                                                   member.totalColour.value_or(totalRed()))},
                                       spec)};
        } else if (member.threeAmounts && sheet.hasAmounts) {
            set.closing = {totalsStrip({amountLine(sheet.rms, places, QStringLiteral("الخصم(-)")),
                                        amountLine(sheet.tax, places, QStringLiteral("الضريبة (+)")),
                                        amountLine(sheet.tf, places, QStringLiteral("الإجمالي"),
                                                   member.totalColour.value_or(accentRed()))},
                                       spec)};
        } else if (member.amounts && sheet.hasAmounts) {
            set.closing = {totalsStrip({amountLine(sheet.rms, places, QStringLiteral("الخصم(-)")),
                                        amountLine(sheet.tp, places, QStringLiteral("إجمالي المبلغ المدفوع")),
                                        amountLine(sheet.tr, places, QStringLiteral("الباقي")),
                                        amountLine(sheet.tax, places, QStringLiteral("الضريبة (+)")),
                                        amountLine(sheet.tf, places, QStringLiteral("الإجمالي"), totalRed())},
                                       spec)};
        }
        sets.sets.push_back(std::move(set));
    }
    spec.pageSets = std::move(sets);
    return reportA4(spec);
}

Result<QString> allfactajlpdf(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                              const QString& logo, bool quotations)
{
    return writeReport(invoiceListDocument(sheets, headOf(date, time, logo), deferredMember(quotations)));
}

Result<QString> allfactreturnedpdf(int kind, const QList<reportdata::InvoiceSheet>& sheets, const QString& date,
                                   const QString& time, const QString& logo)
{
    // The kind is passed on as it came; returnedMember alone interprets it.
    return writeReport(invoiceListDocument(sheets, headOf(date, time, logo), returnedMember(kind)));
}

Result<QString> allfactcancelpdf(const QList<reportdata::InvoiceSheet>& sheets, const QString& date,
                                 const QString& time, const QString& logo)
{
    return writeReport(invoiceListDocument(sheets, headOf(date, time, logo), cancelledMember()));
}

Result<QString> allfact(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                        const QString& logo)
{
    return writeReport(invoiceListDocument(sheets, headOf(date, time, logo), salesInvoicesMember()));
}

} // namespace shoppdf
