#pragma once

#include <QColor>

class QWidget;

namespace pos {

// The light blue of title bars, headers and some panels (shade 100 of the
// standard blue palette).
QColor primarycolor();

// A new widget filled with the primary colour: the ground of a title bar.
QWidget* primaryBar(QWidget* parent);
// Fills `widget` with the primary colour, as primaryBar does.
void fillPrimary(QWidget* widget);

} // namespace pos
