/*
 * Paints a push button entirely by hand, as a gradient square with a heart and a disc holding a
 * number. Painting reads the stored count and the pressed state, so changing the count only takes
 * storing it and asking for a repaint.
 */
#include "ui/counter/favouritesbutton.h"

#include "ui/widgets/icons.h"

#include <QLinearGradient>
#include <QPainter>

FavouritesButton::FavouritesButton(QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("favouritesButton"));
    // The 64 pixels are the square's 56 plus the 8 by which the disc sticks out above it and to
    // its right.
    setFixedSize(64, 64);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
}

void FavouritesButton::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    update();
}

void FavouritesButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The square sits low and to the start; the badge overhangs its corner.
    const QRectF square(0, 8, 56, 56);
    QLinearGradient pink(square.topLeft(), square.bottomRight());
    pink.setColorAt(0, QColor(0xf4, 0x8f, 0xb1));
    // Only the end colour darkens while the button is held down.
    pink.setColorAt(1, isDown() ? QColor(0xad, 0x14, 0x57) : QColor(0xd8, 0x1b, 0x60));
    p.setPen(Qt::NoPen);
    p.setBrush(pink);
    p.drawRoundedRect(square, 14, 14);
    const QPixmap heart = icons::pixmap(icons::Glyph::Heart, 30, Qt::white);
    // The square's centre is (28, 36), so the 30 pixel heart starts at (13, 21).
    p.drawPixmap(int(square.center().x()) - 15, int(square.center().y()) - 15, heart);

    const QRectF disc(40, 0, 24, 24);
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(disc);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(disc, Qt::AlignCenter, QString::number(m_count));
}
