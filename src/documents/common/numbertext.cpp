/*
 * Turns numbers and stored values into document text, always with "." as the decimal mark. The
 * formatting itself lies in the money helpers; this code chooses the marks and the path by the
 * value's stored type. The overloads for a stored value hand a number to their `double` twin and
 * anything else to `valueText`.
 */
#include "documents/common/numbertext.h"

#include "base/helpers.h"
#include "base/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace doctext {

QString money(double amount, int places)
{
    // Never the interface language's marks: a French screen writes "2,40",
    // its documents "2.40".
    return money::moneyText(places, amount, texts::NumberSymbols{QLatin1Char('.'), QLatin1Char(',')});
}

QString plainNumber(double x)
{
    return money::shortestText(x);
}

namespace {

bool holdsInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool holdsReal(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace

QString valueText(const QVariant& value)
{
    // Type tests come before the null test, so a null byte array gives an empty text, not "null".
    if (holdsInteger(value))
        return value.toString();
    if (holdsReal(value))
        return plainNumber(value.toDouble());
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.isNull() ? QStringLiteral("null") : value.toString();
}

std::optional<double> numberOf(const QVariant& value)
{
    if (holdsInteger(value) || holdsReal(value))
        return value.toDouble();
    return std::nullopt;
}

QString amountText(double amount, int places)
{
    // Rounding comes first, then the shortest text: 20.004 at two places becomes 20.0 and prints
    // "20.0", without padding.
    return plainNumber(money::roundOnDecimalText(places, amount));
}

QString amountText(const QVariant& value, int places)
{
    if (holdsReal(value))
        return amountText(value.toDouble(), places);
    return valueText(value);
}

QString amount(double amount, int places)
{
    // A null group mark leaves the thousands together: 1032.2 at two places reads "1032.20".
    return money::moneyText(places, amount, texts::NumberSymbols{QLatin1Char('.'), QChar()});
}

QString amount(const QVariant& value, int places)
{
    // Unlike `amountText`, this gives a stored integer its decimals too: 150 at two places reads
    // "150.00".
    if (const auto x = numberOf(value))
        return amount(*x, places);
    return valueText(value);
}

QString quantity(double q)
{
    return money::quantityText(q, {QLatin1Char('.'), QLatin1Char(',')});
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
