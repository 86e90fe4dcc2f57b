/*
 * Paints small icons as vector strokes into transparent pixmaps. Both public functions go through
 * render(), which sets up a painter whose coordinates run from 0 to 24 whatever the pixel size,
 * and draw() then strokes the chosen glyph. The pen carries the colour and the line width, and
 * helpers read the colour back from it instead of taking it as a parameter. badge() lays such a
 * pixmap over a filled disc.
 */
#include "ui/widgets/icons.h"

#include <QPainter>
#include <QPainterPath>

#include <tuple>

namespace icons {
namespace {

// Every glyph is drawn on a 24 x 24 grid and scaled to the asked size.
void drawArrowHead(QPainter& p, QPointF tip, qreal dx)
{
    // The sign of dx gives the direction. Tip (21, 8) with dx 5 puts the base at x 16, so the head
    // points right; tip (3, 16) with dx -5 puts it at x 8, so the head points left.
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip.x() - dx, tip.y() - 4);
    head.lineTo(tip.x() - dx, tip.y() + 4);
    head.closeSubpath();
    // fillPath() uses neither pen nor brush of the painter, so the colour is passed by hand and
    // the triangle gets no outline that would make it larger.
    p.fillPath(head, p.pen().color());
}

// An arrow standing on a tray, pointing up (out of it) or down (into it).
void drawTrayArrow(QPainter& p, bool up)
{
    // Upwards the head runs from y 3 to its base at 9 and the shaft ends at 7; downwards it runs
    // from 17 to 11 and the shaft ends at 13. Either way the shaft ends inside the head, which
    // hides its round cap.
    const qreal tip = up ? 3 : 17;
    const qreal base = up ? 9 : 11;
    p.drawLine(QPointF(12, up ? 17 : 3), QPointF(12, up ? 7 : 13));
    QPainterPath head;
    head.moveTo(12, tip);
    head.lineTo(7, base);
    head.lineTo(17, base);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
    p.drawLine(QPointF(4, 20), QPointF(20, 20));
}

void drawCart(QPainter& p)
{
    // One open stroke makes handle, post and basket. The last point, (6, 7), falls almost on the
    // post, which passes x 5.8 at that height, so the basket looks closed.
    QPainterPath cart;
    cart.moveTo(2, 4);
    cart.lineTo(5, 4);
    cart.lineTo(8, 15);
    cart.lineTo(19, 15);
    cart.lineTo(21, 7);
    cart.lineTo(6, 7);
    p.drawPath(cart);
    p.setBrush(p.pen().color());
    p.drawEllipse(QPointF(9, 19), 1.6, 1.6);
    p.drawEllipse(QPointF(18, 19), 1.6, 1.6);
    // The wheels need a brush, but the caller's painter is handed back without one, as it came.
    p.setBrush(Qt::NoBrush);
}

void draw(QPainter& p, Glyph glyph)
{
    // The painter must arrive on the 24-unit grid, with the ink in its pen and no brush, or the
    // outlined shapes would come out filled. Several cases leave a brush set, which does no harm
    // as long as each painter draws a single glyph, as in render(). The switch has no default: a
    // glyph without a case would leave the pixmap transparent.
    const QColor ink = p.pen().color();
    switch (glyph) {
    case Glyph::SwapArrows:
        // Each shaft stops one unit inside its head, whose base is at x 16 for the upper arrow and
        // x 8 for the lower.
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
        // The front flap leans to the right and returns to (2, 19), where the left edge ends, so
        // that the folder seems to stand open.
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
        drawTrayArrow(p, true);
        break;
    case Glyph::Download:
        drawTrayArrow(p, false);
        break;
    case Glyph::Attach: {
        QPainterPath clip;
        clip.moveTo(15, 7);
        clip.lineTo(15, 16);
        // Angles start at three o'clock and negative sweeps run clockwise. This arc therefore
        // begins at (15, 16), where the line ended, and passes through the bottom to (8, 16); the
        // next one goes over the top from (8, 5.5) to (18, 5.5). If a start did not match, arcTo()
        // would add a connecting line.
        clip.arcTo(QRectF(8, 12.5, 7, 7), 0, -180);
        clip.lineTo(8, 5.5);
        clip.arcTo(QRectF(8, 2, 10, 7), 180, -180);
        clip.lineTo(18, 16.5);
        p.drawPath(clip);
        break;
    }
    case Glyph::Check:
        // Radius 9.5 plus half the pen width of 2 reaches from 1.5 to 22.5, so the ring is not cut
        // off at the pixmap's edge.
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.drawPolyline(QList<QPointF>{{7, 12.5}, {10.5, 16}, {17, 8.5}});
        break;
    case Glyph::Info:
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        // With a round cap a point becomes a dot as wide as the pen, two units.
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
        // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // runs from 30 to 330 degrees and leaves a gap of 60 on the right, with the head at its
        // upper end.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
        {
            // The braces end the life of this path before the next case label; a jump to a later
            // case past its initialisation would not compile.
            QPainterPath head;
            head.moveTo(20, 3);
            head.lineTo(20, 10);
            head.lineTo(13.5, 8);
            head.closeSubpath();
            p.fillPath(head, p.pen().color());
        }
        break;
    case Glyph::Forward:
        // This points right in any layout direction; a caller that wants it to follow the reading
        // direction mirrors the pixmap, as HubTile does.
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
    case Glyph::Back: {
        // The shaft stops at x 5, just short of the tip at 4, so its round cap does not stick out
        // past the point.
        p.drawLine(QPointF(20, 12), QPointF(5, 12));
        QPainterPath head;
        head.moveTo(11, 5);
        head.lineTo(4, 12);
        head.lineTo(11, 19);
        p.drawPath(head);
        break;
    }
    case Glyph::Menu:
        p.setBrush(ink);
        for (qreal y : {5.0, 12.0, 19.0})
            p.drawEllipse(QPointF(12, y), 2, 2);
        break;
    case Glyph::Person:
        p.setBrush(ink);
        p.drawEllipse(QPointF(12, 8), 4, 4);
        // The box is centred on y 21, and the half turn from 0 to 180 degrees takes its upper
        // half: shoulders from y 14 down to a flat edge at 21.
        p.drawChord(QRectF(4, 14, 16, 14), 0, 180 * 16);
        break;
    case Glyph::Receipt: {
        QPainterPath paper;
        paper.moveTo(6, 3);
        paper.lineTo(18, 3);
        paper.lineTo(18, 21);
        paper.lineTo(15, 19);
        paper.lineTo(12, 21);
        paper.lineTo(9, 19);
        paper.lineTo(6, 21);
        paper.closeSubpath();
        p.drawPath(paper);
        for (qreal y : {8.0, 12.0, 16.0})
            p.drawLine(QPointF(9, y), QPointF(15, y));
        break;
    }
    case Glyph::Pencil: {
        QPainterPath pencil;
        pencil.moveTo(4, 20);
        pencil.lineTo(5, 15);
        pencil.lineTo(16, 4);
        pencil.lineTo(20, 8);
        pencil.lineTo(9, 19);
        pencil.closeSubpath();
        p.drawPath(pencil);
        p.drawLine(QPointF(14, 6), QPointF(18, 10));
        break;
    }
    case Glyph::Chat: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(3, 4, 18, 13), 4, 4);
        // moveTo() opens a second subpath for the tail. Its ends at y 16.5 lie under the stroke of
        // the bubble's lower edge at 17, so they join it without a gap.
        bubble.moveTo(7, 16.5);
        bubble.lineTo(6, 21);
        bubble.lineTo(11, 16.5);
        p.drawPath(bubble);
        for (qreal x : {8.0, 12.0, 16.0})
            p.drawPoint(QPointF(x, 10.5));
        break;
    }
    case Glyph::Undo: {
        QPainterPath turn;
        turn.moveTo(8, 8);
        turn.lineTo(15, 8);
        // Two curves make the turn, from (15, 8) out to (21, 14) and back to (15, 20). The line
        // above starts at x 8, beneath the head, whose base is at 9.
        turn.cubicTo(18.5, 8, 21, 10.5, 21, 14);
        turn.cubicTo(21, 17.5, 18.5, 20, 15, 20);
        turn.lineTo(9, 20);
        p.drawPath(turn);
        QPainterPath head;
        head.moveTo(3, 8);
        head.lineTo(9, 3.5);
        head.lineTo(9, 12.5);
        head.closeSubpath();
        p.fillPath(head, ink);
        break;
    }
    case Glyph::NumberSign:
        p.drawLine(QPointF(10, 4), QPointF(8, 20));
        p.drawLine(QPointF(16, 4), QPointF(14, 20));
        p.drawLine(QPointF(5, 9), QPointF(20, 9));
        p.drawLine(QPointF(4, 15), QPointF(19, 15));
        break;
    case Glyph::Calendar:
        p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        p.setBrush(ink);
        for (qreal x : {8.0, 12.0, 16.0})
            p.drawRect(QRectF(x - 1, 14, 2, 2));
        break;
    case Glyph::Search:
        p.drawEllipse(QPointF(10, 10), 6, 6);
        // The handle starts about 6.4 units from the centre of the lens, right on its ring of
        // radius 6.
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case Glyph::DeleteForever:
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawLine(QPointF(9, 6), QPointF(10, 3));
        p.drawLine(QPointF(10, 3), QPointF(14, 3));
        p.drawLine(QPointF(14, 3), QPointF(15, 6));
        p.drawRoundedRect(QRectF(6, 6, 12, 15), 1.5, 1.5);
        p.drawLine(QPointF(9.5, 10.5), QPointF(14.5, 16.5));
        p.drawLine(QPointF(14.5, 10.5), QPointF(9.5, 16.5));
        break;
    case Glyph::Sweep: {
        // The stick ends at (12, 13), the exact middle of the brush's upper edge between (8, 11)
        // and (16, 15).
        p.drawLine(QPointF(18, 3), QPointF(12, 13));
        QPainterPath brush;
        brush.moveTo(8, 11);
        brush.lineTo(16, 15);
        brush.lineTo(12, 22);
        brush.lineTo(3, 18);
        brush.closeSubpath();
        p.setBrush(ink);
        p.drawPath(brush);
        break;
    }
    case Glyph::Heart: {
        QPainterPath heart;
        // The right half mirrors the left about x 12, so each x there is 24 minus its partner: 8.5
        // pairs with 15.5 and 2 with 22. A change to one side needs the same change on the other.
        heart.moveTo(12, 20);
        heart.cubicTo(2, 13, 3, 4, 8.5, 4.5);
        heart.cubicTo(10.5, 4.7, 11.5, 6, 12, 7.5);
        heart.cubicTo(12.5, 6, 13.5, 4.7, 15.5, 4.5);
        heart.cubicTo(21, 4, 22, 13, 12, 20);
        p.setBrush(ink);
        p.drawPath(heart);
        break;
    }
    case Glyph::Close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case Glyph::ZoomIn:
    case Glyph::ZoomOut:
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        // The horizontal bar above serves as the minus; the plus needs this second bar across it.
        if (glyph == Glyph::ZoomIn)
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
        break;
    case Glyph::Move:
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        // Each entry holds a tip and the ends of its two barbs, 3 units back and 3 to the side.
        // The entries must share one tuple type for the braced list to be deduced.
        for (const auto& [tip, a, b] : {std::tuple{QPointF(12, 3), QPointF(9, 6), QPointF(15, 6)},
                                        std::tuple{QPointF(12, 21), QPointF(9, 18), QPointF(15, 18)},
                                        std::tuple{QPointF(3, 12), QPointF(6, 9), QPointF(6, 15)},
                                        std::tuple{QPointF(21, 12), QPointF(18, 9), QPointF(18, 15)}}) {
            p.drawLine(tip, a);
            p.drawLine(tip, b);
        }
        break;
    case Glyph::Category: {
        p.drawRect(QRectF(3.5, 13.5, 7, 7));
        p.drawEllipse(QPointF(17, 17), 3.5, 3.5);
        QPainterPath triangle;
        triangle.moveTo(12, 3);
        triangle.lineTo(16.5, 10.5);
        triangle.lineTo(7.5, 10.5);
        triangle.closeSubpath();
        p.drawPath(triangle);
        break;
    }
    case Glyph::Inventory:
        p.drawRect(QRectF(3, 4, 18, 5));
        p.drawRect(QRectF(4.5, 9, 15, 11));
        p.drawLine(QPointF(10, 13), QPointF(14, 13));
        break;
    case Glyph::Backspace: {
        QPainterPath key;
        key.moveTo(8, 5);
        key.lineTo(21, 5);
        key.lineTo(21, 19);
        key.lineTo(8, 19);
        key.lineTo(2, 12);
        key.closeSubpath();
        p.drawPath(key);
        p.drawLine(QPointF(11, 9), QPointF(17, 15));
        p.drawLine(QPointF(17, 9), QPointF(11, 15));
        break;
    }
    case Glyph::Phone: {
        QPainterPath handset;
        handset.moveTo(6, 3);
        handset.lineTo(9, 3);
        handset.lineTo(10.5, 7.5);
        handset.lineTo(8.5, 9.5);
        handset.cubicTo(9.5, 12, 12, 14.5, 14.5, 15.5);
        handset.lineTo(16.5, 13.5);
        handset.lineTo(21, 15);
        handset.lineTo(21, 18);
        handset.cubicTo(21, 19.7, 19.7, 21, 18, 21);
        handset.cubicTo(10, 21, 3, 14, 3, 6);
        // This last curve comes back to (6, 3), the starting point, so the outline closes without
        // closeSubpath().
        handset.cubicTo(3, 4.3, 4.3, 3, 6, 3);
        p.drawPath(handset);
        break;
    }
    case Glyph::City:
        // The two buildings share the wall at x 11.
        p.drawRect(QRectF(4, 9, 7, 12));
        p.drawRect(QRectF(11, 4, 9, 17));
        for (qreal y : {8.0, 12.0, 16.0})
            p.drawLine(QPointF(14, y), QPointF(17, y));
        p.drawLine(QPointF(6.5, 13), QPointF(8.5, 13));
        p.drawLine(QPointF(6.5, 17), QPointF(8.5, 17));
        break;
    case Glyph::Banknote:
        p.drawRoundedRect(QRectF(2, 6, 20, 12), 1.5, 1.5);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        // Half a unit long, this line is little more than its two round caps and reads as a small
        // mark in the corner.
        p.drawLine(QPointF(5, 9), QPointF(5, 9.5));
        p.drawLine(QPointF(19, 14.5), QPointF(19, 15));
        break;
    case Glyph::Card:
        p.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
        p.drawLine(QPointF(2, 10), QPointF(22, 10));
        p.drawLine(QPointF(5, 15), QPointF(10, 15));
        break;
    case Glyph::Notes:
        p.drawRoundedRect(QRectF(5, 3, 14, 18), 1.5, 1.5);
        for (qreal y : {8.0, 12.0, 16.0})
            p.drawLine(QPointF(8, y), QPointF(16, y));
        break;
    case Glyph::Filter: {
        QPainterPath funnel;
        funnel.moveTo(3, 4);
        funnel.lineTo(21, 4);
        funnel.lineTo(14, 12);
        funnel.lineTo(14, 19);
        funnel.lineTo(10, 21);
        funnel.lineTo(10, 12);
        funnel.closeSubpath();
        p.drawPath(funnel);
        break;
    }
    case Glyph::EyeOff: {
        QPainterPath eye;
        eye.moveTo(2, 12);
        // A quadratic curve reaches halfway to its control point: with ends at y 12 and control at
        // 2 the upper lid peaks at 7, and the lower one mirrors it at 17.
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.drawPath(eye);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
        break;
    }
    case Glyph::Percent:
        p.drawEllipse(QPointF(7, 7), 2.5, 2.5);
        p.drawEllipse(QPointF(17, 17), 2.5, 2.5);
        p.drawLine(QPointF(18, 5), QPointF(6, 19));
        break;
    }
}

// The glyph drawn at `scale` of the pixmap's size, in its middle.
QPixmap render(Glyph glyph, int size, const QColor& color, qreal scale)
{
    QPixmap pix(size, size);
    // A new pixmap has undefined contents, so it must be cleared before anything is painted.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin is in pixels, so it has to be applied before the scaling. For size 40 and scale
    // 0.6 it is 8 and the factor is 1, which puts the glyph between pixels 8 and 32.
    p.translate(size * (1 - scale) / 2, size * (1 - scale) / 2);
    p.scale(size * scale / 24.0, size * scale / 24.0);
    // The width of 2 is in grid units and scales with the glyph: at size 48 and full scale the
    // lines are 4 pixels thick.
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p, glyph);
    return pix;
}

} // namespace

QPixmap pixmap(Glyph glyph, int size, const QColor& color)
{
    return render(glyph, size, color, 1.0);
}

QPixmap badge(Glyph glyph, int size, const QColor& circle)
{
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(circle);
    p.drawEllipse(QRectF(0, 0, size, size));
    // The rendered pixmap is as large as the badge and already centred, hence the offset of 0. At
    // 0.6 even the corners of the grid lie 0.42 of the size from the middle, inside the disc's
    // radius of 0.5.
    p.drawPixmap(0, 0, render(glyph, size, Qt::white, 0.6));
    return pix;
}

} // namespace icons
