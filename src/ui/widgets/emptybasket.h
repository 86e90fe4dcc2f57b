#pragma once

#include <QSize>

class QWidget;

namespace pos {

// The dialog that says the cart is empty; opens it and returns at once.
void showemptbasket(QWidget* context, const QSize& screenSize);

} // namespace pos
