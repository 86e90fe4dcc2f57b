#pragma once

#include <QStyledItemDelegate>

class ProductTableModel;

// Draws a row of the product list: the name with every occurrence of the
// search text highlighted, and the five action icons (the star yellow for
// a favourite, the block icon red for a frozen product).
class ProductListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ProductListDelegate(const ProductTableModel* model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintName(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    const ProductTableModel* m_model;
};
