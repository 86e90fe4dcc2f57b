#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Image bytes for documents, from the Base64 text the settings store or
// from a file.
namespace doc::imagedata {

// The decoded bytes of a stored image text; none when the text is "null",
// empty or a single space, or is not valid Base64. Whether the bytes are an
// image is found out when the document is rendered.
std::optional<QByteArray> fromBase64(const QString& text);

// The decoded bytes of a stored image text that are an image the documents
// can draw; none otherwise.
std::optional<QByteArray> imageFromBase64(const QString& text);

// Whether a stored image text names an image (it is not "null", empty or
// a single space) that cannot be drawn: not Base64, or bytes that are no
// image.
bool unreadable(const QString& text);

// The bytes of an image file; none when it cannot be read.
std::optional<QByteArray> fromFile(const QString& path);

} // namespace doc::imagedata
