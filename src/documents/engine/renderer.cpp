#include "documents/engine/renderer.h"

#include "documents/engine/layoutengine.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>
#include <memory>

namespace doc {

namespace {

// One block, or a run of rows of a top-level table, placed on a page.
struct Piece {
    const engine::Laid* laid = nullptr;
    double y = 0.0;
    int rowBegin = -1; // tables: rows [rowBegin, rowEnd), after the header
    int rowEnd = -1;
    bool withHeader = false;
};

struct Pages {
    std::vector<std::shared_ptr<engine::Laid>> blocks;
    std::vector<std::vector<Piece>> pages;
    QSizeF pageSize;
};

class Paginator {
public:
    Paginator(Pages& out, double room) : m_out(out), m_room(room) { m_out.pages.emplace_back(); }

    void newPage()
    {
        m_out.pages.emplace_back();
        m_y = 0.0;
    }

    void place(const engine::Laid& laid, bool flowing)
    {
        const double h = laid.size.height();
        if (flowing && m_y > 0.0 && m_y + h > m_room)
            newPage();
        m_out.pages.back().push_back({&laid, m_y});
        m_y += h;
    }

    void placeTable(const engine::Laid& laid, const Table& t)
    {
        const int count = int(laid.rows.size());
        const int header = std::min(t.headerRows, count);
        double headerHeight = 0.0;
        for (int r = 0; r < header; ++r)
            headerHeight += laid.rows[size_t(r)].height;
        int next = header;
        // A header never stands alone at the foot of a page.
        const double firstRow = next < count ? laid.rows[size_t(next)].height : 0.0;
        if (m_y > 0.0 && m_y + headerHeight + firstRow > m_room)
            newPage();
        bool withHeader = header > 0;
        while (true) {
            Piece piece{&laid, m_y, next, next, withHeader};
            double y = m_y + (withHeader ? headerHeight : 0.0);
            // Each piece takes at least one row, so a row taller than a
            // page still gets printed, on a page of its own.
            while (next < count) {
                const double h = laid.rows[size_t(next)].height;
                if (y + h > m_room && next > piece.rowBegin)
                    break;
                y += h;
                ++next;
            }
            piece.rowEnd = next;
            m_out.pages.back().push_back(piece);
            m_y = y;
            if (next >= count)
                break;
            newPage();
            withHeader = header > 0 && t.repeatHeader;
        }
    }

private:
    Pages& m_out;
    double m_room;
    double m_y = 0.0;
};

Pages layOut(const Document& document)
{
    Pages out;
    const QMarginsF& m = document.margins;
    const double width = document.format.width - m.left() - m.right();
    for (const Node& block : document.blocks)
        out.blocks.push_back(engine::measure(block, width));

    if (document.flow == Flow::Roll) {
        double height = 0.0;
        for (const auto& laid : out.blocks)
            height += laid->size.height();
        Paginator single(out, 1e12);
        for (const auto& laid : out.blocks)
            single.place(*laid, false);
        // Page sizes are whole points in the PDF; round up so nothing is cut.
        out.pageSize = QSizeF(document.format.width, std::ceil(height + m.top() + m.bottom()));
        return out;
    }

    out.pageSize = QSizeF(document.format.width, document.format.height);
    Paginator pager(out, document.format.height - m.top() - m.bottom());
    const bool flowing = document.flow == Flow::Flowing;
    for (size_t i = 0; i < document.blocks.size(); ++i) {
        const Node& block = document.blocks[i];
        if (std::holds_alternative<PageBreak>(block.content)) {
            pager.newPage();
        } else if (const auto* t = std::get_if<Table>(&block.content); t && flowing) {
            pager.placeTable(*out.blocks[i], *t);
        } else {
            pager.place(*out.blocks[i], flowing);
        }
    }
    return out;
}

void paintPage(QPainter& painter, const Document& document, const std::vector<Piece>& page, const QSizeF& pageSize)
{
    const QMarginsF& m = document.margins;
    painter.save();
    if (document.flow == Flow::Fixed)
        painter.setClipRect(QRectF(QPointF(), pageSize));
    for (const Piece& piece : page) {
        const double top = m.top() + piece.y;
        const QRectF rect(m.left(), top, piece.laid->size.width(), piece.laid->size.height());
        const auto* table = std::get_if<Table>(&piece.laid->node->content);
        if (!table || piece.rowBegin < 0) {
            engine::paint(painter, *piece.laid, rect);
            continue;
        }
        double y = top;
        if (piece.withHeader)
            y = engine::paintTableRows(painter, *piece.laid, m.left(), y, 0, std::min<int>(table->headerRows, int(piece.laid->rows.size())));
        engine::paintTableRows(painter, *piece.laid, m.left(), y, piece.rowBegin, piece.rowEnd);
    }
    painter.restore();
}

QPageSize exactPageSize(const QSizeF& points)
{
    return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

// Paints every page on a device whose page size is already set.
Status paintAll(const Document& document, const Pages& pages, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Failure::technical(QStringLiteral("the output device could not be opened for painting"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return Failure::technical(QStringLiteral("the output device refused a new page"));
        }
        paintPage(painter, document, pages.pages[i], pages.pageSize);
    }
    if (!painter.end())
        return Failure::technical(QStringLiteral("the output device failed to finish the document"));
    return {};
}

Result<Pages> layOutChecked(const Document& document)
{
    if (document.format.width <= document.margins.left() + document.margins.right())
        return Failure::technical(QStringLiteral("page narrower than its margins"));
    if (document.flow != Flow::Roll && document.format.height <= document.margins.top() + document.margins.bottom())
        return Failure::technical(QStringLiteral("page lower than its margins"));
    return catchFailure([&] { return layOut(document); });
}

} // namespace

Result<RenderInfo> paginate(const Document& document)
{
    auto pages = layOutChecked(document);
    if (!pages)
        return pages.failure();
    return RenderInfo{int(pages.value().pages.size()), pages.value().pageSize};
}

Result<RenderInfo> writePdf(const Document& document, QIODevice& out)
{
    auto laidOut = layOutChecked(document);
    if (!laidOut)
        return laidOut.failure();
    const Pages& pages = laidOut.value();
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("belvoqpos"));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(exactPageSize(pages.pageSize), QPageLayout::Portrait, QMarginsF()));
    if (Status s = paintAll(document, pages, writer); !s)
        return s.failure();
    return RenderInfo{int(pages.pages.size()), pages.pageSize};
}

Result<QByteArray> pdfBytes(const Document& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    auto info = writePdf(document, buffer);
    if (!info)
        return info.failure();
    buffer.close();
    return bytes;
}

Result<RenderInfo> print(const Document& document, QPrinter& printer)
{
    auto laidOut = layOutChecked(document);
    if (!laidOut)
        return laidOut.failure();
    const Pages& pages = laidOut.value();
    printer.setFullPage(true);
    printer.setCopyCount(1);
    const QPageLayout layout(exactPageSize(pages.pageSize), QPageLayout::Portrait, QMarginsF());
    if (!printer.setPageLayout(layout))
        return Failure::technical(QStringLiteral("the printer does not take the page size of the document"));
    if (Status s = paintAll(document, pages, printer); !s)
        return s.failure();
    return RenderInfo{int(pages.pages.size()), pages.pageSize};
}

} // namespace doc
