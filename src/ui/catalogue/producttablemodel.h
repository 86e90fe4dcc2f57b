#pragma once

#include "data/row.h"

#include <QAbstractTableModel>

#include <functional>

// The rows of the product list, loaded a page at a time as the view nears
// their end, with the rows the user ticked. A ticked row is remembered as
// the row it was (compared column by column), so a row loaded again with
// other values is a row of its own.
class ProductTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column { Check, Name, Cost, Price, Quantity, Favourite, Barcodes, Freeze, Edit, Delete };

    // Reads the page after a product id; a failed read gives none.
    using FetchPage = std::function<std::optional<Rows>(qint64 afterId)>;

    explicit ProductTableModel(QObject* parent = nullptr);

    void setFetchPage(FetchPage fetch) { m_fetch = std::move(fetch); }
    void setShowCost(bool show);
    bool showCost() const { return m_showCost; }
    // The text the names highlight.
    void setSearchText(const QString& text);
    const QString& searchText() const { return m_searchText; }
    void setDecimalPlaces(int places);

    // A new list: `rows` in place of every row, nothing ticked; `more` says
    // whether a further page may follow.
    void restart(const Rows& rows, bool more);
    // Removes the product's rows, ticked ones too; the others stay.
    void removeProduct(qint64 productId);

    const Rows& rows() const { return m_rows; }
    const Rows& selected() const { return m_selected; }
    bool isSelected(const Row& row) const;
    void setSelected(int row, bool on);
    // The header box: every row loaded so far, or none.
    void selectAll(bool on);

    Column columnAt(int column) const;
    int columnOf(Column c) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    void selectionChanged();

private:
    QList<Column> m_columns;
    Rows m_rows;
    Rows m_selected;
    FetchPage m_fetch;
    QString m_searchText;
    bool m_showCost = false;
    bool m_more = false;
    bool m_loadingMore = false;
    int m_places = 2;
};
