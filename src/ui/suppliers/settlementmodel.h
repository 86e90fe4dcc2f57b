#pragma once

#include "data/row.h"

#include <QAbstractTableModel>

// The rows of the settlement screen: one supplier's open credit purchase
// invoices with their number, time, date, total (amber), paid (green) and
// rest (red), and the cell of the row's menu.
class SettlementModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Time, Date, Total, Paid, Rest, Menu, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // `factb` rows with `factb_id`, `time`, `date`, `total`, `paye`, `rest`.
    void setRows(Rows rows);
    Row invoiceRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Rows m_rows;
};
