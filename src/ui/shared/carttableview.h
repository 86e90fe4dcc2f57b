#pragma once

#include <QTableView>

class CartTableModel;

// The cart table of the counter with its header row. Every column takes its
// share of the width (the hidden unit and tax columns give theirs to the
// others). The row's price and quantity cells, its delete button and the
// rest of the row each say what was tapped; so does the header's clear
// button.
class CartTableView : public QTableView {
    Q_OBJECT
public:
    explicit CartTableView(CartTableModel* model, QWidget* parent = nullptr);

    void setOptionalColumns(bool unit, bool tax);

Q_SIGNALS:
    void priceTapped(int row);
    void quantityTapped(int row);
    void deleteTapped(int row);
    void lineTapped(int row);
    void clearTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void shareWidth();
};
