/*
 * Turns typed text into a whole number in two steps: a pattern admits only digits and a leading
 * sign, then the conversion rejects what overflows 64 bits.
 */
#include "domain/counter/typednumber.h"

#include "base/helpers.h"

#include <QRegularExpression>

namespace counter {

std::optional<qint64> wholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = pos::arabicToEnglishNumbers(text).trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace counter
