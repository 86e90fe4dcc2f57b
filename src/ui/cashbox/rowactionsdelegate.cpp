/*
 * Draws the details and delete icons of an operations cell and turns clicks and hovers on them
 * into signals and tooltips. The icons are painted, not widgets: buttonRect computes their places
 * from the cell rectangle, paint draws there, and buttonAt tests a point against the same
 * rectangles for editorEvent and helpEvent. Drawing and clicking stay aligned as long as both go
 * through buttonRect.
 */
#include "ui/cashbox/rowactionsdelegate.h"

#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int iconSize = 24;
constexpr int gap = 16;

QString tooltipOf(RowActionsDelegate::Button button)
{
    return button == RowActionsDelegate::Button::Details ? S::cashbox_showDetails() : S::cashbox_deleteVoucher();
}

} // namespace

RowActionsDelegate::RowActionsDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// Centres the pair of icons, with the gap between them, on the cell. A 100 x 40 cell at 0,0 has
// its centre at 49,19, so the first icon starts at 17,7 and the second at 57,7.
QRect RowActionsDelegate::buttonRect(const QStyleOptionViewItem& option, Button button)
{
    const QRect cell = option.rect;
    const int left = cell.center().x() - iconSize - gap / 2;
    const int top = cell.center().y() - iconSize / 2;
    const QRect first(left, top, iconSize, iconSize);
    const QRect second(left + iconSize + gap, top, iconSize, iconSize);
    // Details comes first in the reading direction.
    const bool rtl = option.direction == Qt::RightToLeft;
    if (button == Button::Details)
        return rtl ? second : first;
    return rtl ? first : second;
}

RowActionsDelegate::Button RowActionsDelegate::buttonAt(const QStyleOptionViewItem& option, const QPoint& point)
{
    for (Button b : {Button::Details, Button::Delete}) {
        // The hit area is 4 pixels larger than the icon on each side. With a gap of 16, 8 pixels
        // stay free between the two areas, so a point matches one button at most.
        if (buttonRect(option, b).adjusted(-4, -4, 4, 4).contains(point))
            return b;
    }
    return Button::None;
}

void RowActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class paints the cell first; in the other order its background could cover the
    // icons.
    QStyledItemDelegate::paint(painter, option, index);
    painter->drawPixmap(buttonRect(option, Button::Details),
                        icons::pixmap(icons::Glyph::Info, iconSize, QColor(0x15, 0x65, 0xc0)));
    painter->drawPixmap(buttonRect(option, Button::Delete),
                        icons::pixmap(icons::Glyph::DeleteForever, iconSize, QColor(0xc6, 0x28, 0x28)));
}

bool RowActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    // Reacts to the release, so one click gives one signal.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            switch (buttonAt(option, mouse->position().toPoint())) {
            case Button::Details:
                Q_EMIT detailsRequested(index.row());
                return true;
            case Button::Delete:
                Q_EMIT deleteRequested(index.row());
                return true;
            case Button::None:
                break;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool RowActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    const Button b = buttonAt(option, event->pos());
    if (event->type() == QEvent::ToolTip && b != Button::None) {
        QToolTip::showText(event->globalPos(), tooltipOf(b), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
