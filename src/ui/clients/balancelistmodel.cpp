/*
 * Turns the client rows handed to setRows() into the cells of a four-column table. data() works
 * out each cell from its row when the view asks, so nothing is cached beside the rows themselves.
 * The sign of `rasif` alone decides which balance cell is filled, while the colour belongs to the
 * column and not to the value.
 */
#include "ui/clients/balancelistmodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/clients/dialogparts.h"

#include <QBrush>

void BalanceListModel::setRows(Rows rows)
{
    // The reset makes attached views drop their selection and indexes, which could otherwise point
    // past the end of the new rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

Row BalanceListModel::clientRow(int row) const
{
    // A row out of range, such as -1, gives an empty row instead of failing.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : Row();
}

int BalanceListModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children: a flat table reports none under a cell.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BalanceListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BalanceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    const double rasif = money::safeDouble(r.value(QStringLiteral("rasif")), 0);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.integer(QStringLiteral("amil_num"));
        case Name:
            return r.text(QStringLiteral("amil_name"));
        case Credit:
            // A `rasif` of -250 gives 0 here and 250 in Debit; exactly 0 gives 0 in both.
            return formatdrhm::textformat(pos::decimalplaces, rasif >= 0 ? rasif : 0);
        case Debit:
            return formatdrhm::textformat(pos::decimalplaces, rasif < 0 ? -rasif : 0);
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() == Credit)
            return QBrush(dialogparts::green);
        if (index.column() == Debit)
            return QBrush(dialogparts::red);
        return {};
    case Qt::ToolTipRole:
        return index.column() == Name ? QVariant(r.text(QStringLiteral("amil_name"))) : QVariant();
    }
    return {};
}

QVariant BalanceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return S::custnum();
    case Name:
        return S::clientnm();
    case Credit:
        return S::lho();
    case Debit:
        return S::alih();
    }
    return QString();
}
