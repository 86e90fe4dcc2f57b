#pragma once

#include "data/row.h"

#include <QAbstractTableModel>

// The rows of the supplier opening balances: number, name, and the balance
// split over the "له" cell (green: what the shop owes the supplier) and the
// "عليه" cell (red: what the supplier owes the shop), each cut toward zero
// to the shop's decimals, the other cell 0. Only the rows in view are drawn.
class SupplierBalanceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Credit, Debit, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // `resc` rows with `resc_num`, `resc_name` and `rasrec`.
    void setRows(Rows rows);
    const Rows& rows() const { return m_rows; }
    Row supplierRow(int row) const;
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Rows m_rows;
};
