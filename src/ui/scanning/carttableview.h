#pragma once

#include <QTableView>

class CartTableModel;
class QTimer;

// The cart table of the counter with its header row. Every column takes its
// share of the width (the hidden unit and tax columns give theirs to the
// others). The row's price and quantity cells, its delete button and the
// rest of the row each say what was tapped, and a row held down says so;
// so does the header's clear button.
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
    // A row held down: no tap follows.
    void lineLongPressed(int row);
    void clearTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void shareWidth();

    QTimer* m_hold = nullptr;
    int m_heldRow = -1;
    bool m_longPressed = false;
};
