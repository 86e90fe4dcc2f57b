/*
 * Keeps small picture files as they are and shrinks large ones to JPEG, falling back to the
 * original bytes when decoding, scaling or encoding fails.
 */
#include "platform/productpicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace productpicture {

QImage quarterByNearestPixel(const QImage& image)
{
    const int w = image.width() / 4;
    const int h = image.height() / 4;
    // A side under 4 pixels divides to zero; the null image makes readPicture keep the file's own
    // bytes.
    if (w <= 0 || h <= 0)
        return {};
    // The QRgb pointers below rely on 32 bits per pixel, whatever format the picture was decoded
    // to.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // A height of 10 gives h = 2, so y = 1 reads row 5; y < h keeps sy inside the source.
        const int sy = int(qint64(y) * source.height() / h);
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = in[qint64(x) * source.width() / w];
    }
    return out;
}

Result<QByteArray> readPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::technical(QStringLiteral("cannot read the picture ") + path + QStringLiteral(": ")
                                  + file.errorString());
    const QByteArray bytes = file.readAll();
    if (bytes.size() <= reduceAbove)
        return bytes;

    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    // The orientation tag of a photograph: turned or mirrored as it says.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return bytes;
    const QImage reduced = quarterByNearestPixel(picture);
    if (reduced.isNull())
        return bytes;

    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(reducedQuality);
    // A failed write may leave a partial JPEG in the buffer, so that is dropped.
    if (!writer.write(reduced))
        return bytes;
    return jpeg;
}

} // namespace productpicture
