#include "documents/common/reporttemplate.h"

#include "base/bidi.h"
#include "documents/common/numbertext.h"
#include "documents/engine/imagedata.h"

#include <algorithm>

namespace reports {

using namespace doc;

namespace {

TextStyle rtl(Font font, double size)
{
    TextStyle s;
    s.font = font;
    s.size = size;
    s.direction = Direction::RightToLeft;
    s.align = HAlign::Center;
    return s;
}

TextStyle latin(double size)
{
    TextStyle s;
    s.size = size;
    s.align = HAlign::Center;
    return s;
}

Node cellOf(Node content, std::optional<QColor> background)
{
    Box b;
    b.padding = QMarginsF(2, 2, 2, 2);
    b.background = background;
    return box(std::move(content), b);
}

template <typename T>
std::vector<T> reversed(std::vector<T> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

} // namespace

QColor headingGrey()
{
    return QColor(224, 224, 224);
}

Node reportCell(const QString& text, Font font, double size, std::optional<QColor> background)
{
    return cellOf(doc::text(text, rtl(font, size)), background);
}

Nodes reportHead(const ReportSpec& spec)
{
    Nodes out;
    if (spec.logoBlock) {
        if (auto logo = imagedata::fromBase64(spec.logoBase64))
            out.push_back(column({image(*logo, ImageFit::Height, 60.0)}));
        else
            out.push_back(gap(1.0));
    }

    const TemplateVariant& v = spec.variant;
    Node mark = v.mark == ShopMark::StoreName
        ? text(QStringLiteral(" ") + spec.storeName, rtl(spec.font, v.markSize))
        : text(QStringLiteral(" BelvoqPos"), latin(v.markSize));
    Node header = row({text(QStringLiteral("Date:   ") + spec.date + QStringLiteral(" "), latin(v.dateSize)),
                          text(QStringLiteral("Time:   ") + doctext::westernDigits(spec.time) + QStringLiteral(" "), latin(v.timeSize)),
                          std::move(mark)},
        Spread::SpaceAround);
    Node title = column({text(spec.title, rtl(spec.font, v.titleSize))});
    if (spec.titleFirst) {
        out.push_back(std::move(title));
        out.push_back(std::move(header));
    } else {
        out.push_back(std::move(header));
        out.push_back(std::move(title));
    }

    if (spec.period) {
        // Read from the right: " من الفترة ", start, " الى ", end.
        const TextStyle s = rtl(spec.font, v.titleSize);
        out.push_back(row({text(QStringLiteral(" ") + bidi::ltr(spec.period->second) + QStringLiteral(" "), s),
                              text(QStringLiteral(" الى "), s),
                              text(QStringLiteral(" ") + bidi::ltr(spec.period->first) + QStringLiteral(" "), s),
                              text(QStringLiteral(" من الفترة "), s)},
            Spread::Center));
    }
    for (const Node& line : spec.extraLines)
        out.push_back(line);
    out.push_back(gap(20.0));
    return out;
}

Node reportTable(const ReportSpec& spec, int firstNumber)
{
    Table t;
    t.border = 1.0;
    t.headerRows = 1;
    // Built in reading order, the number column first, then turned round
    // since cells are placed from the left.
    Nodes heading;
    if (spec.numbered) {
        t.widths.push_back(spec.numberWidth);
        heading.push_back(cellOf(text(QStringLiteral("#"), latin(12.0)), headingGrey()));
    }
    for (const ReportColumn& c : spec.columns) {
        t.widths.push_back(c.width);
        heading.push_back(reportCell(c.heading, spec.font, 12.0, headingGrey()));
    }
    t.widths = reversed(t.widths);
    t.rows.push_back(tableRow(reversed(std::move(heading))));

    int number = firstNumber;
    for (const QStringList& r : spec.rows) {
        Nodes cells;
        if (spec.numbered)
            cells.push_back(cellOf(text(QString::number(number++), latin(spec.variant.cellSize)), std::nullopt));
        for (int c = 0; c < int(spec.columns.size()); ++c)
            cells.push_back(reportCell(c < r.size() ? r[c] : QString(), spec.font, spec.variant.cellSize));
        t.rows.push_back(tableRow(reversed(std::move(cells))));
    }
    return table(std::move(t));
}

Node reportTotals(const ReportSpec& spec)
{
    Table t;
    t.border = 1.0;
    Nodes cells;
    for (const TotalCell& c : spec.totals) {
        t.widths.push_back(c.width);
        cells.push_back(reportCell(c.text, spec.font, spec.variant.cellSize,
            c.grey ? std::optional<QColor>(headingGrey()) : std::optional<QColor>(Qt::white)));
    }
    t.widths = reversed(t.widths);
    t.rows.push_back(tableRow(reversed(std::move(cells))));
    return table(std::move(t));
}

Document reportA4(const ReportSpec& spec)
{
    Document d;
    d.format = PageFormat::a4();
    d.margins = spec.margins;
    d.flow = Flow::Flowing;
    d.blocks = reportHead(spec);
    d.blocks.push_back(reportTable(spec));
    if (!spec.totals.empty())
        d.blocks.push_back(reportTotals(spec));
    return d;
}

} // namespace reports
