#pragma once

#include "data/row.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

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

// The party tables of stored rows (the list, the opening balances): the
// number and the name in the first two columns, read by their row keys, the
// name leading and the other cells centred, and the headings in the current
// language, asked each time the view draws them. The rest is the side's
// `cell`.
class PartyRecordModel : public PartyTableModel<Row> {
public:
    // The row keys of the number, the name and the third column's value.
    struct Keys {
        QString number;
        QString name;
        QString detail;
    };
    using Headings = std::function<QStringList()>;

    // The number and the name of the party shown at `row`; 0 and empty
    // past the rows.
    qint64 partyAt(int row) const;
    QString nameAt(int row) const;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    PartyRecordModel(int columns, Keys keys, Headings headings, QObject* parent);

    // What `row` shows in `column` in `role`, but for the alignment and the
    // number's and name's texts.
    virtual QVariant cell(const Row& row, int column, int role) const = 0;

    const Keys m_keys;

private:
    const Headings m_headings;
};
