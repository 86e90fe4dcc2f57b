#pragma once

#include <QAbstractTableModel>
#include <QList>

// What the models of the party tables (the list, the debts, the opening
// balances) share: their rows, replaced as a whole when the table is read
// again, a fixed number of columns, and headings that the view asks again
// after a change of language.
template <typename Line>
class PartyTableModel : public QAbstractTableModel {
public:
    void setRows(QList<Line> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<Line>& rows() const { return m_rows; }
    // Tells the view that the headings changed language.
    void retranslate() { Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }

protected:
    PartyTableModel(int columns, QObject* parent)
        : QAbstractTableModel(parent)
        , m_columns(columns)
    {
    }

    // The line shown at `row`, none past the rows.
    const Line* lineAt(int row) const { return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr; }

private:
    QList<Line> m_rows;
    int m_columns;
};
