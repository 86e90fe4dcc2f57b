#pragma once

#include <QMenu>

// The look of the menu at the end of a scanning screen's app bar: the
// counter's and the purchase screen's less frequent actions.
namespace billmenu {

// The menu, empty.
QMenu* build(QWidget* parent);

} // namespace billmenu
