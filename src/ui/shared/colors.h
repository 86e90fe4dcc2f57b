#pragma once

#include <QColor>

namespace pos {

// The light blue of title bars, headers and some panels (shade 100 of the
// standard blue palette).
QColor primarycolor();

} // namespace pos
