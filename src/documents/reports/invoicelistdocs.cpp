#include "documents/reports/invoicelistdocs.h"

#include "base/bidi.h"
#include "documents/common/numbertext.h"

namespace shoppdf {
namespace {

using namespace reports;
using doc::Direction;

ReportColumn column(const QString& heading, double width, Direction direction, bool fixedCells)
{
    ReportColumn c{heading, width};
    c.direction = direction;
    c.fixedCells = fixedCells;
    return c;
}

doc::TextStyle lineStyle()
{
    doc::TextStyle s;
    s.font = doc::Font::Ht;
    s.size = 12.0;
    s.direction = Direction::RightToLeft;
    s.align = doc::HAlign::Center;
    return s;
}

// "العميل  : " name and "رقم الفاتوره   : " number, spread across the line.
doc::Node partyLine(const reportdata::InvoiceSheet& sheet)
{
    return doc::row({doc::text(QStringLiteral("العميل  : ") + bidi::isolate(sheet.mord) + QStringLiteral(" "), lineStyle()),
                     doc::text(QStringLiteral("رقم الفاتوره   : ") + bidi::ltr(QString::number(sheet.idf)) +
                                   QStringLiteral("  "),
                               lineStyle())},
                    doc::Spread::SpaceEvenly);
}

TotalCell grey(const QString& text, double width, Direction direction)
{
    TotalCell c;
    c.text = text;
    c.width = width;
    c.direction = direction;
    return c;
}

StripLine amountLine(double amount, int places, const QString& caption, bool red = false)
{
    TotalCell box = grey(doctext::money(amount, places), 162.0, Direction::LeftToRight);
    box.size = 12.0;
    if (red)
        box.color = totalRed();
    return StripLine{{box}, caption};
}

} // namespace

InvoiceListMember deferredMember(bool quotations)
{
    InvoiceListMember m;
    m.title = quotations ? QStringLiteral(" التقرير  : عروض الاسعار ") : QStringLiteral(" التقرير  : فاتورة مبيعات -اجل ");
    m.amounts = !quotations;
    return m;
}

InvoiceListMember salesInvoicesMember()
{
    InvoiceListMember m;
    m.title = QStringLiteral("التقرير  : فاتورة مبيعات  ");
    m.totalsRow = false;
    m.fixedNumberWidth = false;
    m.fixedCells = false;
    return m;
}

Result<doc::Document> invoiceListDocument(const QList<reportdata::InvoiceSheet>& sheets, const DocumentHead& head,
                                          const InvoiceListMember& member)
{
    DocumentHead noPeriod = head;
    noPeriod.period.reset();
    ReportSpec spec = reportFrame(noPeriod, member.title, Heading::Brand);
    // Reading order: the name at the right, then price, quantity, total.
    spec.columns = {column(QStringLiteral("اسم المنتج"), 120, Direction::RightToLeft, member.fixedCells),
                    column(QStringLiteral("السعر"), 60, Direction::LeftToRight, member.fixedCells),
                    column(QStringLiteral("الكميه"), 60, Direction::LeftToRight, member.fixedCells),
                    column(QStringLiteral("الإجمالي"), 100, Direction::LeftToRight, member.fixedCells)};
    spec.numbered = true;
    spec.numberWidth = member.fixedNumberWidth ? 20.0 : 0.0;

    PageSets sets;
    sets.numbering = Numbering::Restart;
    sets.sets.reserve(size_t(sheets.size()));
    const int places = spec.places;
    for (const reportdata::InvoiceSheet& sheet : sheets) {
        PageSet set;
        set.extraLines = {partyLine(sheet)};
        double total = 0;
        double quantity = 0;
        set.rows.reserve(size_t(sheet.lines.size()));
        for (const reportdata::SheetLine& line : sheet.lines) {
            set.rows.push_back({line.name, doctext::money(line.prix, places), doctext::plainNumber(line.qunt),
                                doctext::money(line.total, places)});
            total += line.total;
            quantity += line.qunt;
        }
        if (member.totalsRow) {
            set.totals = {grey(QStringLiteral(" الإجمــالي"), 200, Direction::RightToLeft),
                          grey(doctext::plainNumber(quantity), 60, Direction::LeftToRight),
                          grey(doctext::money(total, places), 100, Direction::LeftToRight)};
        }
        if (member.amounts && sheet.hasAmounts) {
            set.closing = {totalsStrip({amountLine(sheet.rms, places, QStringLiteral("الخصم(-)")),
                                        amountLine(sheet.tp, places, QStringLiteral("إجمالي المبلغ المدفوع")),
                                        amountLine(sheet.tr, places, QStringLiteral("الباقي")),
                                        amountLine(sheet.tax, places, QStringLiteral("الضريبة (+)")),
                                        amountLine(sheet.tf, places, QStringLiteral("الإجمالي"), true)},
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

Result<QString> allfact(const QList<reportdata::InvoiceSheet>& sheets, const QString& date, const QString& time,
                        const QString& logo)
{
    return writeReport(invoiceListDocument(sheets, headOf(date, time, logo), salesInvoicesMember()));
}

} // namespace shoppdf
