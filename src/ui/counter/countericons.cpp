/*
 * Draws the counter's icons from lines and paths, so they need no image files and can be made in
 * any size and colour. pixmap() gives a bare glyph, and badge() a smaller white one on a filled
 * circle. Both use render(), which prepares the transform and pen so that draw() can work purely
 * in grid coordinates.
 */
#include "ui/counter/countericons.h"

#include <QPainter>
#include <QPainterPath>

namespace countericons {
namespace {

// Every glyph is drawn on a 24 x 24 grid and scaled to the asked size.
void draw(QPainter& p, Glyph glyph)
{
    // The pen set by render() is the one source of colour. Glyphs that set no brush stay outlines,
    // and as each render() has its own painter, a brush set here never reaches another glyph.
    const QColor ink = p.pen().color();
    switch (glyph) {
    case Glyph::Back: {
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
        // Qt counts angles in sixteenths of a degree, so 180 * 16 is half a turn. That keeps the
        // upper half of the ellipse, from y 14 down to a flat edge at y 21; the full ellipse would
        // run to y 28, off the grid.
        p.drawChord(QRectF(4, 14, 16, 14), 0, 180 * 16);
        break;
    case Glyph::Receipt: {
        QPainterPath paper;
        paper.moveTo(6, 3);
        paper.lineTo(18, 3);
        paper.lineTo(18, 21);
        // The bottom edge alternates between y 21 and y 19, which gives the paper its torn look.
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
        // Set only after the frame is drawn, so the frame stays an outline and just the three day
        // squares are filled.
        p.setBrush(ink);
        for (qreal x : {8.0, 12.0, 16.0})
            p.drawRect(QRectF(x - 1, 14, 2, 2));
        break;
    case Glyph::Search:
        p.drawEllipse(QPointF(10, 10), 6, 6);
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
        // The handle ends at 12, 13, midway between the brush corners 8, 11 and 16, 15, so the two
        // parts meet.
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
        heart.moveTo(12, 20);
        // The curves run from the tip at 12, 20 up to the notch at 12, 7.5 and back, mirrored
        // about x 12: 2 on the left answers 22 on the right. Change both sides together.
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
    }
}

QPixmap render(Glyph glyph, int size, const QColor& color, qreal scale)
{
    QPixmap pix(size, size);
    // A new pixmap's contents are undefined until filled.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin is in pixels, so it is applied before the scaling. Size 40 at scale 0.6 moves the
    // drawing by 8 and leaves it 24 wide, with 8 free on each side.
    p.translate(size * (1 - scale) / 2, size * (1 - scale) / 2);
    p.scale(size * scale / 24.0, size * scale / 24.0);
    // The pen width is in grid units and grows with the icon: at size 48 and scale 1 the stroke is
    // 4 pixels wide.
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
    // Without an outline the circle fills the pixmap exactly to its edges.
    p.setPen(Qt::NoPen);
    p.setBrush(circle);
    p.drawEllipse(QRectF(0, 0, size, size));
    // The glyph's pixmap is as large as the badge and already holds its own margin, so drawing it
    // at 0, 0 centres it.
    p.drawPixmap(0, 0, render(glyph, size, Qt::white, 0.6));
    return pix;
}

} // namespace countericons
