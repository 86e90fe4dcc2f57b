#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

// The held-carts dialog (F6): the four parked-cart slots, the slot in use
// in green, then the buttons that clear the current list and clear every
// slot. The buttons answer Tab and Enter as well as a tap.
class ParkedCartsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { TakeSlot, ClearCurrent, ClearAll };

    // `choose` runs a choice and says whether the dialog may close (a slot
    // that cannot be read keeps it open).
    ParkedCartsDialog(QWidget* context, int currentSlot, int width, std::function<bool(Choice, int slot)> choose);

    QPushButton* slotButton(int slot) const;

private:
    void run(Choice choice, int slot);
    void paintSlots(int currentSlot);

    QPushButton* m_slots[4] = {};
    std::function<bool(Choice, int)> m_choose;
};
