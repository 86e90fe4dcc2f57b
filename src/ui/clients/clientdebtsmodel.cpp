#include "ui/clients/clientdebtsmodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

void ClientDebtsModel::setRows(QList<clients::DebtorRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const clients::DebtorRow* ClientDebtsModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

void ClientDebtsModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int ClientDebtsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClientDebtsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClientDebtsModel::data(const QModelIndex& index, int role) const
{
    const clients::DebtorRow* r = rowAt(index.row());
    if (!index.isValid() || !r)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r->id;
        case Name:
            return r->name;
        case Owed:
            return formatdrhm::textformat(pos::decimalplaces, r->tot);
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Name ? QVariant(Qt::AlignVCenter | Qt::AlignLeading) : QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() == Owed)
            return QBrush(QColor(0xC6, 0x28, 0x28));
        return {};
    case Qt::ToolTipRole:
        return r->name;
    }
    return {};
}

QVariant ClientDebtsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return S::custnum();
    case Name:
        return S::clientnm();
    case Owed:
        return S::Thebalance();
    }
    return QString();
}
