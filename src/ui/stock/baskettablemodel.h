#pragma once

#include "data/row.h"

#include <QAbstractTableModel>
#include <QSet>

#include <functional>
#include <optional>

// The rows of the deleted-products basket that the screen lists, each with
// its tick. A product is listed once: rows found again by a later search
// are not added twice and keep their tick. Rows come a page at a time as
// the view nears their end.
class BasketTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Check, Name, Barcode, Cost, Price, Restore, Delete, ColumnCount };

    // Reads the page of the current search after a basket row; none when
    // the read failed.
    using FetchPage = std::function<std::optional<Rows>(qint64 afterRowid)>;

    explicit BasketTableModel(QObject* parent = nullptr);

    void setDecimalPlaces(int places);
    // Empties the list; the next pages come from `fetch`.
    void restart(FetchPage fetch);
    // Adds the rows of a further search to those listed, read by `fetch`.
    void addSearch(FetchPage fetch);

    const Rows& rows() const { return m_rows; }
    qint64 productIdAt(int row) const;
    bool isTicked(int row) const;
    void setTicked(int row, bool on);
    // The header box: every row listed now; rows listed later start unticked.
    void tickAll(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void append(const Rows& rows);

    Rows m_rows;
    QSet<qint64> m_listed;
    QSet<qint64> m_ticked;
    FetchPage m_fetch;
    qint64 m_lastRowid = 0;
    bool m_more = false;
    int m_places = 2;
};
