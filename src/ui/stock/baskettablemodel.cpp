/*
 * Holds the basket rows found so far and hands them to the view as texts and check states.
 * restart() and addSearch() take a function that reads one page; fetchMore() calls it with the
 * last row id seen, until a short page or a failed read ends the search. append() lets in only
 * products whose id is not in m_listed. Ticks are kept by product id, so they do not depend on row
 * numbers.
 */
#include "ui/stock/baskettablemodel.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "domain/catalogue/productrecord.h"
#include "domain/stock/basket.h"

namespace {

// The name as the basket lists it: one blank after it when the product has
// no unit, else the unit between brackets.
QString listedName(const Row& r)
{
    const QString unit = r.text(QStringLiteral("price_unit"));
    const QString name = r.text(QStringLiteral("product_name"));
    if (unit == catalogue::noUnit)
        return name + QLatin1Char(' ');
    return name + QStringLiteral(" [") + unit + QLatin1Char(']');
}

QString restoreText()
{
    return S::stock_restore();
}

QString deleteText()
{
    return S::stock_deleteRow();
}

} // namespace

BasketTableModel::BasketTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// Sends no dataChanged, so it belongs before the first rows are listed.
void BasketTableModel::setDecimalPlaces(int places)
{
    m_places = places;
}

void BasketTableModel::restart(FetchPage fetch)
{
    beginResetModel();
    m_rows.clear();
    m_listed.clear();
    m_ticked.clear();
    endResetModel();
    // The first page comes after the reset has ended, because append() announces its rows with an
    // insert of its own.
    addSearch(std::move(fetch));
}

void BasketTableModel::addSearch(FetchPage fetch)
{
    m_fetch = std::move(fetch);
    // The new search starts at its beginning; pages the previous search still had are no longer
    // read.
    m_lastRowid = 0;
    m_more = true;
    fetchMore({});
}

void BasketTableModel::append(const Rows& rows)
{
    Rows fresh;
    for (const Row& r : rows) {
        const qint64 id = r.integer(QStringLiteral("product_id"));
        if (m_listed.contains(id))
            continue;
        // Marked inside the loop, so a product that comes twice in one page is dropped too.
        m_listed.insert(id);
        fresh << r;
    }
    if (fresh.isEmpty())
        return;
    // The last row number is inclusive: 50 rows listed and 20 fresh ones give 50 to 69.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + fresh.size() - 1));
    m_rows << fresh;
    endInsertRows();
}

qint64 BasketTableModel::productIdAt(int row) const
{
    return m_rows.value(row).integer(QStringLiteral("product_id"));
}

bool BasketTableModel::isTicked(int row) const
{
    return row >= 0 && row < m_rows.size() && m_ticked.contains(productIdAt(row));
}

void BasketTableModel::setTicked(int row, bool on)
{
    if (row < 0 || row >= m_rows.size())
        return;
    if (on)
        m_ticked.insert(productIdAt(row));
    else
        m_ticked.remove(productIdAt(row));
    Q_EMIT dataChanged(index(row, Check), index(row, Check), {Qt::CheckStateRole});
}

void BasketTableModel::tickAll(bool on)
{
    m_ticked.clear();
    if (on) {
        for (int r = 0; r < m_rows.size(); ++r)
            m_ticked.insert(productIdAt(r));
    }
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, Check), index(int(m_rows.size()) - 1, Check), {Qt::CheckStateRole});
}

int BasketTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BasketTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BasketTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    if (role == Qt::CheckStateRole && index.column() == Check)
        return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == Name || index.column() == Barcode)
            return int(Qt::AlignVCenter | Qt::AlignLeading);
        return int(Qt::AlignCenter);
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == Restore)
            return restoreText();
        if (index.column() == Delete)
            return deleteText();
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name:
        return listedName(r);
    case Barcode:
        return r.value(QStringLiteral("product_brc")).toString();
    case Cost:
        return money::moneyText(m_places, r.real(QStringLiteral("price_cost")));
    case Price:
        return money::moneyText(m_places, r.real(QStringLiteral("product_price")));
    case Restore:
        return restoreText();
    case Delete:
        return deleteText();
    default:
        return {};
    }
}

Qt::ItemFlags BasketTableModel::flags(const QModelIndex& index) const
{
    // A tick is set by a tap anywhere in its cell (the screen's), not by
    // the box alone.
    Q_UNUSED(index);
    return Qt::ItemIsEnabled;
}

QVariant BasketTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name:
        return S::product();
    case Barcode:
        return S::Productbarcode();
    case Cost:
        return S::cost();
    case Price:
        return S::Price();
    // The tick and button columns have no text; the screen lays its own controls over them.
    default:
        return {};
    }
}

bool BasketTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more && m_fetch;
}

void BasketTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const std::optional<Rows> page = m_fetch(m_lastRowid);
    if (!page) {
        // Ends this search, or the view would repeat the failing read as it scrolls. A new search
        // sets the flag again.
        m_more = false;
        return;
    }
    // A full page may have more behind it. When the rows end exactly on a full page, one further
    // read comes back empty and ends the search.
    m_more = page->size() >= stock::basketPageSize;
    // Taken from the page as read, not from the fresh rows, so a page of products already listed
    // still moves the search on. Set before append(), whose insert signals may lead to another
    // fetch.
    if (!page->isEmpty())
        m_lastRowid = page->last().integer(QStringLiteral("basket_rowid"));
    append(*page);
}
