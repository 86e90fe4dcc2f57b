/*
 * Builds the node tree of a printable document and reads it back. The builders put their arguments
 * into one alternative of a Node's content and nest by value; nothing is measured here. The
 * readers rest on one recursive walk, which gets table rows through rowCount() and rowAt(), so
 * stored rows and rows made on demand are read alike.
 */
#include "documents/engine/document.h"

#include "base/bidi.h"

#include <functional>

namespace doc {

// A blank title leaves the number alone, with no space before it.
QString nameOf(const QString& title, std::optional<qint64> number)
{
    const QString words = title.simplified();
    if (!number)
        return words;
    return words.isEmpty() ? QString::number(*number) : words + QLatin1Char(' ') + QString::number(*number);
}

// (226.77 - 204.09) / 2 gives about 11.34 points, or 4 mm, on either side.
QMarginsF rollMargins(double top, double bottom)
{
    const double side = (PageFormat::roll80().width - rollPrintableWidth) / 2.0;
    return QMarginsF(side, top, side, bottom);
}

Node text(QString s, TextStyle style)
{
    return Node{Text{std::move(s), style}};
}

Node valueText(const QString& value, TextStyle style)
{
    return text(bidi::ltr(value), std::move(style));
}

Node column(Nodes children, HAlign align)
{
    return Node{Column{std::move(children), align}};
}

Node row(Nodes children, Spread spread, VAlign align)
{
    return Node{Row{std::move(children), spread, align}};
}

Node box(Box b)
{
    return Node{std::move(b)};
}

// The given child replaces whatever the box already held, which keeps it at one child.
Node box(Node child, Box b)
{
    b.child.clear();
    b.child.push_back(std::move(child));
    return Node{std::move(b)};
}

Node sizedBox(double width, double height)
{
    Box b;
    b.width = width;
    b.height = height;
    return Node{std::move(b)};
}

Node gap(double height)
{
    return Node{Gap{0.0, height}};
}

Node hgap(double width)
{
    return Node{Gap{width, 0.0}};
}

Node rule(Rule r)
{
    return Node{r};
}

Node image(QByteArray bytes, ImageFit fit, double size)
{
    return Node{Image{std::move(bytes), fit, size}};
}

Node barcode(QString data, double width, double height, std::optional<double> digitsSize)
{
    return Node{Barcode{std::move(data), width, height, digitsSize}};
}

Node table(Table t)
{
    return Node{std::move(t)};
}

Node pageBreak()
{
    return Node{PageBreak{}};
}

// Sets the share on the node itself instead of wrapping it, so a share set earlier is overwritten.
Node expanded(Node child, double flex)
{
    child.flex = flex;
    return child;
}

TableRow tableRow(Nodes cells)
{
    return TableRow{std::move(cells)};
}

namespace {

// Calls `fn` on every node below and including `node`, in document order.
void walk(const Node& node, const std::function<void(const Node&)>& fn)
{
    fn(node);
    if (const auto* c = std::get_if<Column>(&node.content)) {
        for (const Node& n : c->children)
            walk(n, fn);
    } else if (const auto* r = std::get_if<Row>(&node.content)) {
        for (const Node& n : r->children)
            walk(n, fn);
    } else if (const auto* b = std::get_if<Box>(&node.content)) {
        for (const Node& n : b->child)
            walk(n, fn);
    } else if (const auto* t = std::get_if<Table>(&node.content)) {
        // Holds one made row at a time, replaced by the next, so a long table is walked without
        // keeping its rows. Each walk calls the source again.
        std::shared_ptr<const TableRow> made;
        for (size_t r = 0; r < rowCount(*t); ++r)
            for (const Node& n : rowAt(*t, r, made).cells)
                walk(n, fn);
    }
}

void walk(const Document& document, const std::function<void(const Node&)>& fn)
{
    for (const Node& n : document.blocks)
        walk(n, fn);
}

template <typename T>
std::vector<const T*> collect(const Document& document)
{
    std::vector<const T*> found;
    walk(document, [&](const Node& n) {
        if (const auto* t = std::get_if<T>(&n.content))
            found.push_back(t);
    });
    return found;
}

} // namespace

// The data of a barcode is not a Text node and so does not appear; an empty text still adds an
// empty entry.
QStringList texts(const Node& node)
{
    QStringList out;
    walk(node, [&](const Node& n) {
        if (const auto* t = std::get_if<Text>(&n.content))
            out << t->text;
    });
    return out;
}

QStringList texts(const Document& document)
{
    QStringList out;
    for (const Node& n : document.blocks)
        out << texts(n);
    return out;
}

std::vector<const Table*> tables(const Document& document)
{
    return collect<Table>(document);
}

std::vector<const Barcode*> barcodes(const Document& document)
{
    return collect<Barcode>(document);
}

std::vector<const Image*> images(const Document& document)
{
    return collect<Image>(document);
}

size_t rowCount(const Table& table)
{
    return table.rows.size() + (table.moreRows ? table.moreRows->count : 0);
}

// Needs r below rowCount(). The source counts from the end of the table's own rows: with 2 of
// them, r = 5 asks for make(3). The reference to a made row holds only while that row is kept
// alive, as by `made`.
const TableRow& rowAt(const Table& table, size_t r, std::shared_ptr<const TableRow>& made)
{
    if (r < table.rows.size())
        return table.rows[r];
    made = std::make_shared<const TableRow>(table.moreRows->make(r - table.rows.size()));
    return *made;
}

// A cell without text gives an empty string, so entry i still belongs to cell i.
QStringList cellTexts(const TableRow& row)
{
    QStringList out;
    for (const Node& cell : row.cells)
        out << texts(cell).join(QLatin1Char('\n'));
    return out;
}

} // namespace doc
