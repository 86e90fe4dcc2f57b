/*
 * Holds the product list for a table view and grows it by pages. `restart` sets the first rows;
 * the view then calls `canFetchMore` and `fetchMore`, which read on from the last product id held.
 * Ticks live in `m_selected` as copies of whole rows, apart from `m_rows`, and `selectionChanged`
 * follows the calls that may alter them. Column numbers depend on whether the cost is shown, so
 * they are translated through `columnAt` and `columnOf`.
 */
#include "ui/catalogue/producttablemodel.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "documents/common/numbertext.h"
#include "domain/catalogue/productlist.h"
#include "domain/catalogue/productrecord.h"

#include <QSet>

namespace {

// Whole rows are compared because a product can have several rows, which a product id alone would
// not tell apart.
bool sameRow(const Row& a, const Row& b)
{
    return a.names() == b.names() && a.values() == b.values();
}

} // namespace

ProductTableModel::ProductTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Fills the column list; without this call the model would have no columns until someone set
    // the cost option.
    setShowCost(false);
}

void ProductTableModel::setShowCost(bool show)
{
    // The cost sits in the middle, so later columns move: the price is column 2 without it and 3
    // with it. Hence the full reset.
    beginResetModel();
    m_showCost = show;
    m_columns = {Column::Check, Column::Name};
    if (show)
        m_columns << Column::Cost;
    m_columns << Column::Price << Column::Quantity << Column::Favourite << Column::Barcodes << Column::Freeze
              << Column::Edit << Column::Delete;
    endResetModel();
}

// Emits nothing, so names on screen take the new text when the view next paints them, for instance
// after `restart`.
void ProductTableModel::setSearchText(const QString& text)
{
    m_searchText = text;
}

void ProductTableModel::setDecimalPlaces(int places)
{
    m_places = places;
}

void ProductTableModel::restart(const Rows& rows, bool more)
{
    beginResetModel();
    m_rows = rows;
    m_selected.clear();
    m_more = more;
    endResetModel();
    Q_EMIT selectionChanged();
}

void ProductTableModel::removeProduct(qint64 productId)
{
    const auto ofProduct = [productId](const Row& r) { return r.integer(QStringLiteral("product_id")) == productId; };
    // Goes backwards so that a removal does not shift rows still to be visited: with matches at 1
    // and 3, row 3 goes first and row 1 keeps its index.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (ofProduct(m_rows.at(i))) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // Matches by product id, not by whole row, so a ticked copy with older values goes too.
    m_selected.removeIf(ofProduct);
    Q_EMIT selectionChanged();
}

bool ProductTableModel::isSelected(const Row& row) const
{
    return std::any_of(m_selected.cbegin(), m_selected.cend(), [&](const Row& s) { return sameRow(s, row); });
}

void ProductTableModel::setSelected(int row, bool on)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const Row& r = m_rows.at(row);
    // Ticking a ticked row again adds no second copy.
    if (on && !isSelected(r))
        m_selected.append(r);
    if (!on)
        m_selected.removeIf([&](const Row& s) { return sameRow(s, r); });
    const QModelIndex cell = index(row, columnOf(Column::Check));
    Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole});
    Q_EMIT selectionChanged();
}

void ProductTableModel::selectAll(bool on)
{
    // Takes the rows held now; products that `fetchMore` adds later come unticked.
    m_selected = on ? m_rows : Rows();
    // An empty list has no last row to name in the signal. Column 0 is the tick column in both
    // column layouts.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
    Q_EMIT selectionChanged();
}

ProductTableModel::Column ProductTableModel::columnAt(int column) const
{
    // A number outside the list gives `Check`.
    return m_columns.value(column, Column::Check);
}

int ProductTableModel::columnOf(Column c) const
{
    // Gives -1 for the cost column while it is hidden.
    return int(m_columns.indexOf(c));
}

int ProductTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProductTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ProductTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows.at(index.row());
    const Column c = columnAt(index.column());
    if (role == Qt::CheckStateRole && c == Column::Check)
        return isSelected(r) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && c != Column::Name)
        return int(Qt::AlignCenter);
    if (role == Qt::DisplayRole) {
        switch (c) {
        case Column::Name:
            return catalogue::displayName(r.text(QStringLiteral("product_name")), r.text(QStringLiteral("price_unit")));
        case Column::Cost:
            return money::moneyText(m_places, r.real(QStringLiteral("price_cost")));
        case Column::Price:
            return money::moneyText(m_places, r.real(QStringLiteral("product_price")));
        case Column::Quantity:
            return doctext::quantity(r.real(QStringLiteral("product_quantity")));
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (c) {
        case Column::Favourite:
            return r.integer(QStringLiteral("isfav")) == 1 ? S::e32() : S::e31();
        case Column::Barcodes:
            return S::MultipleBarcodes();
        case Column::Freeze:
            // The tip names what a press would do, not the present state: state 0 offers to
            // freeze.
            return r.integer(QStringLiteral("state")) == 0 ? S::FreezeProduct() : S::UnfreezeProduct();
        case Column::Edit:
            return S::EditProductData();
        case Column::Delete:
            return S::DeleteProduct();
        default:
            return {};
        }
    }
    return {};
}

bool ProductTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || columnAt(index.column()) != Column::Check)
        return false;
    // `setSelected` sends the change signals itself.
    setSelected(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ProductTableModel::flags(const QModelIndex&) const
{
    // The list toggles a tick on a tap anywhere in its cell.
    return Qt::ItemIsEnabled;
}

QVariant ProductTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (columnAt(section)) {
    case Column::Name:
        return S::product();
    case Column::Cost:
        return S::cost();
    case Column::Price:
        return S::Price();
    case Column::Quantity:
        return S::Quantity();
    default:
        return QString();
    }
}

bool ProductTableModel::canFetchMore(const QModelIndex& parent) const
{
    // `m_loadingMore` keeps a second read from starting if the view asks again while `m_fetch` is
    // still running.
    return !parent.isValid() && m_more && !m_loadingMore && m_fetch;
}

void ProductTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    m_loadingMore = true;
    const qint64 after = m_rows.isEmpty() ? 0 : m_rows.last().integer(QStringLiteral("product_id"));
    const std::optional<Rows> page = m_fetch(after);
    m_loadingMore = false;
    // A failed read leaves `m_more` as it was, so the view can ask for the same page again.
    if (!page)
        return;
    // Ids are gathered before the page is looked at, so products already listed are dropped while
    // several new rows of one product all stay.
    QSet<qint64> held;
    for (const Row& r : std::as_const(m_rows))
        held.insert(r.integer(QStringLiteral("product_id")));
    Rows fresh;
    for (const Row& r : *page) {
        if (!held.contains(r.integer(QStringLiteral("product_id"))))
            fresh.append(r);
    }
    // Counts the page as read, before dropping: a full page may have a successor, a shorter one is
    // the last.
    m_more = page->size() >= catalogue::listPageSize;
    if (fresh.isEmpty())
        return;
    // The last row is inclusive: 50 rows held and 3 fresh ones announce rows 50 to 52. An empty
    // insert would give a backwards range, hence the return above.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + fresh.size()) - 1);
    m_rows.append(fresh);
    endInsertRows();
}
