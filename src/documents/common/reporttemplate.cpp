#include "documents/common/reporttemplate.h"

#include "base/bidi.h"
#include "documents/common/numbertext.h"
#include "documents/engine/imagedata.h"

#include <algorithm>

namespace reports {

using namespace doc;

namespace {

// The builder's default text size: headings, record numbers, captions.
constexpr double defaultSize = 12.0;

TextStyle styled(Font font, double size, Direction direction)
{
    TextStyle s;
    s.font = font;
    s.size = size;
    s.direction = direction;
    s.align = HAlign::Center;
    return s;
}

TextStyle rtl(Font font, double size)
{
    return styled(font, size, Direction::RightToLeft);
}

TextStyle latin(double size)
{
    return styled(Font::Default, size, Direction::LeftToRight);
}

TextStyle record()
{
    TextStyle s = latin(defaultSize);
    s.shrinkToFit = true;
    return s;
}

Node cellOf(Node content, std::optional<QColor> background, std::optional<double> width = {}, double padding = 2.0)
{
    Box b;
    b.padding = QMarginsF(padding, padding, padding, padding);
    b.background = background;
    if (width && *width > 0.0)
        b.width = width;
    return box(std::move(content), b);
}

template <typename T>
std::vector<T> reversed(std::vector<T> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

bool contentSized(const ReportSpec& spec)
{
    return spec.sizing == ColumnSizing::Content;
}

// A column's entry in the table's widths: its share, or under content
// sizing its flex share.
double widthEntry(const ReportSpec& spec, double width, double flex)
{
    return contentSized(spec) ? flex : width;
}

std::optional<double> boxWidth(const ReportSpec& spec, double width)
{
    if (!contentSized(spec))
        return std::nullopt;
    return width;
}

Node headingCell(const ReportSpec& spec, const ReportColumn& c)
{
    const Font font = c.headingFont.value_or(spec.font);
    const TextStyle style = font == Font::Default ? latin(defaultSize) : rtl(font, defaultSize);
    return cellOf(text(c.heading, style), headingGrey(), boxWidth(spec, c.width));
}

Node dataCell(const ReportSpec& spec, const ReportColumn& c, const QString& value)
{
    TextStyle style = c.kind == CellKind::Record
        ? record()
        : styled(spec.font, c.size.value_or(spec.variant.cellSize), c.direction);
    if (c.shrink)
        style.shrinkToFit = true;
    std::optional<double> width;
    if (c.fixedCells)
        width = boxWidth(spec, c.width);
    return cellOf(text(value, style), c.fill, width);
}

Result<QString> cellFrom(const ReportColumn& c, const ::Row& row, int places)
{
    if (c.cell)
        return c.cell(row);
    const QVariant v = row.value(c.key);
    switch (c.form) {
    case NumberForm::Value:
        return doctext::valueText(v);
    case NumberForm::Amount:
        return doctext::amountText(v, places);
    case NumberForm::Money:
        if (const auto x = doctext::numberOf(v))
            return doctext::money(*x, places);
        return Failure::technical(QStringLiteral("%1 holds no number").arg(c.key));
    }
    return QString();
}

Node headerLine(const ReportSpec& spec)
{
    const TemplateVariant& v = spec.variant;
    Node mark = v.mark == ShopMark::StoreName
        ? text(QStringLiteral(" ") + spec.storeName, rtl(spec.font, v.markSize))
        : text(QStringLiteral(" BelvoqPos"), latin(v.markSize));
    return row({text(QStringLiteral("Date:   ") + spec.date + QStringLiteral(" "), latin(v.dateSize)),
                   text(QStringLiteral("Time:   ") + doctext::westernDigits(spec.time) + QStringLiteral(" "), latin(v.timeSize)),
                   std::move(mark)},
        spec.headerSpread);
}

Node periodLine(const ReportSpec& spec)
{
    // Read from the right: " من الفترة ", start, " الى ", end.
    const TextStyle s = rtl(spec.font, spec.variant.titleSize);
    Box inset;
    inset.padding = QMarginsF(2, 2, 2, 2);
    // Each date one left-to-right unit: alone in a right-to-left text its
    // groups would be laid out from the right.
    return box(row({text(QStringLiteral(" ") + bidi::ltr(spec.period->second) + QStringLiteral(" "), s),
                       text(QStringLiteral(" الى "), s),
                       text(QStringLiteral(" ") + bidi::ltr(spec.period->first) + QStringLiteral(" "), s),
                       text(QStringLiteral(" من الفترة "), s)},
                   Spread::Center),
        inset);
}

Node logoBlock(const ReportSpec& spec)
{
    if (auto logo = imagedata::fromBase64(spec.logoBase64))
        return column({image(*logo, spec.logoFit, spec.logoSize)});
    return gap(1.0);
}

Node totalCell(const TotalCell& c, const ReportSpec& spec)
{
    TextStyle s = styled(spec.font, c.size.value_or(spec.variant.cellSize), c.direction);
    s.color = c.color.value_or(QColor(Qt::black));
    s.shrinkToFit = c.shrink;
    const QColor ground = c.fill.value_or(c.grey ? headingGrey() : QColor(Qt::white));
    return cellOf(text(c.text, s), ground, boxWidth(spec, c.width), c.padding);
}

// The page line of a report in fixed pages: "صفحة 2 من 3".
Node pageLine(const ReportSpec& spec, int page, int pages)
{
    return column({text(QStringLiteral("صفحة %1 من %2").arg(page).arg(pages), rtl(spec.font, defaultSize))});
}

void appendTotals(const ReportSpec& spec, Nodes& blocks)
{
    if (!spec.totals.empty()) {
        if (spec.totalsGap > 0.0)
            blocks.push_back(gap(spec.totalsGap));
        blocks.push_back(reportTotals(spec));
    }
    for (const Node& n : spec.closing)
        blocks.push_back(n);
}

Document pagedReport(const ReportSpec& spec, int perPage)
{
    Document d;
    d.format = PageFormat::a4();
    d.margins = spec.margins;
    d.flow = Flow::Fixed;
    const int count = int(spec.rows.size());
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    for (int page = 0; page < pages; ++page) {
        if (page == 0) {
            d.blocks = reportHead(spec);
        } else {
            d.blocks.push_back(pageBreak());
            d.blocks.push_back(pageLine(spec, page + 1, pages));
            d.blocks.push_back(gap(10.0));
        }
        d.blocks.push_back(reportTable(spec, page * perPage, std::min(count, (page + 1) * perPage)));
    }
    appendTotals(spec, d.blocks);
    return d;
}

} // namespace

QColor headingGrey()
{
    return QColor(224, 224, 224);
}

QColor totalRed()
{
    return QColor(255, 82, 82);
}

QColor lightRed()
{
    return QColor(239, 154, 154);
}

QColor lightGreen()
{
    return QColor(165, 214, 167);
}

Node reportCell(const QString& text, Font font, double size, std::optional<QColor> background)
{
    return cellOf(doc::text(text, rtl(font, size)), background);
}

Node reportLine(const QString& text, Font font, double size)
{
    return column({cellOf(doc::text(text, rtl(font, size)), std::nullopt)});
}

Status setRows(ReportSpec& spec, const Rows& rows)
{
    std::vector<QStringList> texts;
    texts.reserve(size_t(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        cells.reserve(int(spec.columns.size()));
        for (const ReportColumn& c : spec.columns) {
            Result<QString> cell = cellFrom(c, rows[r], spec.places);
            if (!cell) {
                Failure f = cell.failure();
                f.detail = QStringLiteral("column \"%1\", row %2: %3").arg(c.heading).arg(r + 1).arg(f.detail);
                return f;
            }
            cells.append(cell.value());
        }
        texts.push_back(std::move(cells));
    }
    spec.rows = std::move(texts);
    return {};
}

Nodes reportHead(const ReportSpec& spec)
{
    Nodes out;
    for (HeadBlock b : spec.head) {
        switch (b) {
        case HeadBlock::Logo:
            out.push_back(logoBlock(spec));
            break;
        case HeadBlock::BlankLine:
            out.push_back(reportLine(QString(), spec.font, spec.variant.titleSize));
            break;
        case HeadBlock::Title:
            out.push_back(reportLine(spec.title, spec.font, spec.variant.titleSize));
            break;
        case HeadBlock::Header:
            out.push_back(headerLine(spec));
            break;
        case HeadBlock::Period:
            if (spec.period)
                out.push_back(periodLine(spec));
            break;
        case HeadBlock::Lines:
            for (const Node& line : spec.extraLines)
                out.push_back(line);
            break;
        case HeadBlock::Spacer:
            out.push_back(gap(20.0));
            break;
        }
    }
    return out;
}

Node reportTable(const ReportSpec& spec, int firstRow, int endRow)
{
    Table t;
    t.border = 1.0;
    t.headerRows = 1;
    t.sizing = spec.sizing;
    if (endRow < 0 || endRow > int(spec.rows.size()))
        endRow = int(spec.rows.size());
    // Built in reading order, the number column first, then turned round
    // since cells are placed from the left.
    Nodes heading;
    if (spec.numbered) {
        t.widths.push_back(widthEntry(spec, spec.numberWidth, 0.0));
        heading.push_back(cellOf(text(QStringLiteral("#"), latin(defaultSize)), headingGrey(), boxWidth(spec, spec.numberWidth)));
    }
    for (const ReportColumn& c : spec.columns) {
        t.widths.push_back(widthEntry(spec, c.width, c.flex));
        heading.push_back(headingCell(spec, c));
    }
    t.widths = reversed(t.widths);
    t.rows.reserve(size_t(std::max(0, endRow - firstRow)) + 1);
    t.rows.push_back(tableRow(reversed(std::move(heading))));

    for (int r = firstRow; r < endRow; ++r) {
        const QStringList& cells = spec.rows[size_t(r)];
        Nodes out;
        out.reserve(spec.columns.size() + 1);
        if (spec.numbered)
            out.push_back(cellOf(text(QString::number(r + 1), record()), std::nullopt));
        for (int c = 0; c < int(spec.columns.size()); ++c)
            out.push_back(dataCell(spec, spec.columns[size_t(c)], c < cells.size() ? cells[c] : QString()));
        t.rows.push_back(tableRow(reversed(std::move(out))));
    }
    return table(std::move(t));
}

Node totalsTable(const std::vector<TotalCell>& cells, const ReportSpec& spec)
{
    Table t;
    t.border = 1.0;
    t.sizing = spec.sizing;
    Nodes out;
    for (const TotalCell& c : cells) {
        t.widths.push_back(contentSized(spec) ? 0.0 : c.width);
        out.push_back(totalCell(c, spec));
    }
    t.widths = reversed(t.widths);
    t.rows.push_back(tableRow(reversed(std::move(out))));
    return table(std::move(t));
}

Node reportTotals(const ReportSpec& spec)
{
    return totalsTable(spec.totals, spec);
}

Node totalsStrip(const std::vector<StripLine>& lines, const ReportSpec& spec, const StripStyle& style)
{
    Nodes out;
    for (const StripLine& line : lines) {
        Nodes items;
        for (const TotalCell& c : line.boxes) {
            TextStyle s = styled(spec.font, c.size.value_or(spec.variant.cellSize), c.direction);
            s.color = c.color.value_or(QColor(Qt::black));
            s.shrinkToFit = c.shrink;
            Box b;
            b.width = c.width;
            b.height = style.boxHeight;
            b.padding = QMarginsF(c.padding, c.padding, c.padding, c.padding);
            b.background = c.grey ? std::optional<QColor>(headingGrey()) : std::nullopt;
            b.border = 1.0;
            items.push_back(box(text(c.text, s), b));
        }
        items.push_back(cellOf(text(line.caption, rtl(spec.font, style.captionSize)), std::nullopt));
        out.push_back(row(std::move(items), Spread::Start, VAlign::Center));
    }
    return column(std::move(out), HAlign::Left);
}

Document reportA4(const ReportSpec& spec)
{
    if (spec.rowsPerPage && *spec.rowsPerPage > 0)
        return pagedReport(spec, *spec.rowsPerPage);
    Document d;
    d.format = PageFormat::a4();
    d.margins = spec.margins;
    d.flow = Flow::Flowing;
    d.blocks = reportHead(spec);
    d.blocks.push_back(reportTable(spec));
    appendTotals(spec, d.blocks);
    return d;
}

} // namespace reports
