/*
 * Turns rows of the data file into plain shop, client and line blocks, and those blocks into the
 * styled nodes an invoice is laid out from. The readers settle missing values first, so the
 * builders of the party lines, the logo and the name cell work on blocks and texts and need no
 * database row. The right-to-left style is the base for the figures, the headings and the summary
 * labels, so a change to it reaches them too. Nothing is kept between calls: the caller gets a new
 * value and decides where it goes.
 */
#include "documents/sales/invoiceblocks.h"

#include "base/bidi.h"
#include "base/money.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/imagedata.h"
#include "documents/sales/saletotals.h"

namespace salesdocs {

using namespace doc;

TextStyle arabic(double size, HAlign align)
{
    TextStyle s;
    s.font = Font::Arila;
    s.size = size;
    s.direction = Direction::RightToLeft;
    s.align = align;
    return s;
}

// Starts from arabic() so that a change of the invoice font reaches the amounts as well. The
// direction is flipped to keep digits, separators and a sign in their written order on a
// right-to-left page.
TextStyle figures(double size)
{
    TextStyle s = arabic(size, HAlign::Center);
    s.direction = Direction::LeftToRight;
    return s;
}

// The extra room goes to the right edge, where right-to-left text begins: with a `rightPadding` of
// 5 the margins are 1, 1, 6 and 1.
Node cell(Node content, HAlign halign, std::optional<QColor> background, double rightPadding)
{
    Box b;
    b.padding = QMarginsF(1, 1, 1 + rightPadding, 1);
    b.background = background;
    b.halign = halign;
    return box(std::move(content), b);
}

// The cells run from the total on the left to the number on the right. The line rows and the
// column widths use the same order, so a column moved here has to be moved there too.
TableRow linesHeading(double size)
{
    const QColor grey = reports::headingGrey();
    TextStyle hash = lineNumberStyle(size);
    // The numbers below may shrink to fit their narrow column, but their heading keeps the size of
    // the other headings.
    hash.shrinkToFit = false;
    const TextStyle h = arabic(size, HAlign::Center);
    return tableRow({cell(text(QStringLiteral("الإجمالي"), h), HAlign::Center, grey),
        cell(text(QStringLiteral("الكمية"), h), HAlign::Center, grey), cell(text(QStringLiteral("السعر"), h), HAlign::Center, grey),
        cell(text(QStringLiteral("المنتج"), h), HAlign::Center, grey), cell(text(QStringLiteral("#"), hash), HAlign::Center, grey)});
}

TextStyle lineNumberStyle(double size)
{
    TextStyle number;
    number.size = size;
    number.align = HAlign::Center;
    number.shrinkToFit = true;
    return number;
}

// The thin frame comes from the amount's own box, so the label and the third cell stay open.
// `widths` needs one entry for each of the three cells.
Node summaryRow(const QString& amount, QColor color, QColor ground, const QString& label, const QString& third,
                const std::vector<double>& widths, double size)
{
    TextStyle amountStyle = figures(size);
    amountStyle.color = color;
    Box framed;
    framed.background = ground;
    framed.border = 0.5;
    framed.padding = QMarginsF(1, 1, 1, 1);
    Box plain;
    plain.padding = QMarginsF(2, 1, 2, 1);
    plain.halign = HAlign::Left;
    Table t;
    t.border = 0.0;
    t.widths = widths;
    t.rows.push_back(tableRow({box(text(amount, amountStyle), framed), box(text(label, arabic(size, HAlign::Left)), plain),
        box(text(third, arabic(size, HAlign::Left)), plain)}));
    return table(std::move(t));
}

// A setting that is absent becomes an empty text, which the layouts read as no value.
ShopBlock shopBlock(const settings::ShopSettings& s, const QString& name)
{
    ShopBlock b;
    b.name = name;
    b.address = s.address.value_or(QString());
    b.phone = s.phone.value_or(QString());
    b.nif = s.nd.value_or(QString());
    b.nis = s.ntihsa.value_or(QString());
    b.ai = s.nai.value_or(QString());
    b.rc = s.nst.value_or(QString());
    b.logoBase64 = s.store_image.value_or(QString());
    b.stampBase64 = s.signator.value_or(QString());
    b.currencyUnit = s.omla;
    b.fractionUnit = s.omlapart.value_or(QString());
    return b;
}

ClientBlock clientBlock(const ::Row& r)
{
    // These fill ClientBlock by position, so their order has to follow the declaration of its
    // fields. A swapped pair would still compile, since they are all texts.
    return {r.text(QStringLiteral("amil_name")),  r.text(QStringLiteral("amil_address")),
            r.text(QStringLiteral("amil_number")), r.text(QStringLiteral("amil_nmmf")),
            r.text(QStringLiteral("amil_nmrc")),   r.text(QStringLiteral("amil_nmai")),
            r.text(QStringLiteral("amil_nmnis"))};
}

// A NULL unit is kept apart from an empty one, because productWithUnit() writes the two
// differently.
SaleLine saleLine(const ::Row& line)
{
    return {line.text(QStringLiteral("product_name")),
            line.isNull(QStringLiteral("price_unit")) ? std::nullopt
                                                       : std::optional(line.text(QStringLiteral("price_unit"))),
            money::safeDouble(line.value(QStringLiteral("product_quantity")), 0),
            money::safeDouble(line.value(QStringLiteral("product_price")), 0),
            money::safeDouble(line.value(QStringLiteral("rimis")), 0),
            money::safeDouble(line.value(QStringLiteral("product_tax")), 0)};
}

// The first three lines are added even when they are empty, so the identifiers begin at the fourth
// line for a client without a phone too. A blank identifier leaves out its label as well.
Nodes clientLines(const ClientBlock& c, const TextStyle& style, const TextStyle& phone, const QString& caption)
{
    Nodes lines{text(caption + bidi::isolate(c.name), style), text(bidi::isolate(orEmpty(c.address)), style),
                valueText(orEmpty(c.phone), phone)};
    const std::pair<QString, QString> ids[] = {
        {QStringLiteral("NIF:"), c.nif}, {QStringLiteral("NIS:"), c.nis}, {QStringLiteral("AI:"), c.ai}, {QStringLiteral("RC:"), c.rc}};
    for (const auto& [label, value] : ids) {
        if (!isBlank(value))
            lines.push_back(valueText(label + value, style));
    }
    return lines;
}

// Without `dropBlankIdentifiers` the block has seven lines whatever the shop has filled in: name,
// address, phone and four identifiers. An empty RC line still takes the `rc` style, like a filled
// one.
Nodes shopLines(const ShopBlock& shop, const TextStyle& style, const TextStyle& rc, bool dropBlankIdentifiers)
{
    Nodes lines{text(bidi::isolate(shop.name), style), text(bidi::isolate(orEmpty(shop.address)), style),
                valueText(orEmpty(shop.phone), style)};
    const std::pair<QString, QString> ids[] = {
        {QStringLiteral("NIF:"), shop.nif}, {QStringLiteral("NIS:"), shop.nis}, {QStringLiteral("AI:"), shop.ai}, {QStringLiteral("RC:"), shop.rc}};
    for (const auto& [label, value] : ids) {
        const TextStyle& s = label == QLatin1String("RC:") ? rc : style;
        if (!isBlank(value))
            lines.push_back(valueText(label + value, s));
        else if (!dropBlankIdentifiers)
            lines.push_back(text(QString(), s));
    }
    return lines;
}

// The empty box is as wide as the logo would be, so the halves beside it in the header keep their
// width when there is no image.
Node logoBox(const QString& logoBase64, double width)
{
    const auto bytes = imagedata::fromBase64(logoBase64);
    if (!bytes)
        return sizedBox(width, 1.0);
    Box b;
    b.width = width;
    return box(image(*bytes, ImageFit::Width, width), b);
}

// A unit "kg" gives the name and " [kg]", a unit of one space gives the name and two spaces, and
// no unit leaves one trailing space. The name is isolated by itself, so the brackets stay outside
// it and are not reordered with its letters.
QString productWithUnit(const SaleLine& line)
{
    QString unit;
    if (line.priceUnit && !line.priceUnit->isEmpty() && *line.priceUnit != QLatin1String(" "))
        unit = QStringLiteral("[") + *line.priceUnit + QStringLiteral("]");
    else if (line.priceUnit)
        unit = *line.priceUnit;
    return bidi::isolate(line.productName) + QStringLiteral(" ") + unit;
}

} // namespace salesdocs
