/*
 * Presents a supplier's invoices as a table of number, time, date, total, paid and rest. setRows()
 * replaces the whole row set, and data() formats a cell from its row at each request, so a change
 * in the shop's decimals shows at the next repaint. The view learns of new rows through the model
 * reset alone.
 */
#include "ui/suppliers/settlementmodel.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"

#include <QBrush>
#include <QColor>

void SettlementModel::setRows(Rows rows)
{
    // The swap must sit between begin and end, or views would keep indexes and a row count from
    // the old set.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A row outside the list, such as -1 for no selection, gives an empty Row instead of failing.
Row SettlementModel::invoiceRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : Row();
}

int SettlementModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SettlementModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SettlementModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    // A value that cannot be read as a number counts as 0, so the cell still shows a formatted
    // amount.
    const auto amount = [&](const char* column) {
        return formatdrhm::textformat(pos::decimalplaces, money::safeDouble(r.value(QString::fromLatin1(column)), 0));
    };
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number: return r.integer(QStringLiteral("factb_id"));
        case Time: return pos::arabicToEnglishNumbers(r.text(QStringLiteral("time")));
        case Date: return r.text(QStringLiteral("date"));
        case Total: return amount("total");
        case Paid: return amount("paye");
        case Rest: return amount("rest");
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        switch (index.column()) {
        case Total: return QBrush(QColor(0xef, 0x8f, 0x00));
        case Paid: return QBrush(QColor(0x2e, 0x7d, 0x32));
        case Rest: return QBrush(QColor(0xc6, 0x28, 0x28));
        }
        return QBrush(QColor(0x21, 0x21, 0x21));
    }
    return {};
}

QVariant SettlementModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number: return QStringLiteral("رقم الفاتورة");
    case Time: return QStringLiteral("الوقت");
    case Date: return QStringLiteral("التاريخ");
    case Total: return QStringLiteral("الإجمالي");
    case Paid: return QStringLiteral("المدفوع");
    case Rest: return QStringLiteral("الباقي");
    }
    return QString();
}
