/*
 * Paints the icons as line drawings on a transparent pixmap. pixmap() sets up the scale and the
 * pen, then draw() picks the shape by glyph. The helpers and the filled heads take their colour
 * from the pen, so one colour reaches strokes and fills alike. Shapes are outlines unless a brush
 * or fillPath() is used, which relies on the painter having no brush between shapes.
 */
#include "ui/shared/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace icons {
namespace {

// Every glyph is drawn on a 24 x 24 grid and scaled to the asked size.
void drawArrowHead(QPainter& p, QPointF tip, qreal dx)
{
    // The sign of `dx` gives the direction, as the base lies at tip.x() - dx: tip 21 with 5 puts
    // it at 16 and points right, tip 3 with -5 puts it at 8 and points left.
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip.x() - dx, tip.y() - 4);
    head.lineTo(tip.x() - dx, tip.y() + 4);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

void drawCart(QPainter& p)
{
    QPainterPath cart;
    cart.moveTo(2, 4);
    cart.lineTo(5, 4);
    cart.lineTo(8, 15);
    cart.lineTo(19, 15);
    cart.lineTo(21, 7);
    cart.lineTo(6, 7);
    p.drawPath(cart);
    // Only the wheels are filled. The brush is cleared again afterwards so that closed shapes
    // drawn later with this painter stay outlines.
    p.setBrush(p.pen().color());
    p.drawEllipse(QPointF(9, 19), 1.6, 1.6);
    p.drawEllipse(QPointF(18, 19), 1.6, 1.6);
    p.setBrush(Qt::NoBrush);
}

void draw(QPainter& p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::SwapArrows:
        // The shaft runs to 17, one unit past the head's base at 16, so no gap shows between them;
        // the lower arrow mirrors this.
        p.drawLine(QPointF(4, 8), QPointF(17, 8));
        drawArrowHead(p, QPointF(21, 8), 5);
        p.drawLine(QPointF(7, 16), QPointF(20, 16));
        drawArrowHead(p, QPointF(3, 16), -5);
        break;
    case Glyph::FolderOpen: {
        QPainterPath folder;
        folder.moveTo(2, 6);
        folder.lineTo(9, 6);
        folder.lineTo(11, 8);
        folder.lineTo(20, 8);
        folder.lineTo(20, 11);
        p.drawPath(folder);
        // The front flap begins at the back's top left corner and returns to the bottom left one,
        // which closes the flap without closeSubpath().
        QPainterPath front;
        front.moveTo(2, 6);
        front.lineTo(2, 19);
        front.lineTo(19, 19);
        front.lineTo(22, 11);
        front.lineTo(6, 11);
        front.lineTo(2, 19);
        p.drawPath(front);
        break;
    }
    case Glyph::Upload:
        p.drawLine(QPointF(12, 17), QPointF(12, 7));
        {
            QPainterPath head;
            head.moveTo(12, 3);
            head.lineTo(7, 9);
            head.lineTo(17, 9);
            head.closeSubpath();
            p.fillPath(head, p.pen().color());
        }
        p.drawLine(QPointF(4, 20), QPointF(20, 20));
        break;
    case Glyph::Check:
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.drawPolyline(QList<QPointF>{{7, 12.5}, {10.5, 16}, {17, 8.5}});
        break;
    case Glyph::Info:
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        // A point takes the pen's width and round cap, so it appears as a dot two units wide.
        p.drawPoint(QPointF(12, 7.5));
        break;
    case Glyph::Warning: {
        QPainterPath tri;
        tri.moveTo(12, 3);
        tri.lineTo(22, 20);
        tri.lineTo(2, 20);
        tri.closeSubpath();
        p.drawPath(tri);
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17));
        break;
    }
    case Glyph::Refresh:
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arc starts at 30 degrees and spans 300, leaving a gap of 60 on the right; its start,
        // near (18.9, 8), lies under the arrow head.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
        {
            QPainterPath head;
            head.moveTo(20, 3);
            head.lineTo(20, 10);
            head.lineTo(13.5, 8);
            head.closeSubpath();
            p.fillPath(head, p.pen().color());
        }
        break;
    case Glyph::Forward:
        p.drawLine(QPointF(4, 12), QPointF(16, 12));
        {
            QPainterPath head;
            head.moveTo(21, 12);
            head.lineTo(14, 6);
            head.lineTo(14, 18);
            head.closeSubpath();
            p.fillPath(head, p.pen().color());
        }
        break;
    case Glyph::Add:
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
    case Glyph::Cart:
        drawCart(p);
        break;
    case Glyph::RemoveCart:
        // The slash goes on after the cart so that it crosses over it.
        drawCart(p);
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
        break;
    case Glyph::BrokenImage: {
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
        p.drawPolyline(QList<QPointF>{{3, 17}, {8, 12}, {12, 16}, {15, 13}, {21, 19}});
        p.drawEllipse(QPointF(16, 8), 1.8, 1.8);
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
        break;
    }
    }
}

} // namespace

QPixmap pixmap(Glyph glyph, int size, const QColor& color)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 24.0 keeps fractions: size 36 scales by 1.5, where whole numbers would give 1.
    // The pen scales as well, so its width of 2 becomes 3 pixels there and the icon keeps its
    // proportions.
    p.scale(size / 24.0, size / 24.0);
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    draw(p, glyph);
    return pm;
}

} // namespace icons
