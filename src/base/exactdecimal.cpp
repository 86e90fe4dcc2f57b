#include "base/exactdecimal.h"

#include "base/money.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

// 10^n for the places a value has (0 to its eighteen): each fits in 64
// bits.
qint64 power10(int n)
{
    static constexpr auto powers = [] {
        std::array<qint64, 19> p{};
        p[0] = 1;
        for (size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    return powers[size_t(n)];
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
    static_assert(scale <= 18, "the powers of ten are those of 64 bits");
    ExactDecimal d;
    if (!std::isfinite(x))
        return d;
    // Whole amounts, and amounts of whole cents, without their text: below
    // 10^13 a double's spacing is under a cent, so the one number of cents
    // that reads back as x is the shortest text's own value.
    if (std::fabs(x) < 1e13) {
        const double cents = std::round(x * 100);
        if (cents / 100 == x) {
            d.m_units = __int128(qint64(cents)) * power10(scale - 2);
            return d;
        }
    }
    // The digits of money::shortestText (the shortest fixed-point text that
    // reads back as x), read where they are written: a statement takes two
    // of these a row.
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    const char* at = buf;
    const char* const end = written.ptr;
    const bool negative = at < end && *at == '-';
    if (negative)
        ++at;
    __int128 units = 0;
    for (; at < end && *at != '.'; ++at)
        units = units * 10 + (*at - '0');
    int fractionDigits = 0;
    if (at < end)
        ++at; // the point
    for (; at < end && fractionDigits < scale; ++at, ++fractionDigits)
        units = units * 10 + (*at - '0');
    for (; fractionDigits < scale; ++fractionDigits)
        units *= 10;
    d.m_units = negative ? -units : units;
    return d;
}

std::optional<ExactDecimal> ExactDecimal::fromText(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.mid(1);
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if (whole.isEmpty() || (point >= 0 && fraction.isEmpty()) || fraction.size() > scale)
        return std::nullopt;
    // Read without a sign, so that the largest magnitude a value writes
    // reads back without overflow; a text beyond what a value can hold is
    // none.
    const unsigned __int128 largest =
        (~static_cast<unsigned __int128>(0) >> 1) + (negative ? 1 : 0);
    unsigned __int128 units = 0;
    const auto push = [&](unsigned digit) {
        if (units > (largest - digit) / 10)
            return false;
        units = units * 10 + digit;
        return true;
    };
    const auto take = [&](QStringView digits) {
        for (QChar c : digits) {
            if (c < u'0' || c > u'9' || !push(unsigned(c.unicode() - u'0')))
                return false;
        }
        return true;
    };
    if (!take(whole) || !take(fraction))
        return std::nullopt;
    for (qsizetype i = fraction.size(); i < scale; ++i)
        if (!push(0))
            return std::nullopt;
    ExactDecimal d;
    d.m_units = negative ? __int128(0 - units) : __int128(units);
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
    places = std::clamp(places, 0, scale);
    const __int128 step = power10(scale - places);
    const bool negative = m_units < 0;
    const __int128 magnitude = negative ? -m_units : m_units;
    __int128 kept = magnitude / step;
    if ((magnitude % step) * 2 >= step)
        ++kept; // a half goes away from zero, as fixed() rounds
    if (kept == 0)
        return 0.0;
    // The double nearest to kept / 10^places, as reading fixed(places)
    // gives it: below 2^53 and up to 10^22 both are exact doubles, and a
    // division rounds its exact quotient to the nearest double.
    if (kept < (__int128(1) << 53)) {
        const double q = double(qint64(kept)) / double(qint64(power10(places)));
        return negative ? -q : q;
    }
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
