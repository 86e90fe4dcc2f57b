#pragma once

#include "data/row.h"

#include <QAbstractTableModel>
#include <QFrame>

class QTableView;

namespace counter {
struct ShopState;
}

// What the counter's product search found, one row per product: the name
// with its unit, the stock and the price, rows striped.
class SearchResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchResultsModel(const counter::ShopState& state, QObject* parent = nullptr);

    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const counter::ShopState& m_state;
    // The state's results as rows, taken at each refresh for drawing.
    Rows m_rows;
};

// The drop-down under the search field. A row is chosen with the mouse, or
// moved to from the field with the arrow keys.
class SearchResultsPopup : public QFrame {
    Q_OBJECT
public:
    explicit SearchResultsPopup(const counter::ShopState& state, QWidget* parent = nullptr);

    // The state's results changed.
    void refresh();
    // Moves the chosen row by `step`, within the rows.
    void move(int step);
    // The row moved to, -1 for none.
    int currentRow() const;
    // No row chosen any more.
    void clearChoice();
    QTableView* table() const { return m_table; }

Q_SIGNALS:
    void rowChosen(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SearchResultsModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};
