#include "documents/common/numbertext.h"

#include "base/helpers.h"
#include "base/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace doctext {

QString money(double amount, int places)
{
    return money::moneyText(places, amount);
}

QString plainNumber(double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return s;
}

QString quantity(double q)
{
    const QString text = plainNumber(q);
    const int dot = int(text.indexOf(QLatin1Char('.')));
    const QString whole = text.left(dot);
    const QString kept = text.mid(dot + 1, 3);
    if (kept.toLongLong() != 0)
        return whole + QLatin1Char('.') + kept;
    return whole;
}

double cut(double x, int places)
{
    return money::cutTowardZero(places, x);
}

QString westernDigits(QString s)
{
    return pos::arabicToEnglishNumbers(s);
}

Hundredths splitHundredths(double amount)
{
    // Both parts from the same decimal text: 12.999999999999998 is 13.
    // The whole part comes signed already.
    const money::AmountParts parts = money::splitAmount(2, amount);
    return Hundredths{parts.whole, parts.fraction};
}

} // namespace doctext
