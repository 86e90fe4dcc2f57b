/*
 * Supplies the parts the party documents are put together from: the page frame, the column and
 * total makers, the evenly spread lines and the checked reading of numbers. The makers return
 * plain values with the shared defaults filled in, and callers may change fields afterwards, as
 * the invoice reports do with sizing and padding. The number readers return a Result, which
 * callers test before they use the value.
 */
#include "documents/parties/partyframe.h"

#include "documents/common/numbertext.h"

namespace partydocs {

doc::TextStyle centredStyle(doc::Font font, double size, doc::Direction direction, bool shrink)
{
    doc::TextStyle s;
    s.font = font;
    s.size = size;
    s.direction = direction;
    s.align = doc::HAlign::Center;
    s.shrinkToFit = shrink;
    return s;
}

reports::ReportSpec partyFrame(Profile profile, const QString& title, const DocumentHead& head,
                               std::vector<reports::HeadBlock> order)
{
    // Columns, extra lines, totals and rows are left for the caller to add. Sizing starts as
    // Content, which a caller may replace before it fills the rows.
    reports::ReportSpec s;
    s.variant = profile == Profile::Large ? reports::TemplateVariant::brandLarge() : reports::TemplateVariant::brand();
    s.margins = QMarginsF(10, 20, 10, 20);
    s.head = std::move(order);
    s.logoFit = doc::ImageFit::Width;
    s.logoSize = 60.0;
    s.headerSpread = doc::Spread::SpaceEvenly;
    s.sizing = doc::ColumnSizing::Content;
    reports::setHead(s, head, title);
    return s;
}

ReportColumn recordColumn(const QString& heading, const QString& key, doc::Font headingFont)
{
    ReportColumn c;
    c.heading = heading;
    // No width is asked for here; a caller that wants a fixed one sets it afterwards, as
    // remainingList does with 15.
    c.width = 0.0;
    c.kind = reports::CellKind::Record;
    c.headingFont = headingFont;
    c.key = key;
    return c;
}

ReportColumn textColumn(const QString& heading, const QString& key, double width)
{
    ReportColumn c;
    c.heading = heading;
    c.width = width;
    c.key = key;
    return c;
}

ReportColumn figureColumn(const QString& heading, const QString& key, reports::NumberForm form, double width)
{
    // Starts as a text column and then replaces the direction and form, so a change to textColumn
    // reaches the figure columns too.
    ReportColumn c = textColumn(heading, key, width);
    c.direction = doc::Direction::LeftToRight;
    c.form = form;
    return c;
}

TotalCell amountTotal(const QString& text, double width)
{
    // The text size is left at the cell's default, unlike captionTotal, which sets 12.
    TotalCell c;
    c.text = text;
    c.width = width;
    c.grey = true;
    c.color = reports::totalRed();
    c.padding = 4.0;
    c.shrink = true;
    c.direction = doc::Direction::LeftToRight;
    return c;
}

TotalCell captionTotal(double width)
{
    TotalCell c;
    c.text = QStringLiteral("الأجمالي");
    c.width = width;
    c.grey = false;
    c.padding = 4.0;
    c.size = 12.0;
    return c;
}

doc::Node spreadLine(const QStringList& texts)
{
    doc::TextStyle style;
    style.font = doc::Font::Ht;
    style.size = 16.0;
    style.direction = doc::Direction::RightToLeft;
    style.align = doc::HAlign::Center;
    doc::Nodes items;
    for (const QString& t : texts)
        items.push_back(reports::frameText(t, style));
    return doc::row(std::move(items), doc::Spread::SpaceEvenly);
}

doc::Node partyLine(Party party, const PartyName& who)
{
    const bool client = party == Party::Client;
    return spreadLine({(client ? QStringLiteral("اسم العميل:   ") : QStringLiteral("اسم المورد:   ")) + who.name + QStringLiteral(" "),
                       (client ? QStringLiteral("رقم العميل:   ") : QStringLiteral("رقم المورد:   ")) + QString::number(who.number)});
}

Result<double> numberAt(const Row& row, const QString& key)
{
    if (const auto x = doctext::numberOf(row.value(key)))
        return *x;
    // Both texts go into one arg call, so a percent sign inside the stored value is not taken for
    // a placeholder. A value of abc under total reads "total holds no number: abc".
    return Failure::technical(QStringLiteral("%1 holds no number: %2").arg(key, doctext::valueText(row.value(key))));
}

Result<double> sumOf(const Rows& rows, const QString& key)
{
    // No rows give 0, which is a valid sum. The first row without a number ends the loop, and its
    // failure names the key and the value.
    double sum = 0;
    for (const Row& r : rows) {
        auto x = numberAt(r, key);
        if (!x)
            return x.failure();
        sum += x.value();
    }
    return sum;
}

} // namespace partydocs
