#pragma once

#include <QStyledItemDelegate>

// Draws a row of the deleted-products basket: the texts as they are, and
// the two cells of its actions as buttons, green to bring the product back
// and red to remove it for good.
class BasketRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
