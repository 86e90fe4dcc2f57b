/*
 * Shows one signed balance per supplier as two unsigned columns, Credit and Debit. Rows arrive
 * whole through setRows(), and data() derives both cells from the sign of `rasrec` at each
 * request, so nothing split is stored. Header texts are looked up when asked for, and
 * retranslate() makes the views ask again.
 */
#include "ui/suppliers/supplierbalancemodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QBrush>
#include <QColor>

void SupplierBalanceModel::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

Row SupplierBalanceModel::supplierRow(int row) const
{
    // An index outside the list gives an empty Row, so callers can pass -1 for no selection.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : Row();
}

void SupplierBalanceModel::retranslate()
{
    // Column indexes are inclusive: with four columns this announces 0 to 3.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int SupplierBalanceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SupplierBalanceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SupplierBalanceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    // A balance that cannot be read as a number counts as 0.
    const double rasrec = money::safeDouble(r.value(QStringLiteral("rasrec")), 0);
    const int places = pos::decimalplaces;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.integer(QStringLiteral("resc_num"));
        case Name:
            return r.text(QStringLiteral("resc_name"));
        case Credit:
            // Zero belongs to this side. With two decimals, a balance of -12.5 puts 0 here and
            // 12.5 under Debit, while 12.5 does the reverse.
            return formatdrhm::textformat(places, rasrec >= 0 ? doubleronded::doubleronded(places, rasrec) : 0.0);
        case Debit:
            return formatdrhm::textformat(places, rasrec < 0 ? doubleronded::doubleronded(places, -rasrec) : 0.0);
        }
        return {};
    case Qt::TextAlignmentRole:
        // AlignLeading follows the reading direction, so names start at the right in an Arabic
        // layout.
        return index.column() == Name ? QVariant(Qt::AlignVCenter | Qt::AlignLeading) : QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() == Credit)
            return QBrush(QColor(0x2e, 0x7d, 0x32));
        if (index.column() == Debit)
            return QBrush(QColor(0xc6, 0x28, 0x28));
        return {};
    case Qt::ToolTipRole:
        return index.column() == Name ? QVariant(r.text(QStringLiteral("resc_name"))) : QVariant();
    }
    return {};
}

QVariant SupplierBalanceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return S::Supnum();
    case Name:
        return S::Supnm();
    case Credit:
        return S::lho();
    case Debit:
        return S::alih();
    }
    return QString();
}
