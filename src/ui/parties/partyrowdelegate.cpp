/*
 * Paints one row of the party list: a person badge, the name, the phone if there is one, and an
 * arrow at the end. paint() reckons its boxes from the row's start side, and fromStart() turns
 * them into screen positions, so one set of sums serves both reading directions. The texts come
 * from the model's roles at each call, and nothing is kept between rows.
 */
#include "ui/parties/partyrowdelegate.h"

#include "base/bidi.h"
#include "base/texts/s.h"
#include "ui/parties/partyrowsmodel.h"
#include "ui/widgets/icons.h"

#include <QPainter>

namespace {

constexpr int avatarSize = 38;
constexpr int arrowSize = 18;
constexpr int margin = 8;

// A box `width` wide, `start` from the row's start side, on the screen.
QRect fromStart(const QRect& row, int start, int width, int top, int height, Qt::LayoutDirection direction)
{
    // right() is the last pixel inside the row, hence the + 1. In a row from 0 to 299, a box 38
    // wide with start 8 begins at 254 and ends at 291, leaving 8 pixels free.
    if (direction == Qt::RightToLeft)
        return QRect(row.right() + 1 - start - width, top, width, height);
    return QRect(row.left() + start, top, width, height);
}

} // namespace

QSize PartyRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height does not depend on the row's content; the uniform item sizes of the panel's list
    // rely on that.
    return QSize(option.rect.width(), rowHeight);
}

void PartyRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect row = option.rect;
    const Qt::LayoutDirection direction = option.direction;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, QColor(0xe3, 0xf2, 0xfd));

    const QRect avatar =
        fromStart(row, margin, avatarSize, row.top() + (row.height() - avatarSize) / 2, avatarSize, direction);
    painter->drawPixmap(avatar, icons::badge(icons::Glyph::Person, avatarSize, QColor(0x90, 0xa4, 0xae)));

    const QRect arrow = fromStart(row, row.width() - margin - arrowSize, arrowSize,
                                  row.top() + (row.height() - arrowSize) / 2, arrowSize, direction);
    QPixmap forward = icons::pixmap(icons::Glyph::Forward, arrowSize, QColor(0x78, 0x90, 0x9c));
    // Mirrored, so that the arrow points to the row's end in a right-to-left row as well.
    if (direction == Qt::RightToLeft)
        forward = forward.transformed(QTransform().scale(-1, 1));
    painter->drawPixmap(arrow, forward);

    const int textStart = margin + avatarSize + margin;
    // A row 300 wide leaves 212 pixels from 54 on, which ends 8 before the arrow at 274. A very
    // narrow row gives 0, not a negative width.
    const int textWidth = qMax(0, row.width() - textStart - 2 * margin - arrowSize);
    const Qt::Alignment align = Qt::AlignVCenter | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    const QString phone = index.data(PartyRowsModel::PhoneRole).toString();
    const int lineHeight = row.height() / 2 - 4;

    QFont nameFont = option.font;
    nameFont.setBold(true);
    nameFont.setPixelSize(15);
    painter->setFont(nameFont);
    painter->setPen(QColor(0x21, 0x21, 0x21));
    // Without a phone the name has the full height and is centred in it; otherwise it takes the
    // upper half.
    const QRect nameBox = phone.isEmpty()
                              ? fromStart(row, textStart, textWidth, row.top(), row.height(), direction)
                              : fromStart(row, textStart, textWidth, row.top() + 4, lineHeight, direction);
    const QString name = index.data(Qt::DisplayRole).toString();
    // Shortened first and isolated afterwards, so that the cut cannot remove the direction marks.
    painter->drawText(nameBox, align,
                      bidi::isolate(painter->fontMetrics().elidedText(name, Qt::ElideRight, textWidth)));

    if (!phone.isEmpty()) {
        QFont phoneFont = option.font;
        phoneFont.setPixelSize(12);
        painter->setFont(phoneFont);
        painter->setPen(QColor(0x60, 0x7d, 0x8b));
        // The caption, then the number in its own box laid out left to
        // right, so that its groups keep their order in an Arabic row.
        const QString caption = S::Phonenumber() + QLatin1Char(' ');
        // A caption wider than the text space takes all of it, and the number's box is then 0
        // wide.
        const int captionWidth = qMin(textWidth, painter->fontMetrics().horizontalAdvance(caption));
        const int top = row.top() + row.height() / 2;
        painter->drawText(fromStart(row, textStart, captionWidth, top, lineHeight, direction), align, caption);
        const int numberWidth = textWidth - captionWidth;
        const QString number = painter->fontMetrics().elidedText(phone, Qt::ElideRight, numberWidth);
        painter->setLayoutDirection(Qt::LeftToRight);
        painter->drawText(fromStart(row, textStart + captionWidth, numberWidth, top, lineHeight, direction),
                          Qt::AlignVCenter | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                          bidi::ltr(number));
    }

    painter->setPen(QPen(QColor(0xe0, 0xe0, 0xe0), 1));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    // Also undoes the layout direction, font and pen set above, as the view goes on using this
    // painter for other rows.
    painter->restore();
}
