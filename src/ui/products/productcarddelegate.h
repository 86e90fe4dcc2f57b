#pragma once

#include "data/row.h"

#include <QStyledItemDelegate>

#include <functional>

// A product card of the floating panel's grid: a bordered box 120 wide and
// 150 high with, evenly spaced, the product's picture (80 x 80, while
// pictures are shown), its name (bold, two lines at most) and its price
// (red bold on a light blue box), in the middle of its cell.
class ProductCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using PriceText = std::function<QString(const Row&)>;

    ProductCardDelegate(PriceText priceText, bool showImages, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The card's box inside a cell.
    static QRect cardRect(const QRect& cell);

private:
    PriceText m_priceText;
    bool m_showImages;
};
