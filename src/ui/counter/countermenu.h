#pragma once

#include <QMenu>

class Shop;

// The menu at the end of the counter's app bar: the less frequent actions.
// Each entry carries a value, and the choice is dispatched on that value,
// not on the entry's place.
namespace countermenu {

enum Value {
    Reprint = 0,
    ImportQuote = 1,
    Returns = 2,
    Calculator = 3,
    CancelReturn = 4,
};

// The menu with its five entries in their order on screen.
QMenu* build(QWidget* parent);

// What an entry does.
void handlePopupSelection(Shop& shop, int value);

} // namespace countermenu
