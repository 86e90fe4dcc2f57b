/*
 * Translates between table cells and places in a ProductPages list that it refers to but does not
 * copy. After the list is replaced, refresh() must be called, or views go on with the old row
 * count.
 */
#include "ui/products/productpagesmodel.h"

#include "data/sqldb.h"
#include "domain/counter/productpages.h"

#include <QDebug>

ProductPagesModel::ProductPagesModel(counter::ProductPages& products, QObject* parent)
    : QAbstractTableModel(parent)
    , m_products(products)
{
}

void ProductPagesModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void ProductPagesModel::setColumns(int columns)
{
    // At least 1, since placeOf(), indexOf() and rowCount() multiply or divide by it.
    columns = qMax(1, columns);
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int ProductPagesModel::count() const
{
    return m_products.count();
}

Row ProductPagesModel::productAt(int place) const
{
    auto row = m_products.row(pos::sqldb(), place);
    if (!row) {
        qWarning().noquote() << "product list:" << row.failure().detail;
        return Row();
    }
    return row.value();
}

Row ProductPagesModel::product(const QModelIndex& index) const
{
    return index.isValid() ? productAt(placeOf(index)) : Row();
}

int ProductPagesModel::placeOf(const QModelIndex& index) const
{
    // With 4 columns, row 2 and column 1 is place 9. In the last row the result can lie past the
    // end, so callers compare it with count().
    return index.row() * m_columns + index.column();
}

QModelIndex ProductPagesModel::indexOf(int place) const
{
    if (place < 0 || place >= count())
        return {};
    return index(place / m_columns, place % m_columns);
}

int ProductPagesModel::rowCount(const QModelIndex& parent) const
{
    // Rounded up: 10 products in 4 columns need 3 rows, none need 0.
    return parent.isValid() ? 0 : (count() + m_columns - 1) / m_columns;
}

int ProductPagesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ProductPagesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || placeOf(index) >= count())
        return {};
    return product(index).text(QStringLiteral("product_name"));
}
