#pragma once

#include "data/row.h"

#include <QAbstractTableModel>

namespace counter {
class ProductPages;
}

// A product list of the selling screens as a table of cells, one product
// per cell, `columns` cells to a row in reading order (one column for a
// list, the grid's columns for the cards). Only the cells a view draws are
// read, each with its page of the list.
class ProductPagesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProductPagesModel(counter::ProductPages& products, QObject* parent = nullptr);

    // The list was read again.
    void refresh();
    void setColumns(int columns);
    int columns() const { return m_columns; }

    int count() const;
    // The product of a cell or of a place in the list; an empty row past its
    // end, or when its page could not be read.
    Row product(const QModelIndex& index) const;
    Row productAt(int place) const;
    int placeOf(const QModelIndex& index) const;
    QModelIndex indexOf(int place) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The name, for the display role; views draw the rest.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    counter::ProductPages& m_products;
    int m_columns = 1;
};
