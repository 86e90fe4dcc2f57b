/*
 * Feeds a table view with expenses or cash box movements, one page at a time. load() chooses the
 * list and search and reads the first page; the view then calls canFetchMore() and fetchMore() for
 * the following ones. Both go through readPage(), which also keeps m_more, the flag that tells
 * whether another page is worth asking for. Cell texts are made from the stored rows on demand,
 * and m_list decides which columns of a row are read.
 */
#include "ui/cashbox/cashlistmodel.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/cashbox/cancellation.h"
#include "domain/cashbox/journal.h"

#include <QColor>
#include <QDebug>

// Only a reference to the database is kept, so it must outlive the model. The model is empty until
// load() is called.
CashListModel::CashListModel(SqlDb& db, QObject* parent)
    : QAbstractTableModel(parent)
    , m_db(db)
{
}

bool CashListModel::load(List list, const QString& search)
{
    // A full reset is needed because the list may change with the rows, and headers and cells both
    // depend on it. The list and search are set before readPage(), which uses them.
    beginResetModel();
    m_list = list;
    m_search = search;
    std::optional<Rows> first = readPage(0);
    m_rows = first.value_or(Rows());
    endResetModel();
    return first.has_value();
}

// A failed read clears m_more, so the view stops asking until load() succeeds again.
std::optional<Rows> CashListModel::readPage(qint64 afterId)
{
    const cashbox::PageRequest page{m_search, afterId, pageSize};
    Result<Rows> rows = m_list == List::Expenses ? cashbox::fahsmasrof(m_db, page) : cashbox::fahstrack(m_db, page);
    if (!rows) {
        qWarning().noquote() << "movement list:" << rows.failure().detail;
        m_more = false;
        return std::nullopt;
    }
    // A full page means there may be more. With 250 rows the pages hold 100, 100 and 50, and the
    // last one ends the reading; with exactly 200 a third, empty page does.
    m_more = rows.value().size() == pageSize;
    return std::move(rows).value();
}

// The column follows the current list, so the row must come from that same list.
qint64 CashListModel::numberOf(const Row& row) const
{
    return row.integer(m_list == List::Expenses ? QStringLiteral("mas_id") : QStringLiteral("rapp_id"));
}

QString CashListModel::kindText(List list, const Row& row)
{
    if (list == List::Expenses)
        return row.isNull(QStringLiteral("foracc")) ? S::clientPriceUnset() : row.text(QStringLiteral("foracc"));
    return row.integer(QStringLiteral("type")) == cashbox::typeIn ? S::cashbox_addedToCashbox()
                                                                   : S::cashbox_takenFromCashbox();
}

QString CashListModel::statementOf(List list, const Row& row)
{
    return row.text(list == List::Expenses ? QStringLiteral("byn") : QStringLiteral("couse"));
}

QString CashListModel::amountText(const Row& row)
{
    return money::moneyText(pos::decimalplaces, money::safeDouble(row.value(QStringLiteral("amount")), 0)) + QLatin1Char(' ');
}

int CashListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CashListModel::columnCount(const QModelIndex& parent) const
{
    // ColumnCount is last in the enum and so equals the number of columns; a new column goes
    // before it.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CashListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Number:
            return QStringLiteral("#%1").arg(numberOf(row));
        case Kind:
            return kindText(m_list, row);
        case Date:
            return row.text(QStringLiteral("date"));
        case Statement:
            return statementOf(m_list, row);
        case Amount:
            return amountText(row);
        // The Operations column has no text here.
        default:
            return {};
        }
    }
    // Only movements are coloured: green for money in, red for money out, grey for any other type.
    if (role == Qt::ForegroundRole && index.column() == Kind && m_list == List::Movements) {
        const qint64 type = row.integer(QStringLiteral("type"));
        return type == cashbox::typeIn    ? QColor(0x2e, 0x7d, 0x32)
               : type == cashbox::typeOut ? QColor(0xc6, 0x28, 0x28)
                                          : QColor(0x75, 0x75, 0x75);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant CashListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return S::cashbox_entryNumberHeader();
    case Kind:
        return m_list == List::Expenses ? S::fooracc() : S::cashbox_movementKind();
    case Date:
        return S::Date();
    case Statement:
        return S::Bayn();
    case Amount:
        return S::Amount();
    case Operations:
        return S::cashbox_operations();
    default:
        return {};
    }
}

bool CashListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more;
}

void CashListModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_more || m_rows.isEmpty())
        return;
    // The number of the last row held marks where the next page starts. The page is read before
    // rows are announced, since their count must be known; a failed or empty read leaves the table
    // untouched.
    const std::optional<Rows> next = readPage(numberOf(m_rows.last()));
    if (!next || next->isEmpty())
        return;
    // The last index is inclusive: 100 rows held and 40 new ones give 100 to 139.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + next->size()) - 1);
    m_rows += *next;
    endInsertRows();
}
