#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

// Where the floating product panel sits over its screen, how high it is and
// how many columns its grid has; kept per workstation in the preferences
// store under keys of the screen's own (the sales counter and the purchase
// screen each have a panel).
namespace counter {

// The five preference keys of one screen's panel.
struct PanelKeys {
    QString offsetX;
    QString offsetY;
    QString width;
    QString height;
    QString columns;
};

// The sales counter's keys.
PanelKeys counterPanelKeys();

struct ProductPanelLayout {
    static constexpr int minColumns = 3;
    static constexpr int maxColumns = 12;
    static constexpr double minWidthFactor = 0.5;
    static constexpr double maxWidthFactor = 0.95;
    static constexpr double minHeightFactor = 0.4;
    static constexpr double maxHeightFactor = 0.9;
    // A card of the grid and the gap between two cards.
    static constexpr int cardWidth = 120;
    static constexpr int cardHeight = 150;
    static constexpr int cardGap = 10;

    // Top-left corner over the screen; not bounded to the window.
    QPointF panelOffset{100, 350};
    // Set by the resize handle and stored; the drawn width follows the
    // columns.
    double panelWidthFactor = 0.62;
    // Height as a share of the window height.
    double panelHeightFactor = 0.46;
    int gridColumns = 8;

    // The stored values, as they were stored (no range is applied); the
    // defaults above for those absent.
    static ProductPanelLayout load(const PanelKeys& keys);

    // The three writes: after a move, after a resize, after a change of the
    // columns. A store that cannot be written keeps the older values for
    // the next opening; the panel keeps these.
    void saveoffset(const PanelKeys& keys) const;
    void savecontainer(const PanelKeys& keys) const;
    void savecrossaxiscount(const PanelKeys& keys) const;

    // One pointer dragging the panel.
    void moveBy(QPointF delta);
    // The resize handle dragged by `delta` over a window of `window`: each
    // share moves by the delta's part of the window, within its range.
    void resizeBy(QPointF delta, QSizeF window);
    // Two pointers pinching: the height the gesture started with, times
    // the scale since its start, within its range.
    void pinch(double startHeightFactor, double totalScale);
    // One column more or less, within 3 to 12.
    void zoomIn();
    void zoomOut();

    // Drawn size: the columns' cards with their gaps (and a border of 2 on
    // each side) wide, the share of the window high.
    int width() const;
    int height(double windowHeight) const;
};

} // namespace counter
