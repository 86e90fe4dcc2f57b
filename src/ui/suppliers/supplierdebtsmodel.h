#pragma once

#include "domain/suppliers/supplierdebts.h"

#include <QAbstractTableModel>

// The rows of the supplier debts list: number, name and what is still owed
// on credit purchase invoices, as money text in red.
class SupplierDebtsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Owed, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<suppliers::DebtRow> rows);
    const suppliers::DebtRow* rowAt(int row) const;
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<suppliers::DebtRow> m_rows;
};
