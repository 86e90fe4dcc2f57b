#pragma once

#include "documents/engine/document.h"

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QRectF>
#include <QVarLengthArray>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

// The measuring and painting of single nodes, used by the renderer. A node
// is measured once against the width it may take (a Laid) and then painted
// into the rectangle its parent gives it, which may be larger (a table cell
// stretched to the height of its row).
namespace doc::engine {

struct Laid;

struct Placed {
    QPointF pos; // top left, relative to the parent's box
    std::shared_ptr<Laid> laid;
    double allocatedWidth = 0.0;
};

struct LaidRow {
    double height = 0.0;
    std::vector<std::shared_ptr<Laid>> cells;
    // The row itself when the table's source made it: its cells' nodes.
    std::shared_ptr<const TableRow> made;
};

// A one-line figure (digits and their separators) set from glyphs of its
// font directly: the glyphs, their pen positions across, all on the
// baseline at `ascent`. Held in the measured node itself, so that a long
// table's numbers cost no objects of their own.
struct Figure {
    QRawFont font;
    double ascent = 0.0;
    QVarLengthArray<quint32, 12> indexes;
    QVarLengthArray<double, 12> x;

    const QRawFont& rawFont() const { return font; }
    QGlyphRun glyphRun() const;
};

struct Laid {
    const Node* node = nullptr;
    QSizeF size;
    std::vector<Placed> children;          // column, row, box
    std::shared_ptr<QTextLayout> layout;   // text, barcode digits
    // A figure set from its glyphs, in place of `layout`.
    std::optional<Figure> figure;
    std::vector<double> lineAdvances;      // text: width of each line
    // The glyphs of each line of `layout`, made once for a text that a
    // document repeats; none to take them from the layout.
    std::shared_ptr<const std::vector<QList<QGlyphRun>>> lineRuns;
    QImage image;                          // image
    std::vector<QRectF> bars;              // barcode: its bars in units, a narrow element 1, a wide one 2
    std::vector<double> columnX, columnW;  // table
    std::vector<LaidRow> rows;             // table
};

struct ShapeCache;

// While one lives, every text shaped is kept and shaped again only in
// another style: the measuring of one document. Scopes nest; the
// outermost one holds the texts.
class RenderScope {
public:
    RenderScope();
    ~RenderScope();
    RenderScope(const RenderScope&) = delete;
    RenderScope& operator=(const RenderScope&) = delete;

private:
    ShapeCache* m_cache;
};

// While one lives, barcodes are painted on the grid of dots of a printer
// of `dpi` dots per inch (300 outside any).
class PrinterDots {
public:
    explicit PrinterDots(double dpi);
    ~PrinterDots();
    PrinterDots(const PrinterDots&) = delete;
    PrinterDots& operator=(const PrinterDots&) = delete;

private:
    double m_previous;
};

// Measures a node. Throws FailureError for an image that does not decode, a
// barcode that cannot be encoded, or a missing font asset.
std::shared_ptr<Laid> measure(const Node& node, double maxWidth);

// Paints a measured node into `rect` (its allocated box).
void paint(QPainter& painter, const Laid& laid, const QRectF& rect);

// Paints rows [begin, end) of a measured table, the first at `top`.
// Returns the bottom of the last row.
double paintTableRows(QPainter& painter, const Laid& table, double left, double top, int begin, int end);

// A table measured a row at a time, for a long one that is painted page by
// page: its columns first (no rows), then each row against them.
std::shared_ptr<Laid> measureTableColumns(const Node& node, double maxWidth);
LaidRow measureTableRow(const Laid& table, size_t row);
// Paints `count` rows measured for `table`, the first at `top`; returns
// the bottom of the last.
double paintRows(QPainter& painter, const Laid& table, const LaidRow* rows, size_t count, double left, double top);

} // namespace doc::engine
