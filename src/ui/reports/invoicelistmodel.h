#pragma once

#include "domain/reports/invoicelists.h"

#include <QAbstractTableModel>

// The rows of an invoice list: number, date, time, party and total, the
// dates and times with Western digits, the total as money text in red.
class InvoiceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Date, Time, Party, Total, ColumnCount };

    InvoiceListModel(reportdata::InvoiceSide side, QObject* parent = nullptr);

    void setRows(QList<reportdata::ListedInvoice> rows);
    const QList<reportdata::ListedInvoice>& rows() const { return m_rows; }
    const reportdata::ListedInvoice* invoiceAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    reportdata::InvoiceSide m_side;
    QList<reportdata::ListedInvoice> m_rows;
};
