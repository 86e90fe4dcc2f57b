#pragma once

#include <QByteArray>
#include <QColor>

namespace support {

// The bytes of a PNG image of one colour, as a logo or a stamp is stored
// (the settings keep their Base64 text).
QByteArray pngBytes(int width, int height, const QColor& colour);

} // namespace support
