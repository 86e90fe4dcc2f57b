#include "ui/suppliers/supplierdebtsmodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

void SupplierDebtsModel::setRows(QList<suppliers::DebtRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const suppliers::DebtRow* SupplierDebtsModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

void SupplierDebtsModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int SupplierDebtsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SupplierDebtsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SupplierDebtsModel::data(const QModelIndex& index, int role) const
{
    const suppliers::DebtRow* r = rowAt(index.row());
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

QVariant SupplierDebtsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return S::Supnum();
    case Name:
        return S::Supnm();
    case Owed:
        return S::Thebalance();
    }
    return QString();
}
