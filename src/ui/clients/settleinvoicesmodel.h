#pragma once

#include "data/row.h"

#include <QAbstractTableModel>

// The rows of the settle screen: a client's open credit invoices with their
// number, time (Western digits), date as stored, total in amber, paid
// amount in green and rest in red, and the cell of the invoice menu.
class SettleInvoicesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Time, Date, Total, Paid, Rest, More, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(Rows rows);
    const Rows& rows() const { return m_rows; }
    // The `fact` row of a table row; an empty row when there is none.
    Row invoiceAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Rows m_rows;
};
