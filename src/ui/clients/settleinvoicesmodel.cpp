/*
 * Presents the invoice rows as a flat, read-only table. setRows replaces the rows as a whole, and
 * data reads the cells from them on demand. amountColumn decides which columns are money: its
 * answer picks the database field to read and also whether the cell is coloured.
 */
#include "ui/clients/settleinvoicesmodel.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"

#include <QBrush>
#include <QColor>

namespace {

// Gives the row field behind a money column, or null for the other columns; data uses that null as
// its test for "not an amount".
const char* amountColumn(int column)
{
    switch (column) {
    case SettleInvoicesModel::Total:
        return "total";
    case SettleInvoicesModel::Paid:
        return "paye";
    case SettleInvoicesModel::Rest:
        return "rest";
    }
    return nullptr;
}

// Rest has no case of its own and takes the default red. data asks for a tint only after
// amountColumn has given a field, so the default doesn't reach the other columns.
QColor tint(int column)
{
    switch (column) {
    case SettleInvoicesModel::Total:
        return QColor(0xE6, 0x51, 0x00);
    case SettleInvoicesModel::Paid:
        return QColor(0x2E, 0x7D, 0x32);
    default:
        return QColor(0xC6, 0x28, 0x28);
    }
}

} // namespace

void SettleInvoicesModel::setRows(Rows rows)
{
    // The rows change between the two reset calls, so that attached views drop their old indexes
    // and ask for the new row count.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

Row SettleInvoicesModel::invoiceAt(int row) const
{
    // A row number outside the table, such as -1 for no selection, gives an empty Row instead of
    // an invalid access.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : Row();
}

int SettleInvoicesModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent counts zero; the same holds for the columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SettleInvoicesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SettleInvoicesModel::data(const QModelIndex& index, int role) const
{
    // The row is tested against the current rows before it is used to reach into them.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    const char* amount = amountColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Number:
            return r.integer(QStringLiteral("fact_id"));
        case Time:
            return pos::arabicToEnglishNumbers(r.text(QStringLiteral("time")));
        case Date:
            return r.text(QStringLiteral("date"));
        case More:
            return {};
        }
        // Number, Time, Date and More have returned by now, so a money column is left and `amount`
        // names its field. The 0 is the fallback for a value that can't be read as a number.
        return formatdrhm::textformat(pos::decimalplaces,
                                      money::safeDouble(r.value(QString::fromLatin1(amount)), 0));
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // An empty variant leaves the cell in the view's own colour.
        return amount ? QVariant(QBrush(tint(index.column()))) : QVariant();
    }
    return {};
}

QVariant SettleInvoicesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and the other roles keep the base class's answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return QStringLiteral("رقم الفاتورة");
    case Time:
        return QStringLiteral("الوقت");
    case Date:
        return QStringLiteral("التاريخ");
    case Total:
        return QStringLiteral("الإجمالي");
    case Paid:
        return QStringLiteral("المدفوع");
    case Rest:
        return QStringLiteral("الباقي");
    }
    // Reached for the More column, which has no caption.
    return QString();
}
