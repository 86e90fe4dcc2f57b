#include "base/bidi.h"

namespace bidi {
namespace {

constexpr QChar leftToRightIsolate(0x2066);
constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

QString wrapped(QChar opening, const QString& value)
{
    if (value.isEmpty())
        return value;
    QString out;
    out.reserve(value.size() + 2);
    out += opening;
    out += value;
    out += popDirectionalIsolate;
    return out;
}

} // namespace

QString ltr(const QString& value)
{
    return wrapped(leftToRightIsolate, value);
}

QString isolate(const QString& value)
{
    return wrapped(firstStrongIsolate, value);
}

QString plain(const QString& text)
{
    QString out = text;
    out.remove(leftToRightIsolate);
    out.remove(firstStrongIsolate);
    out.remove(popDirectionalIsolate);
    return out;
}

} // namespace bidi
