/*
 * Fills an image with one colour and encodes it as PNG into memory; RGB32 keeps no transparency.
 */
#include "support/testimages.h"

#include <QBuffer>
#include <QImage>

namespace support {

QByteArray pngBytes(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace support
