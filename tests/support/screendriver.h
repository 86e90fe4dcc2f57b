#pragma once

#include <QString>

#include <functional>

class QTableView;
class QWidget;

// Key and table drivers that the screen fixtures share.
namespace support {

// Where a key goes: the focus of the dialog open, or the focus of `window`,
// whose activation the window manager gives back when a dialog closes (the
// offscreen platform does not, so this does).
QWidget* keyTarget(QWidget* window);

// The text of the message that `act` opens (its labels when it is no
// message box), answered by `answer`; empty when none opens within a short
// while.
QString noteOf(const std::function<void()>& act, const std::function<void()>& answer);

// A table's cell as shown, and a tap on it.
QString tableCell(const QTableView* view, int row, int column);
void tapTableCell(QTableView* view, int row, int column);

} // namespace support
