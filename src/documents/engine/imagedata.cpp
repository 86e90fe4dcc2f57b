/*
 * Turns stored Base64 text or a file into bytes; imageFromBase64() adds a trial decode to
 * fromBase64(), and unreadable() builds on that.
 */
#include "documents/engine/imagedata.h"

#include <QFile>
#include <QImage>

namespace doc::imagedata {

std::optional<QByteArray> fromBase64(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("null") || text == QLatin1String(" "))
        return std::nullopt;
    // Without the abort option Qt skips invalid characters and would return bytes for damaged
    // text.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return *decoded;
}

std::optional<QByteArray> imageFromBase64(const QString& text)
{
    auto bytes = fromBase64(text);
    if (!bytes)
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(*bytes) || image.isNull())
        return std::nullopt;
    // The decoded picture was only a test; the encoded bytes are returned.
    return bytes;
}

bool unreadable(const QString& text)
{
    // Without this check an absent image would count as unreadable.
    const bool none = text.isEmpty() || text == QLatin1String("null") || text == QLatin1String(" ");
    return !none && !imageFromBase64(text);
}

std::optional<QByteArray> fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace doc::imagedata
