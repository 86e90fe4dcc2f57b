/*
 * Encodes a one-colour image as PNG in memory, through a buffer that writes into the returned
 * array.
 */
#include "support/images.h"

#include <QBuffer>
#include <QImage>

namespace support {

QByteArray pngBytes(int width, int height, QColor color)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

} // namespace support
