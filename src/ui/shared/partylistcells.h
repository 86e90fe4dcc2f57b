#pragma once

#include <QStyledItemDelegate>

class QTableView;

// The views and cells of the party lists.
namespace partycells {

// A list of whole rows: one row selected at a time, no editing, no grid,
// alternating rows of `rowHeight`, fixed columns the screen sizes, no
// horizontal scrolling, long texts cut with an ellipsis.
void setUpList(QTableView* view, int rowHeight);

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
