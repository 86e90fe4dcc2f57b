#include "base/exactdecimal.h"

#include "base/money.h"

#include <algorithm>
#include <cmath>

namespace {

__int128 power10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

QString digitsOf(__int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

} // namespace

ExactDecimal ExactDecimal::fromDouble(double x)
{
    ExactDecimal d;
    if (!std::isfinite(x))
        return d;
    const QString text = money::shortestText(x);
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString body = negative ? text.mid(1) : text;
    const int point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    QString fraction = point < 0 ? QString() : body.mid(point + 1);
    fraction = fraction.left(scale).leftJustified(scale, QLatin1Char('0'));
    __int128 units = 0;
    for (QChar c : whole + fraction)
        units = units * 10 + (c.unicode() - u'0');
    d.m_units = negative ? -units : units;
    return d;
}

ExactDecimal& ExactDecimal::operator+=(const ExactDecimal& other)
{
    m_units += other.m_units;
    return *this;
}

ExactDecimal& ExactDecimal::operator-=(const ExactDecimal& other)
{
    m_units -= other.m_units;
    return *this;
}

double ExactDecimal::rounded(int places) const
{
    return fixed(places).toDouble();
}

QString ExactDecimal::fixed(int places) const
{
    places = std::clamp(places, 0, scale);
    const __int128 step = power10(scale - places);
    const bool negative = m_units < 0;
    __int128 magnitude = negative ? -m_units : m_units;
    __int128 kept = magnitude / step;
    if ((magnitude % step) * 2 >= step)
        ++kept; // a half goes away from zero
    const __int128 unit = power10(places);
    QString out = digitsOf(kept / unit);
    if (places > 0)
        out += QLatin1Char('.') + digitsOf(kept % unit).rightJustified(places, QLatin1Char('0'));
    return negative && kept != 0 ? QStringLiteral("-") + out : out;
}

QString ExactDecimal::shortest() const
{
    QString out = fixed(scale);
    if (out.contains(QLatin1Char('.'))) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    return out == QStringLiteral("-0") ? QStringLiteral("0") : out;
}
