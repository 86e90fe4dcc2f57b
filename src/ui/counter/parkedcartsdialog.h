#pragma once

#include <QDialog>

#include <functional>

class BarcodeScannerService;
class QPushButton;
class Shop;

// The held-carts dialog (F6): the four parked-cart slots, the slot in use
// in green, then the buttons that clear the current list and clear every
// slot. The buttons answer Tab and Enter as well as a tap. A code scanned
// while it is open closes it, choosing nothing, and goes to the cart shown.
class ParkedCartsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { TakeSlot, ClearCurrent, ClearAll };

    // `choose` runs a choice and says whether the dialog may close (a slot
    // that cannot be read keeps it open).
    ParkedCartsDialog(QWidget* context, int currentSlot, int width, std::function<bool(Choice, int slot)> choose);

    QPushButton* slotButton(int slot) const;
    // The code scanned that closed the dialog; empty when none did.
    QString scanned() const { return m_scanned; }

    // F6 on the counter: the dialog over `shop`, then the cart taken back
    // shown, with a note of the lines that could not come back as parked.
    static void run(Shop& shop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(Choice choice, int slot);
    void paintSlots(int currentSlot);

    QPushButton* m_slots[4] = {};
    std::function<bool(Choice, int)> m_choose;
    // Reads a scanner's burst from the keys the dialog and its buttons get.
    BarcodeScannerService* m_codes = nullptr;
    QString m_scanned;
};
