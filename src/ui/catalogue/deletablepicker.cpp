/*
 * A combo box that offers a delete icon inside its open list. The picker decides by name which
 * entries can be deleted; the delegate draws the icon and tests clicks against the same rectangle.
 * A click on it queues requestDelete, which closes the list and emits deleteRequested. The picker
 * removes no entry itself: whoever handles the signal deletes and then calls setEntries with the
 * new names.
 */
#include "ui/catalogue/deletablepicker.h"

#include "ui/widgets/icons.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

constexpr int iconSize = 18;

// Draws each entry in bold, cut with an ellipsis, and its delete icon at the
// end edge; a press on the icon becomes a delete request.
class EntryDelegate : public QStyledItemDelegate {
public:
    explicit EntryDelegate(DeletablePicker* picker)
        : QStyledItemDelegate(picker)
        , m_picker(picker)
    {
    }

    // Painting and click testing share this rectangle, so both must pass the untouched option, not
    // the narrowed copy. In a left-to-right cell 200 wide and 30 high at 0,0 the icon starts at x
    // 175, y 5; right-to-left it starts at x 6.
    static QRect iconRect(const QStyleOptionViewItem& option)
    {
        const QRect r = option.rect;
        const int x = option.direction == Qt::RightToLeft ? r.left() + 6 : r.right() - 6 - iconSize;
        return QRect(x, r.center().y() - iconSize / 2, iconSize, iconSize);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.font.setBold(true);
        opt.textElideMode = Qt::ElideRight;
        const bool withIcon = m_picker->deletable(index.data().toString());
        // Takes 30 pixels off the end edge, the icon plus 6 on either side, so a long name is cut
        // before it reaches the icon.
        if (withIcon) {
            if (opt.direction == Qt::RightToLeft)
                opt.rect.setLeft(opt.rect.left() + iconSize + 12);
            else
                opt.rect.setRight(opt.rect.right() - iconSize - 12);
        }
        QStyledItemDelegate::paint(painter, opt, index);
        if (withIcon)
            painter->drawPixmap(iconRect(option), icons::pixmap(icons::Glyph::DeleteForever, iconSize, Qt::red));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        return {base.width() + iconSize + 12, qMax(base.height(), iconSize + 12)};
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_picker->deletable(index.data().toString())) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (iconRect(option).contains(mouse->position().toPoint())) {
                // After the press is handled: the request may open a dialog.
                const int row = index.row();
                // The row number is carried instead of the index, which may not be kept past this
                // event. With the picker as context, Qt drops the call if the picker is destroyed
                // first.
                QMetaObject::invokeMethod(
                    m_picker, [picker = m_picker, row] { picker->requestDelete(row); }, Qt::QueuedConnection);
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    DeletablePicker* m_picker;
};

} // namespace

DeletablePicker::DeletablePicker(QWidget* parent)
    : QComboBox(parent)
{
    // setItemDelegate does not take ownership; the delegate is freed because the picker is its
    // parent.
    setItemDelegate(new EntryDelegate(this));
    // At most 300 points high when open.
    setMaxVisibleItems(9);
    // The width follows a length of 8 characters rather than the longest name, so a long category
    // does not stretch the form.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

void DeletablePicker::setEntries(const QStringList& names, const QString& chosen)
{
    // Silent refill: a fallback to the first entry is shown but not signalled. An empty list ends
    // with no choice, -1.
    const QSignalBlocker quiet(this);
    clear();
    addItems(names);
    const int at = int(names.indexOf(chosen));
    setCurrentIndex(at >= 0 ? at : (names.isEmpty() ? -1 : 0));
}

void DeletablePicker::requestDelete(int index)
{
    // The name is copied first, so a receiver may refill the list while handling the signal.
    const QString name = itemText(index);
    hidePopup();
    Q_EMIT deleteRequested(name);
}

void DeletablePicker::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the frame and the text is drawn here. AlignAbsolute stops Qt from turning
    // right into left in a right-to-left layout; the 8 pixels are the 4 trimmed at each side.
    painter.drawText(text.adjusted(4, 0, -4, 0), Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width() - 8));
}
