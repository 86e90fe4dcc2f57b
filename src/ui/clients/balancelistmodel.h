#pragma once

#include "data/row.h"

#include <QAbstractTableModel>

// The rows of the opening-balance list: number, name, and the balance in
// the "له" cell (green: what the shop owes the client, 0 when the client
// owes) or the "عليه" cell (red: what the client owes). Only the rows in
// view are drawn.
class BalanceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Credit, Debit, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(Rows rows);
    const Rows& rows() const { return m_rows; }
    // The client row shown at `row` (`amil_num`, `amil_name`, `rasif`).
    Row clientRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Rows m_rows;
};
