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

// The bytes of an image file; none when it cannot be read.
std::optional<QByteArray> fromFile(const QString& path);

} // namespace doc::imagedata
