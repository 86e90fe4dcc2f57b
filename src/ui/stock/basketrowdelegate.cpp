#include "ui/stock/basketrowdelegate.h"

#include "ui/stock/baskettablemodel.h"

#include <QPainter>
#include <QPainterPath>

void BasketRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    if (column != BasketTableModel::Restore && column != BasketTableModel::Delete) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QColor fill = column == BasketTableModel::Restore ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF button = QRectF(option.rect).adjusted(8, 7, -8, -7);
    QPainterPath path;
    path.addRoundedRect(button, 6, 6);
    painter->fillPath(path, fill);
    painter->setPen(Qt::white);
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->drawText(button, Qt::AlignCenter, index.data().toString());
    painter->restore();
}
