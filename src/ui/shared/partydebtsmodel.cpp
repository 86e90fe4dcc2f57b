/*
 * Serves a flat, read-only table of debts from a list that is replaced as a whole inside a model
 * reset. Columns from 3 up to the count given to the constructor belong to the screen: they get no
 * text, but are still centred and carry the name as tooltip.
 */
#include "ui/shared/partydebtsmodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

PartyDebtsModel::PartyDebtsModel(Heading number, Heading name, int columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_number(number)
    , m_name(name)
    , m_columns(columns)
{
}

void PartyDebtsModel::setRows(QList<parties::DebtRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const parties::DebtRow* PartyDebtsModel::rowAt(int row) const
{
    // Points into m_rows, so the pointer is good only until the next setRows(); a row outside the
    // list gives null.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

void PartyDebtsModel::retranslate()
{
    // With five columns this announces sections 0 to 4; the view then asks headerData() for the
    // texts again.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

int PartyDebtsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PartyDebtsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant PartyDebtsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const parties::DebtRow& r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.id;
        case Name:
            return r.name;
        case Owed:
            return formatdrhm::textformat(pos::decimalplaces, r.tot);
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Name ? QVariant(Qt::AlignVCenter | Qt::AlignLeading) : QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() == Owed)
            return QBrush(QColor(0xC6, 0x28, 0x28));
        return {};
    case Qt::ToolTipRole:
        return r.name;
    }
    return {};
}

QVariant PartyDebtsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        // Called without a check, so the constructor needs two real functions.
        return m_number();
    case Name:
        return m_name();
    case Owed:
        return S::Thebalance();
    }
    return QString();
}
