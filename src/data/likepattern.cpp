/*
 * Builds LIKE conditions and the patterns bound to them, which must agree on the backslash as
 * escape character.
 */
#include "data/likepattern.h"

namespace likepattern {

QString contains(const QString& column, const QString& placeholder)
{
    return column + QStringLiteral(" LIKE ") + placeholder + QStringLiteral(" ESCAPE '\\'");
}

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        // The backslash is escaped too, or it would act on the character after it: 5%\a becomes
        // 5\%\\a.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString anywhere(const QString& text)
{
    return QLatin1Char('%') + escaped(text) + QLatin1Char('%');
}

} // namespace likepattern
