#pragma once

#include "documents/engine/document.h"

#include <QImage>
#include <QRectF>
#include <QTextLayout>

#include <memory>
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
};

struct Laid {
    const Node* node = nullptr;
    QSizeF size;
    std::vector<Placed> children;          // column, row, box
    std::shared_ptr<QTextLayout> layout;   // text, barcode digits
    std::vector<double> lineAdvances;      // text: width of each line
    QImage image;                          // image
    std::vector<QRectF> bars;              // barcode
    std::vector<double> columnX, columnW;  // table
    std::vector<LaidRow> rows;             // table
};

// Measures a node. Throws FailureError for an image that does not decode, a
// barcode that cannot be encoded, or a missing font asset.
std::shared_ptr<Laid> measure(const Node& node, double maxWidth);

// Paints a measured node into `rect` (its allocated box).
void paint(QPainter& painter, const Laid& laid, const QRectF& rect);

// Paints rows [begin, end) of a measured table, the first at `top`.
// Returns the bottom of the last row.
double paintTableRows(QPainter& painter, const Laid& table, double left, double top, int begin, int end);

} // namespace doc::engine
