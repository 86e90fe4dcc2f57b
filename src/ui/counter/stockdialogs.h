#pragma once

#include <QString>

class QWidget;

// The alerts of the counter's stock checks. Each is modal and closed only
// through its buttons (Escape presses the one that changes nothing); a
// cashier answers each with the keyboard.
namespace stockdialogs {

// The pack question: "open a pack?" naming the pack. True for OK, which
// Enter presses.
bool askPackOpening(QWidget* parent, const QString& text);

// The shortage notice: the stock is short and no pack can be opened.
void showShortage(QWidget* parent);

// The stock alert of the quantity dialog: the quantity typed is above the
// stock. It has no button: a tap outside or Escape closes it.
void showStockAlert(QWidget* parent);

// The price typed is below the cost.
void showBelowCost(QWidget* parent);

} // namespace stockdialogs
