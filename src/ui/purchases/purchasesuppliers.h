#pragma once

#include <QObject>

class NewBuyScreen;
class PartyPanel;
class QWidget;

// The supplier of the purchase: the suppliers button shows and hides the
// supplier panel beside itself with every supplier listed; the panel finds
// suppliers as the user types, adds one by the name typed for a user who
// may add suppliers, and a tap on a supplier makes it the purchase's. A
// long press on the button drops the supplier.
class PurchaseSuppliers : public QObject {
    Q_OBJECT
public:
    // Where the panel opens from, relative to the suppliers button.
    static constexpr int panelLeftOfButton = 270;

    PurchaseSuppliers(NewBuyScreen& screen, QWidget* body, QWidget* suppliersButton);

    // A tap on the suppliers button.
    void suppliersTapped();
    // A long press on it.
    void clearChosen();

    void rebuild();
    void place();

    PartyPanel* panel() const { return m_panel; }

private:
    void searchEdited();
    void addTapped();
    void rowTapped(int row);
    void showAddButton();

    NewBuyScreen& m_screen;
    QWidget* m_button;
    PartyPanel* m_panel = nullptr;
};
