#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture a product form holds, read from a file the user chose.
namespace productpicture {

// Files above this size are reduced; this size and smaller ones are held
// byte for byte, whatever their format.
inline constexpr qint64 reduceAbove = 5 * 1024 * 1024;

// The JPEG quality of a reduced picture.
inline constexpr int reducedQuality = 25;

// The bytes to hold for the file at `path`. A file above reduceAbove that
// decodes is turned as its orientation tag says, scaled to a quarter of its
// width and height by nearest pixel, and encoded as JPEG; one that does not
// decode is held unchanged. A file that cannot be read is a failure.
Result<QByteArray> readPicture(const QString& path);

// `image` at (width / 4) x (height / 4): each new pixel is the source pixel
// at its scaled position, rounded down.
QImage quarterByNearestPixel(const QImage& image);

} // namespace productpicture
