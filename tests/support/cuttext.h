#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QWidget;

// Finds the texts of a window that do not read whole: a label, button,
// field or header whose text is wider (or taller) than its room, a text
// cut with an ellipsis, a text clipped by the edge of what holds it, and
// a sideways scroll bar. Only what is shown counts; a list that scrolls
// down is no fault.
namespace support {

// One line per fault: where it is (the object names from the window down),
// the text and what is wrong with it. Empty when everything reads whole.
QStringList cutTexts(const QWidget* window);

// The cells of a list or table whose text is wider than its column, row by
// row of the top level (at most `rows` of them), the same way.
QStringList cutCells(const QAbstractItemView* view, int rows = 200);

} // namespace support
