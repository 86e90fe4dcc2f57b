#pragma once

#include "domain/clients/clientdebts.h"

#include <QAbstractTableModel>

// The rows of the client debts list: number, name, what remains on the
// credit invoices as money text in red, and the cell of the reminder's
// message button.
class ClientDebtsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Name, Owed, Message, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<clients::DebtorRow> rows);
    const clients::DebtorRow* rowAt(int row) const;
    void retranslate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<clients::DebtorRow> m_rows;
};
