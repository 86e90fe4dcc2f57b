#pragma once

#include <QAbstractTableModel>

#include <functional>

// A basket as a table (the counter's cart, the purchase basket): one row
// per line, in basket order, read from the screen's state each time the
// screen shows it again.
class CartTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns, header and rows alike. Unit and tax show only while the
    // shop's settings ask for them; the last column holds the row's delete
    // button and, in the header, the button that clears the cart.
    enum Column { Position, Product, Unit, Tax, Price, Quantity, Total, Action, ColumnCount };

    // The share of the row's width each column takes; the action column is
    // 48 wide whatever the width.
    static int weight(Column column);
    static constexpr int actionWidth = 48;
    static constexpr int rowHeight = 48;

    // How many lines the basket has, and the text of one cell as the table
    // shows it.
    struct Source {
        std::function<int()> count;
        std::function<QString(int row, Column column)> text;
    };

    explicit CartTableModel(Source source, QObject* parent = nullptr);

    // The state changed: every row is read again.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of one cell, as the table shows it.
    QString cellText(int row, Column column) const;

private:
    Source m_source;
};
