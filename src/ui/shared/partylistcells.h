#pragma once

#include <QStyledItemDelegate>

// The cells of the party lists that differ from plain text.
namespace partycells {

// The delete cell: a red bin in the middle of the cell.
class DeleteCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A phone number or an amount: read left to right in an Arabic screen too.
class LeftToRightCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace partycells
