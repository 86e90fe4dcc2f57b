/*
 * Paints one basket cell by its column: a centred check box, a filled button with the model's
 * text, or the standard drawing for the rest. It only draws; taps are handled by the screen that
 * owns the view.
 */
#include "ui/stock/basketrowdelegate.h"

#include "ui/stock/baskettablemodel.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

void BasketRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    if (column == BasketTableModel::Check) {
        // The tick in the middle of its cell, under the header's box.
        QStyleOptionViewItem box(option);
        // Fills in the check state from the model's CheckStateRole, which decides how the box is
        // drawn below.
        initStyleOption(&box, index);
        QStyle* style = box.widget ? box.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &box, painter, box.widget);
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, box.widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, box.widget);
        box.rect = QRect(option.rect.center().x() - w / 2, option.rect.center().y() - h / 2, w, h);
        // Both flags are cleared first, so that just one of them is set.
        box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off))
            | (box.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, box.widget);
        return;
    }
    if (column != BasketTableModel::Restore && column != BasketTableModel::Delete) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QColor fill = column == BasketTableModel::Restore ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28);
    // The view uses the same painter for the cells that follow, so the pen, font and hint are put
    // back.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A cell 110 wide and 46 high gives a button of 94 by 32.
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
