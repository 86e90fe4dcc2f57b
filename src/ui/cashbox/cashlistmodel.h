#pragma once

#include "data/row.h"

#include <QAbstractTableModel>
#include <QString>

#include <optional>

class SqlDb;

// The rows of the movement list: the expenses, or the deposits and
// withdrawals of the cash box, filtered by the search text. It reads one
// page at first and the next ones only as the view scrolls to them, and
// builds each cell's text when the view asks for it, so that a keystroke
// costs the same however long the lists grow.
class CashListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class List {
        Expenses,
        Movements,
    };
    enum Column {
        Number,
        Kind,       // the account, or which way the money went
        Date,
        Statement,
        Amount,
        Operations, // drawn by the view: details and delete
        ColumnCount,
    };

    explicit CashListModel(SqlDb& db, QObject* parent = nullptr);

    List list() const { return m_list; }
    // Reads the first page of `list` for `search` again. Gives false when
    // the query failed (the model is then empty).
    bool load(List list, const QString& search);

    const Row& rowAt(int row) const { return m_rows.at(row); }
    // The number shown after "#": `mas_id` or `rapp_id`.
    qint64 numberOf(const Row& row) const;

    // The fixed texts of the screen for a row.
    static QString kindText(List list, const Row& row);
    static QString statementOf(List list, const Row& row);
    static QString amountText(const Row& row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int pageSize = 100;

private:
    // The page after row number `afterId`; none when the query failed.
    std::optional<Rows> readPage(qint64 afterId);

    SqlDb& m_db;
    List m_list = List::Expenses;
    QString m_search;
    Rows m_rows;
    bool m_more = false;
};
