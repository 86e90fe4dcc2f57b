#include "documents/engine/renderer.h"

#include "documents/engine/layoutengine.h"

#include "base/heapsettings.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace doc {

namespace {

// One block, or a run of rows of a top-level table, placed on a page. A
// run holds its rows, measured as the table was laid out, so that a page
// painted lets go of them.
struct Piece {
    std::shared_ptr<engine::Laid> laid; // the block, or the table's columns
    double y = 0.0;
    bool tableRows = false;
    std::vector<engine::LaidRow> rows{}; // the heading rows, then the run
};

using Page = std::vector<Piece>;
// What becomes of each page once it is full: painted, or kept.
using PageSink = std::function<void(Page&)>;

// Places the blocks on pages from the top, a table row by row, and hands
// each page on as soon as nothing more goes on it. A flowing document
// moves what does not fit in the rest of a page to the next; a table
// breaks between rows, its heading rows again on the following pages only
// with `repeatHeader`; each part of a table takes at least one row, so a
// row taller than a page is still printed, on a page of its own. A fixed
// document goes on to a new page at a page break only.
class Paginator {
public:
    Paginator(double room, bool flowing, PageSink sink) : m_room(room), m_flowing(flowing), m_sink(std::move(sink)) {}

    int pages() const { return m_pages; }

    void newPage()
    {
        m_sink(m_page);
        m_page.clear();
        ++m_pages;
        m_y = 0.0;
    }

    void finish() { newPage(); }

    void place(std::shared_ptr<engine::Laid> laid)
    {
        const double h = laid->size.height();
        if (m_flowing && m_y > 0.0 && m_y + h > m_room)
            newPage();
        m_page.push_back({std::move(laid), m_y});
        m_y += h;
    }

    void placeTable(const Node& node, double width)
    {
        const Table& t = std::get<Table>(node.content);
        const auto columns = engine::measureTableColumns(node, width);
        const size_t count = rowCount(t);
        const size_t header = std::min(size_t(std::max(t.headerRows, 0)), count);
        std::vector<engine::LaidRow> heading;
        double headerHeight = 0.0;
        for (size_t r = 0; r < header; ++r) {
            heading.push_back(engine::measureTableRow(*columns, r));
            headerHeight += heading.back().height;
        }
        size_t next = header;
        std::optional<engine::LaidRow> pending;
        if (next < count)
            pending = engine::measureTableRow(*columns, next);
        // A header never stands alone at the foot of a page.
        const double firstRow = pending ? pending->height : 0.0;
        if (m_y > 0.0 && m_y + headerHeight + firstRow > m_room)
            newPage();
        bool withHeader = header > 0;
        while (true) {
            Piece piece{columns, m_y, true, {}};
            double y = m_y;
            if (withHeader) {
                piece.rows = heading;
                y += headerHeight;
            }
            size_t taken = 0;
            while (pending) {
                const double h = pending->height;
                if (y + h > m_room && taken > 0)
                    break;
                y += h;
                piece.rows.push_back(std::move(*pending));
                ++taken;
                ++next;
                pending.reset();
                if (next < count)
                    pending = engine::measureTableRow(*columns, next);
            }
            m_page.push_back(std::move(piece));
            m_y = y;
            if (!pending)
                break;
            newPage();
            withHeader = header > 0 && t.repeatHeader;
        }
    }

private:
    double m_room;
    bool m_flowing;
    PageSink m_sink;
    Page m_page;
    int m_pages = 0;
    double m_y = 0.0;
};

double contentWidth(const Document& document)
{
    const QMarginsF& m = document.margins;
    return document.format.width - m.left() - m.right();
}

// A page is written in whole points, and a job asks its paper in the
// same points: the nearest whole point of the format, so that the page
// and the paper the printer's filters place it on are one size. A roll's
// page is as long as its content, measured whole first; rounded up so
// nothing is cut.
QSizeF pageSizeOf(const Document& document, std::vector<std::shared_ptr<engine::Laid>>* rollBlocks)
{
    const double width = std::round(document.format.width);
    if (document.flow != Flow::Roll)
        return QSizeF(width, std::round(document.format.height));
    double height = 0.0;
    for (const Node& block : document.blocks) {
        rollBlocks->push_back(engine::measure(block, contentWidth(document)));
        height += rollBlocks->back()->size.height();
    }
    const QMarginsF& m = document.margins;
    return QSizeF(width, std::ceil(height + m.top() + m.bottom()));
}

// Lays the document out page by page; gives the number of pages.
int layOut(const Document& document, const std::vector<std::shared_ptr<engine::Laid>>& rollBlocks, const PageSink& sink)
{
    // Each distinct text of the document shaped once.
    engine::RenderScope shaping;
    const double width = contentWidth(document);
    if (document.flow == Flow::Roll) {
        Paginator single(1e12, false, sink);
        for (const auto& laid : rollBlocks)
            single.place(laid);
        single.finish();
        return single.pages();
    }
    const bool flowing = document.flow == Flow::Flowing;
    Paginator pager(document.format.height - document.margins.top() - document.margins.bottom(), flowing, sink);
    for (const Node& block : document.blocks) {
        if (std::holds_alternative<PageBreak>(block.content))
            pager.newPage();
        else if (std::holds_alternative<Table>(block.content) && flowing)
            pager.placeTable(block, width);
        else
            pager.place(engine::measure(block, width));
    }
    pager.finish();
    return pager.pages();
}

void paintPage(QPainter& painter, const Document& document, const Page& page, const QSizeF& pageSize)
{
    const QMarginsF& m = document.margins;
    painter.save();
    if (document.flow == Flow::Fixed)
        painter.setClipRect(QRectF(QPointF(), pageSize));
    for (const Piece& piece : page) {
        const double top = m.top() + piece.y;
        if (piece.tableRows) {
            engine::paintRows(painter, *piece.laid, piece.rows.data(), piece.rows.size(), m.left(), top);
            continue;
        }
        engine::paint(painter, *piece.laid, QRectF(m.left(), top, piece.laid->size.width(), piece.laid->size.height()));
    }
    painter.restore();
}

QPageSize exactPageSize(const QSizeF& points)
{
    return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

Status checkFormat(const Document& document)
{
    if (document.format.width <= document.margins.left() + document.margins.right())
        return Failure::technical(QStringLiteral("page narrower than its margins"));
    if (document.flow != Flow::Roll && document.format.height <= document.margins.top() + document.margins.bottom())
        return Failure::technical(QStringLiteral("page lower than its margins"));
    return {};
}

// Paints the pages on a device whose page size is already set, each as
// soon as it is laid out, so that a long document never holds more than a
// page of laid out rows.
Result<int> paintAll(const Document& document, const QSizeF& pageSize,
                     const std::vector<std::shared_ptr<engine::Laid>>& rollBlocks, QPagedPaintDevice& device, double dpi)
{
    engine::PrinterDots dots(dpi);
    QPainter painter;
    if (!painter.begin(&device))
        return Failure::technical(QStringLiteral("the output device could not be opened for painting"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    int painted = 0;
    bool refused = false;
    auto laidOut = catchFailure([&] {
        return layOut(document, rollBlocks, [&](Page& page) {
            if (refused)
                return;
            if (painted > 0 && !device.newPage()) {
                refused = true;
                return;
            }
            paintPage(painter, document, page, pageSize);
            ++painted;
        });
    });
    const bool ended = painter.end();
    if (!laidOut)
        return laidOut.failure();
    if (refused)
        return Failure::technical(QStringLiteral("the output device refused a new page"));
    if (!ended)
        return Failure::technical(QStringLiteral("the output device failed to finish the document"));
    return painted;
}

Result<QSizeF> pageSizeChecked(const Document& document, std::vector<std::shared_ptr<engine::Laid>>& rollBlocks)
{
    if (Status ok = checkFormat(document); !ok)
        return ok.failure();
    engine::RenderScope shaping;
    return catchFailure([&] { return pageSizeOf(document, &rollBlocks); });
}

} // namespace

QMarginsF printableMargins(const Document& document, const QMarginsF& unprinted)
{
    if (document.flow != Flow::Roll || (unprinted.left() <= 0.0 && unprinted.right() <= 0.0))
        return document.margins;
    QMarginsF m = document.margins;
    m.setLeft(unprinted.left());
    m.setRight(unprinted.right());
    return m;
}

double printerDpi(const QPrinter& printer, double own)
{
    // A PDF or other file has no dots of its own; Qt gives any printer the
    // resolution of its mode, so the printer's own list tells which it has.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return own;
    const QList<int> known = QPrinterInfo(printer).supportedResolutions();
    if (known.isEmpty())
        return own;
    if (known.contains(printer.resolution()))
        return printer.resolution();
    return *std::min_element(known.begin(), known.end());
}

Result<RenderInfo> paginate(const Document& document)
{
    std::vector<std::shared_ptr<engine::Laid>> rollBlocks;
    auto size = pageSizeChecked(document, rollBlocks);
    if (!size)
        return size.failure();
    auto pages = catchFailure([&] { return layOut(document, rollBlocks, [](Page&) {}); });
    if (!pages)
        return pages.failure();
    return RenderInfo{pages.value(), size.value()};
}

Result<RenderInfo> writePdf(const Document& document, QIODevice& out)
{
    // Qt's PDF writer compresses each page through a buffer of 10 MB that
    // it takes and gives back page by page. With glibc's moving thresholds
    // each such buffer was a fresh extension of the heap, trimmed away again
    // when freed, and the page faults of a long report cost more than the
    // drawing. The process's heap policy keeps it in the heap for the next
    // page (set here too for a process that has not set it).
    heapsettings::keepFreedMemory();
    std::vector<std::shared_ptr<engine::Laid>> rollBlocks;
    auto size = pageSizeChecked(document, rollBlocks);
    if (!size)
        return size.failure();
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("belvoqpos"));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(exactPageSize(size.value()), QPageLayout::Portrait, QMarginsF()));
    auto pages = paintAll(document, size.value(), rollBlocks, writer, document.dotsPerInch);
    if (!pages)
        return pages.failure();
    return RenderInfo{pages.value(), size.value()};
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

Result<RenderInfo> print(const Document& given, QPrinter& printer)
{
    // Laid out whole before the job starts: a document that cannot be
    // built prints nothing at all.
    auto info = paginate(given);
    if (!info)
        return info.failure();
    printer.setFullPage(true);
    printer.setCopyCount(1);
    if (!printer.setPageLayout(QPageLayout(exactPageSize(info.value().pageSize), QPageLayout::Portrait, QMarginsF())))
        return Failure::technical(QStringLiteral("the printer does not take the page size of the document"));
    // A roll's content goes inside the part of the page the printer
    // prints, when it tells which.
    std::optional<Document> adjusted;
    if (given.flow == Flow::Roll) {
        QPageLayout own = printer.pageLayout();
        own.setUnits(QPageLayout::Point);
        const QMarginsF margins = printableMargins(given, own.minimumMargins());
        if (margins != given.margins) {
            adjusted = given;
            adjusted->margins = margins;
        }
    }
    const Document& document = adjusted ? *adjusted : given;
    std::vector<std::shared_ptr<engine::Laid>> rollBlocks;
    auto size = pageSizeChecked(document, rollBlocks);
    if (!size)
        return size.failure();
    const QPageLayout layout(exactPageSize(size.value()), QPageLayout::Portrait, QMarginsF());
    if (!printer.setPageLayout(layout))
        return Failure::technical(QStringLiteral("the printer does not take the page size of the document"));
    auto pages = paintAll(document, size.value(), rollBlocks, printer, printerDpi(printer, document.dotsPerInch));
    if (!pages)
        return pages.failure();
    return RenderInfo{pages.value(), size.value()};
}

} // namespace doc
