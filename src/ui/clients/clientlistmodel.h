#pragma once

#include "data/row.h"

#include <QAbstractTableModel>

// The rows of the client list: number, name, phone and the delete cell.
// Only the rows in view are drawn, so a list of thousands of clients stays
// quick to fill.
class ClientListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Phone, Delete, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(Rows rows);
    qint64 clientAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Rows m_rows;
};
