#pragma once


#include <QAbstractTableModel>
#include <QFrame>
#include <QStringList>

#include <functional>

class QTableView;

// What a screen's product search found, one row per product: the name
// with its unit, the stock and a price, rows striped.
class SearchResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The three texts of each row found (name, stock, price), read again at
    // each refresh, and the title of the price column. A list read a part
    // at a time says whether there is more and reads on when it scrolls to
    // its end (`canFetchMore`, `fetchMore`).
    struct Source {
        std::function<QList<QStringList>()> rows;
        QString priceTitle;
        std::function<bool()> canFetchMore{};
        std::function<void()> fetchMore{};
    };

    explicit SearchResultsModel(Source source, QObject* parent = nullptr);

    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    Source m_source;
    // The rows' texts, taken at each refresh for drawing.
    QList<QStringList> m_rows;
};

// The drop-down under the search field. A row is chosen with the mouse, or
// moved to from the field with the arrow keys.
class SearchResultsPopup : public QFrame {
    Q_OBJECT
public:
    explicit SearchResultsPopup(SearchResultsModel::Source source, QWidget* parent = nullptr);

    // The results changed.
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
