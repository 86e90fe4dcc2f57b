#include "documents/common/numbertext.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace doctext {

namespace {

// Groups the digits of a non-negative integer text by thousands.
QString grouped(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// The decimal text of x at fifteen significant digits, positional.
QString decimal15(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    QString s = QString::fromLatin1(buf);
    if (s.contains(QLatin1Char('e'))) {
        std::snprintf(buf, sizeof buf, "%.17f", x);
        s = QString::fromLatin1(buf);
    }
    return s;
}

} // namespace

QString money(double amount, int places)
{
    const int n = places < 1 ? 0 : places;
    // Round half away from zero on the decimal text, not the binary value.
    const QString text = decimal15(std::fabs(amount));
    const int dot = int(text.indexOf(QLatin1Char('.')));
    QString whole = dot < 0 ? text : text.left(dot);
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    bool carry = frac.size() > n && frac[n] >= QLatin1Char('5');
    frac = frac.left(n).leftJustified(n, QLatin1Char('0'));
    QString digits = whole + frac;
    for (int i = int(digits.size()) - 1; carry && i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            carry = false;
        }
    }
    if (carry)
        digits.prepend(QLatin1Char('1'));
    whole = digits.left(digits.size() - n);
    frac = digits.right(n);
    const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString out = (amount < 0 && !zero ? QStringLiteral("-") : QString()) + grouped(whole);
    if (n > 0)
        out += QLatin1Char('.') + frac;
    return out;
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
    const QString text = decimal15(x);
    const int dot = int(text.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return x;
    return text.left(dot + 1 + std::max(places, 0)).toDouble();
}

QString westernDigits(QString s)
{
    for (QChar& c : s) {
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
            c = QChar(u'0' + (c.unicode() - 0x0660));
    }
    return s;
}

Hundredths splitHundredths(double amount)
{
    // Both parts from the same decimal text: 12.999999999999998 is 13.
    Hundredths out;
    const QString text = decimal15(std::fabs(amount));
    const int dot = int(text.indexOf(QLatin1Char('.')));
    out.whole = (dot < 0 ? text : text.left(dot)).toLongLong() * (amount < 0 ? -1 : 1);
    if (dot >= 0)
        out.hundredths = text.mid(dot + 1, 2).leftJustified(2, QLatin1Char('0')).toLongLong();
    return out;
}

} // namespace doctext
