// The floating product panel's place, size and columns: the defaults of a
// workstation with nothing stored, the ranges a move, a resize, a pinch and
// the zoom buttons keep, the width that follows the columns, and the round
// trip through the preferences under each screen's own keys.
#include "domain/counter/productpanellayout.h"

#include "base/prefs.h"
#include "support/scopedprefs.h"

#include <gtest/gtest.h>

namespace {

using counter::ProductPanelLayout;

TEST(ProductPanelLayoutTest, NothingStoredGivesTheDefaults)
{
    support::ScopedPreferences store;
    const ProductPanelLayout layout = ProductPanelLayout::load(counter::counterPanelKeys());
    EXPECT_EQ(layout.panelOffset, QPointF(100, 350));
    EXPECT_DOUBLE_EQ(layout.panelWidthFactor, 0.62);
    EXPECT_DOUBLE_EQ(layout.panelHeightFactor, 0.46);
    EXPECT_EQ(layout.gridColumns, 8);
    EXPECT_EQ(layout.width(), 1034);
    EXPECT_EQ(layout.height(1000), 460);
}

TEST(ProductPanelLayoutTest, ColumnsStayWithinThreeAndTwelveAndSetTheWidth)
{
    struct Case {
        int from;
        bool more;
        int to;
        int width;
    };
    const Case cases[] = {
        {8, true, 9, 1164}, {8, false, 7, 904}, {12, true, 12, 1554}, {3, false, 3, 384},
        // A stored count beyond the range comes back into it at the first tap.
        {15, false, 12, 1554}, {1, true, 3, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.more ? " +" : " -"));
        ProductPanelLayout layout;
        layout.gridColumns = c.from;
        if (c.more)
            layout.zoomIn();
        else
            layout.zoomOut();
        EXPECT_EQ(layout.gridColumns, c.to);
        EXPECT_EQ(layout.width(), c.width);
    }
}

TEST(ProductPanelLayoutTest, TheHandleAndThePinchKeepTheirRanges)
{
    const QSizeF window(1000, 800);
    ProductPanelLayout layout;
    layout.resizeBy(QPointF(100, 80), window);
    EXPECT_DOUBLE_EQ(layout.panelWidthFactor, 0.72);
    EXPECT_DOUBLE_EQ(layout.panelHeightFactor, 0.56);
    layout.resizeBy(QPointF(-5000, -5000), window);
    EXPECT_DOUBLE_EQ(layout.panelWidthFactor, 0.5);
    EXPECT_DOUBLE_EQ(layout.panelHeightFactor, 0.4);
    layout.resizeBy(QPointF(5000, 5000), window);
    EXPECT_DOUBLE_EQ(layout.panelWidthFactor, 0.95);
    EXPECT_DOUBLE_EQ(layout.panelHeightFactor, 0.9);
    // The width share does not draw: the columns do.
    EXPECT_EQ(layout.width(), 1034);

    // A pinch scales the height the gesture started with.
    layout.pinch(0.5, 1.2);
    EXPECT_DOUBLE_EQ(layout.panelHeightFactor, 0.6);
    layout.pinch(0.5, 3);
    EXPECT_DOUBLE_EQ(layout.panelHeightFactor, 0.9);
    layout.pinch(0.5, 0.1);
    EXPECT_DOUBLE_EQ(layout.panelHeightFactor, 0.4);
    layout.pinch(0.5, 0);
    EXPECT_DOUBLE_EQ(layout.panelHeightFactor, 0.4);

    // A move is not bounded to the window.
    layout.moveBy(QPointF(-300, 2000));
    EXPECT_EQ(layout.panelOffset, QPointF(-200, 2350));
}

TEST(ProductPanelLayoutTest, EachScreenStoresItsPanelUnderItsOwnKeys)
{
    support::ScopedPreferences store;
    const counter::PanelKeys purchase{QStringLiteral("bey_offset_dx"), QStringLiteral("bey_offset_dy"),
                                      QStringLiteral("bey_container_width"), QStringLiteral("bey_container_height"),
                                      QStringLiteral("bey_cross_axis_count")};
    ProductPanelLayout moved;
    moved.panelOffset = QPointF(-40.5, 900);
    moved.panelWidthFactor = 0.5;
    moved.panelHeightFactor = 0.9;
    moved.gridColumns = 3;
    moved.saveoffset(counter::counterPanelKeys());
    moved.savecontainer(counter::counterPanelKeys());
    moved.savecrossaxiscount(counter::counterPanelKeys());
    EXPECT_EQ(prefs::real(QStringLiteral("offset_dx")), -40.5);
    EXPECT_EQ(prefs::integer(QStringLiteral("cross_axis_count")), 3);

    const ProductPanelLayout back = ProductPanelLayout::load(counter::counterPanelKeys());
    EXPECT_EQ(back.panelOffset, moved.panelOffset);
    EXPECT_DOUBLE_EQ(back.panelWidthFactor, 0.5);
    EXPECT_DOUBLE_EQ(back.panelHeightFactor, 0.9);
    EXPECT_EQ(back.gridColumns, 3);
    // The other screen's panel is where it was.
    const ProductPanelLayout other = ProductPanelLayout::load(purchase);
    EXPECT_EQ(other.panelOffset, QPointF(100, 350));
    EXPECT_EQ(other.gridColumns, 8);

    // Stored values out of range are taken as they are.
    prefs::setReal(QStringLiteral("bey_container_height"), 0.99);
    prefs::setInteger(QStringLiteral("bey_cross_axis_count"), 20);
    const ProductPanelLayout stored = ProductPanelLayout::load(purchase);
    EXPECT_DOUBLE_EQ(stored.panelHeightFactor, 0.99);
    EXPECT_EQ(stored.gridColumns, 20);
}

} // namespace
