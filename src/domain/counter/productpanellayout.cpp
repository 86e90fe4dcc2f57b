/*
 * Loads, changes and stores the place and size of a floating panel. The gesture methods change the
 * fields in memory alone; a save method then writes its own keys and flushes them. Ranges are
 * applied when a value is changed and not by load, so an out-of-range stored value stays until the
 * next resize, pinch or zoom that touches it.
 */
#include "domain/counter/productpanellayout.h"

#include "base/prefs.h"

#include <QtGlobal>

#include <cmath>

namespace counter {

PanelKeys counterPanelKeys()
{
    return {QStringLiteral("offset_dx"), QStringLiteral("offset_dy"), QStringLiteral("container_width"),
            QStringLiteral("container_height"), QStringLiteral("cross_axis_count")};
}

ProductPanelLayout ProductPanelLayout::load(const PanelKeys& keys)
{
    const ProductPanelLayout defaults;
    ProductPanelLayout layout;
    layout.panelOffset = QPointF(prefs::realOr(keys.offsetX, defaults.panelOffset.x()),
                                 prefs::realOr(keys.offsetY, defaults.panelOffset.y()));
    layout.panelWidthFactor = prefs::realOr(keys.width, defaults.panelWidthFactor);
    layout.panelHeightFactor = prefs::realOr(keys.height, defaults.panelHeightFactor);
    layout.gridColumns = int(prefs::integerOr(keys.columns, defaults.gridColumns));
    return layout;
}

void ProductPanelLayout::saveoffset(const PanelKeys& keys) const
{
    prefs::setReal(keys.offsetX, panelOffset.x());
    prefs::setReal(keys.offsetY, panelOffset.y());
    prefs::flush();
}

void ProductPanelLayout::savecontainer(const PanelKeys& keys) const
{
    prefs::setReal(keys.width, panelWidthFactor);
    prefs::setReal(keys.height, panelHeightFactor);
    prefs::flush();
}

void ProductPanelLayout::savecrossaxiscount(const PanelKeys& keys) const
{
    prefs::setInteger(keys.columns, gridColumns);
    prefs::flush();
}

void ProductPanelLayout::moveBy(QPointF delta)
{
    panelOffset += delta;
}

void ProductPanelLayout::resizeBy(QPointF delta, QSizeF window)
{
    // A window side of 0 is skipped, as dividing by it would give infinity or NaN. A drag of 100
    // over a window 1000 wide turns 0.62 into 0.72.
    if (window.width() > 0)
        panelWidthFactor = qBound(minWidthFactor, panelWidthFactor + delta.x() / window.width(), maxWidthFactor);
    if (window.height() > 0)
        panelHeightFactor = qBound(minHeightFactor, panelHeightFactor + delta.y() / window.height(), maxHeightFactor);
}

void ProductPanelLayout::pinch(double startHeightFactor, double totalScale)
{
    if (!std::isfinite(totalScale) || totalScale <= 0)
        return;
    // The scale counts from the start of the gesture, so it multiplies the start height; the
    // current height would compound it at every update. From 0.46, a scale of 2 gives 0.92, held
    // at 0.9.
    panelHeightFactor = qBound(minHeightFactor, startHeightFactor * totalScale, maxHeightFactor);
}

void ProductPanelLayout::zoomIn()
{
    gridColumns = qBound(minColumns, gridColumns + 1, maxColumns);
}

void ProductPanelLayout::zoomOut()
{
    // A stored count of 20 becomes 12 here, not 19.
    gridColumns = qBound(minColumns, gridColumns - 1, maxColumns);
}

int ProductPanelLayout::width() const
{
    // 8 columns give 8 * 120 + 7 * 10 + 4 = 1034.
    return gridColumns * cardWidth + (gridColumns - 1) * cardGap + 4;
}

int ProductPanelLayout::height(double windowHeight) const
{
    return int(windowHeight * panelHeightFactor);
}

} // namespace counter
