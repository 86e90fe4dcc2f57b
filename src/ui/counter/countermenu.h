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

// The menu, empty.
QMenu* build(QWidget* parent);
// Puts its five entries in, in their order on screen and in the language of
// the moment.
void fill(QMenu* menu);

// What an entry does.
void handlePopupSelection(Shop& shop, int value);

} // namespace countermenu
