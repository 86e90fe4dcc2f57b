#pragma once

#include <QObject>

class ClientPanel;
class Shop;
class QWidget;

// The client of the sale at the counter: the customers button shows and
// hides the client panel beside itself with every client listed; the panel
// finds clients as the cashier types, adds one by the name typed for a user
// who may add clients, and a tap on a client makes it the sale's, pricing
// the cart by its price mode.
class CounterClients : public QObject {
    Q_OBJECT
public:
    // Where the panel opens from, relative to the customers button.
    static constexpr int panelLeftOfButton = 170;

    // `customersButton`: the panel opens beside it.
    CounterClients(Shop& shop, QWidget* body, QWidget* customersButton);

    // A tap on the customers button.
    void customersTapped();

    void rebuild();
    void place();

    ClientPanel* panel() const { return m_panel; }

private:
    void searchEdited();
    void addTapped();
    void rowTapped(int row);

    Shop& m_shop;
    QWidget* m_button;
    ClientPanel* m_panel = nullptr;
};
