/*
 * Builds the pieces an A4 product document is put together from: productFrame gives the report
 * spec with its head, column and the text makers give the columns, and totalLabel and totalFigure
 * give the closing row. The text makers format nothing when called; they return closures that hold
 * a key, a member pointer or a price function by value and write one row's cell each time they
 * run. Missing values travel as null variants or empty optionals and end as empty cells.
 */
#include "documents/products/productframe.h"

#include "base/money.h"
#include "documents/common/numbertext.h"

namespace productdocs {

using reports::HeadBlock;

reports::ReportSpec productFrame(const QString& title, const DocumentHead& head, SecondLine second)
{
    reports::ReportSpec s;
    s.variant = reports::TemplateVariant::brand();
    s.margins = QMarginsF(10, 20, 10, 20);
    s.head = {HeadBlock::Logo};
    switch (second) {
    case SecondLine::None:
        break;
    case SecondLine::Empty:
        s.head.push_back(HeadBlock::BlankLine);
        break;
    case SecondLine::StoreName:
        s.head.push_back(HeadBlock::Lines);
        s.extraLines.push_back(reports::reportLine(head.storeName, doc::Font::Ht, 18.0));
        break;
    }
    // Appended after the switch, so the optional second line lands between the logo and the header
    // row.
    s.head.insert(s.head.end(), {HeadBlock::Header, HeadBlock::Title, HeadBlock::Spacer});
    s.logoFit = doc::ImageFit::Width;
    s.logoSize = 60.0;
    s.headerSpread = doc::Spread::SpaceEvenly;
    s.sizing = doc::ColumnSizing::Content;
    s.numbered = true;
    s.numberWidth = 0.0;
    reports::setHead(s, head, title);
    return s;
}

reports::ReportColumn column(const QString& heading, double width, CellText cell, bool fixed, doc::Direction direction)
{
    reports::ReportColumn c;
    c.heading = heading;
    c.width = width;
    c.fixedCells = fixed;
    c.direction = direction;
    // A line column comes here with an empty CellText. Wrapping that would make c.cell look set
    // and throw std::bad_function_call when called, so it stays unset and the texts come from
    // setLines instead.
    if (cell)
        c.cell = [cell = std::move(cell)](const Row& r) -> Result<QString> { return cell(r); };
    return c;
}

QString plainText(const QVariant& value)
{
    return value.isNull() ? QString() : doctext::valueText(value);
}

QString moneyText(const QVariant& value, int places)
{
    if (value.isNull())
        return QString();
    // The places apply to numbers only; a stored text falls through and prints unchanged.
    if (const auto x = doctext::numberOf(value))
        return doctext::money(*x, places);
    return doctext::valueText(value);
}

std::optional<double> numberIn(const QVariant& value)
{
    return doctext::numberOf(value);
}

CellText plainValue(const QString& key)
{
    return [key](const Row& r) { return plainText(r.value(key)); };
}

QString productLabel(const catalogue::ProductLine& line)
{
    const QString name = line.name.isNull() ? QString() : line.name.toString();
    // A null unit and a single blank both count as no unit: "Rice" with unit "kg" gives
    // "Rice[kg]", without one "Rice " with the trailing blank.
    if (line.unit.isNull() || line.unit.toString() == QLatin1String(" "))
        return name + QLatin1Char(' ');
    return name + QLatin1Char('[') + line.unit.toString() + QLatin1Char(']');
}

ProductText plainValue(QVariant catalogue::ProductLine::*value)
{
    return [value](const catalogue::ProductLine& l) { return plainText(l.*value); };
}

ProductText money(QVariant catalogue::ProductLine::*value, int places)
{
    return [value, places](const catalogue::ProductLine& l) { return moneyText(l.*value, places); };
}

PriceOf numberAt(QVariant catalogue::ProductLine::*value)
{
    return [value](const catalogue::ProductLine& l) { return doctext::numberOf(l.*value); };
}

ProductText lineValue(const PriceOf& price, int places)
{
    return [price, places](const catalogue::ProductLine& l) {
        const auto p = price(l);
        const auto q = doctext::numberOf(l.quantity);
        // Tests whether the numbers are there, not whether they are zero: a stock of 0 still
        // prints a zero amount, while a null price leaves the cell empty.
        if (!p || !q)
            return QString();
        return doctext::money(*p * *q, places);
    };
}

ProductText moneyOf(const PriceOf& price, int places)
{
    return [price, places](const catalogue::ProductLine& l) {
        const auto p = price(l);
        return p ? doctext::money(*p, places) : QString();
    };
}

reports::TotalCell totalLabel(double width)
{
    reports::TotalCell c = totalFigure(QStringLiteral("الإجمالي"), width);
    // totalFigure sets left to right for numbers, so the Arabic label has to turn it back
    // afterwards.
    c.direction = doc::Direction::RightToLeft;
    return c;
}

reports::TotalCell totalFigure(const QString& text, double width)
{
    reports::TotalCell c;
    c.text = text;
    c.width = width;
    c.grey = true;
    c.color = reports::totalRed();
    c.shrink = true;
    c.size = 12.0;
    c.direction = doc::Direction::LeftToRight;
    return c;
}

QString amountFigure(double amount, int places)
{
    return doctext::amount(amount, places);
}

QString quantityFigure(double quantity)
{
    return doctext::amountText(quantity, money::quantityPlaces);
}

} // namespace productdocs
