#pragma once

#include <QByteArray>
#include <QColor>

namespace support {

// The PNG bytes of a plain image of the given size and colour.
QByteArray pngBytes(int width, int height, QColor color);

} // namespace support
