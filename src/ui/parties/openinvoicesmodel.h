#pragma once

#include "data/row.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QVariant>

// The rows of a settle screen: one party's open credit invoices with their
// number, time (Western digits), date as stored, total, paid amount in green
// and rest in red, and the cell of the invoice menu. Each side says the
// column of the invoice number and its colours.
class OpenInvoicesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Time, Date, Total, Paid, Rest, Menu, ColumnCount };

    struct Side {
        QString idColumn;       // `fact_id`, `factb_id`
        QColor totalColour;     // the total's amber
        QVariant textColour;    // the brush of the other cells, none for the view's own
    };

    explicit OpenInvoicesModel(Side side, QObject* parent = nullptr);

    void setRows(Rows rows);
    const Rows& rows() const { return m_rows; }
    // The invoice row of a table row; an empty row when there is none.
    Row invoiceAt(int row) const;
    // Its number, 0 when there is none.
    qint64 invoiceId(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Side m_side;
    Rows m_rows;
};
