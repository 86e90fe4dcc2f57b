#include "base/money.h"

#include "base/pos.h"
#include "base/texts/language.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace money {
namespace {

// Significant digits kept of a double: every decimal of at most 15 digits
// survives the trip through a double and back.
constexpr int significantDigits = 15;

// A finite number split at its decimal point, digits as characters.
struct Decimal {
    bool negative = false;
    std::string whole;    // at least one digit
    std::string fraction; // empty for a whole value
};

// Needs a finite x. It prints 15 significant digits in scientific form, drops trailing zeros and
// places the point by the exponent: 1234.5 leaves the digits 12345, and exponent 3 puts four of
// them in whole and the 5 in fraction.
Decimal decompose(double x)
{
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, significantDigits - 1);
    std::string_view text(buf, std::size_t(written.ptr - buf));

    Decimal d;
    // Taking the sign from the text, not from x < 0, keeps it for negative zero.
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    digits.reserve(significantDigits);
    for (char c : text.substr(0, e)) {
        if (c != '.')
            digits.push_back(c);
    }
    std::string_view expText = text.substr(e + 1);
    // from_chars accepts no leading plus; with it the exponent would stay 0.
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    // At least one digit remains, so zero still gives whole its "0".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    if (exponent >= 0) {
        const std::size_t wholeLength = std::size_t(exponent) + 1;
        if (digits.size() <= wholeLength) {
            // The digits end before the point: 120000 has digits 12 and wholeLength 6, so four
            // zeros are added.
            d.whole = digits + std::string(wholeLength - digits.size(), '0');
        } else {
            d.whole = digits.substr(0, wholeLength);
            d.fraction = digits.substr(wholeLength);
        }
    } else {
        d.whole = "0";
        // 0.00123 has digits 123 and exponent -3, so two zeros go in front and the fraction is
        // 00123.
        d.fraction = std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    return d;
}

// The decimal cut toward zero to `places` decimals.
Decimal cut(double x, int places)
{
    Decimal d = decompose(x);
    // places must not be negative here: as an unsigned size it would be huge and nothing would be
    // cut.
    if (d.fraction.size() > std::size_t(places))
        d.fraction.resize(std::size_t(places));
    return d;
}

// Parses the digits back to the nearest double. The sign is written even for zero, so -0.5 cut to
// 0 places comes back as negative zero.
double toDouble(const Decimal& d)
{
    std::string text;
    text.reserve(d.whole.size() + d.fraction.size() + 2);
    if (d.negative)
        text.push_back('-');
    text += d.whole;
    if (!d.fraction.empty()) {
        text.push_back('.');
        text += d.fraction;
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Adds one unit in the last place of a digit string.
void incrementDigits(std::string& digits)
{
    // Carries from the right: 1299 turns both nines to 0 and stops at the 2, giving 1300. Only a
    // string of nines leaves the loop, and 999 then grows to 1000.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool allZero(const std::string& digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

// The digits of the decimal rounded to `places` decimals, halves away from
// zero, the last `places` of them after the point.
std::string roundedDigits(const Decimal& d, int places)
{
    // Whole and fraction are joined so that a carry can cross the point: 9.996 at 2 places keeps
    // 999, the dropped 6 raises it to 1000, and the caller reads 10.00.
    std::string digits = d.whole;
    std::string kept = d.fraction.substr(0, std::min(d.fraction.size(), std::size_t(places)));
    kept.resize(std::size_t(places), '0');
    digits += kept;
    // The first dropped digit alone decides. The sign plays no part, so negative values round by
    // magnitude, away from zero.
    if (d.fraction.size() > std::size_t(places) && d.fraction[std::size_t(places)] >= '5')
        incrementDigits(digits);
    return digits;
}

} // namespace

QString shortestText(double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    // The longest positional texts, those of the tiniest doubles, stay under 330 characters, so
    // the buffer holds any finite value.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return s;
}

QString decimalText(double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    const Decimal d = decompose(x);
    QString text;
    text.reserve(int(d.whole.size() + d.fraction.size()) + 3);
    if (d.negative)
        text += QLatin1Char('-');
    text += QLatin1String(d.whole.data(), qsizetype(d.whole.size()));
    text += QLatin1Char('.');
    // A whole value still gets a point and a 0, so callers that search for the point find it in
    // every finite value.
    if (d.fraction.empty())
        text += QLatin1Char('0');
    else
        text += QLatin1String(d.fraction.data(), qsizetype(d.fraction.size()));
    return text;
}

double storableBound(int places)
{
    // Negative places give the bound for 0, which is 1e15; more than 15 places count as 15, which
    // gives a bound of 1.
    return std::pow(10.0, double(significantDigits - std::clamp(places, 0, significantDigits)));
}

bool storableAmount(int places, double x)
{
    return std::isfinite(x) && std::abs(x) < storableBound(places);
}

bool storableQuantity(double quantity)
{
    return storableAmount(quantityPlaces, quantity);
}

double cutTowardZero(int places, double x)
{
    if (!std::isfinite(x))
        return x;
    // A whole value of at most 15 digits has no decimals to cut: the trip
    // through its digits would give it back as it is.
    if (std::abs(x) < 1e15 && std::trunc(x) == x)
        return x;
    // Whole values from 1e15 up also come through here and keep 15 significant digits:
    // 1234567890123456 becomes 1234567890123460.
    return toDouble(cut(x, std::max(places, 0)));
}

QString cutTowardZeroText(int places, double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    places = std::max(places, 0);
    Decimal d = cut(x, places);
    // cut only shortens a fraction, so 2.5 at 2 places needs this zero to become 2.50.
    d.fraction.resize(std::size_t(places), '0');
    QString text;
    text.reserve(int(d.whole.size()) + places + 2);
    if (d.negative)
        text += QLatin1Char('-');
    text += QLatin1String(d.whole.data(), qsizetype(d.whole.size()));
    if (places > 0) {
        text += QLatin1Char('.');
        text += QLatin1String(d.fraction.data(), qsizetype(d.fraction.size()));
    }
    return text;
}

double roundHalfAwayFromZero(int places, double x)
{
    // The power fits a qint64 up to 18 places. Negative places leave it at 1 and so round to a
    // whole number.
    qint64 p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    return std::round(x * double(p)) / double(p);
}

double denoised(int places, double x)
{
    if (!std::isfinite(x))
        return x;
    const double at = roundOnDecimalText(places, x);
    const double scale = std::max(std::abs(x), 1.0);
    const double ulp = std::nextafter(scale, HUGE_VAL) - scale;
    // The fixed 1e-9 rules for magnitudes below 1048576; from there on eight units in the last
    // place are wider, about 1.9e-9 at that value.
    const double noise = std::max(1e-9, 8 * ulp);
    if (std::abs(x - at) > noise)
        return x;
    return at == 0 ? 0.0 : at;
}

QString moneyText(int places, double x, const texts::NumberSymbols& symbols)
{
    if (!std::isfinite(x))
        return QString::number(x);
    places = std::max(places, 0);

    const Decimal d = decompose(x);
    const std::string digits = roundedDigits(d, places);

    // Measured after rounding, because a carry can add a digit: 999.996 at 2 places gives 100000,
    // so four digits are whole and the text is 1,000.00.
    const std::size_t wholeLength = digits.size() - std::size_t(places);
    QString text;
    text.reserve(int(digits.size() + wholeLength / 3) + 2);
    // The sign is judged on the rounded digits: -0.004 at 2 places gives 000 and so no minus.
    if (d.negative && !allZero(digits))
        text += QLatin1Char('-');
    for (std::size_t i = 0; i < wholeLength; ++i) {
        // A separator goes before a digit when the count of whole digits from it to the point is a
        // multiple of three: 1234567 gets one before index 1 and one before index 4.
        if (i > 0 && (wholeLength - i) % 3 == 0 && !symbols.groupSeparator.isNull())
            text += symbols.groupSeparator;
        text += QLatin1Char(digits[i]);
    }
    if (places > 0) {
        text += symbols.decimalPoint;
        text += QLatin1String(digits.data() + wholeLength, qsizetype(places));
    }
    return text;
}

double roundOnDecimalText(int places, double x)
{
    if (!std::isfinite(x))
        return x;
    places = std::max(places, 0);
    const Decimal d = decompose(x);
    const std::string digits = roundedDigits(d, places);
    if (allZero(digits))
        return 0.0;
    const std::size_t wholeLength = digits.size() - std::size_t(places);
    Decimal rounded;
    rounded.negative = d.negative;
    rounded.whole = digits.substr(0, wholeLength);
    rounded.fraction = digits.substr(wholeLength);
    return toDouble(rounded);
}

QString moneyText(int places, double x, QStringView languageCode)
{
    return moneyText(places, x, texts::numberSymbolsFor(texts::tableFor(languageCode)));
}

QString moneyText(int places, double x)
{
    return moneyText(places, x, texts::numberSymbols());
}

double quantitySum(double sum)
{
    return roundOnDecimalText(quantityPlaces, sum);
}

QString quantityText(double q, const texts::NumberSymbols& symbols)
{
    // The decimal text, not the shortest: the binary noise of a sum
    // (0.7 + 0.1 is 0.7999999999999999) is no figure of the quantity.
    const QString text = decimalText(q);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // Only the text of a value that is not finite has no point.
    if (dot < 0)
        return text;
    const QString whole = text.left(dot);
    const QString kept = text.mid(dot + 1, quantityPlaces);
    // A fraction of zeros is dropped, but a nonzero one keeps its trailing zeros: 2.5004 is kept
    // as 500 and reads 2.500.
    if (kept.toLongLong() != 0)
        return whole + symbols.decimalPoint + kept;
    return whole;
}

QString quantityText(double q)
{
    return quantityText(q, texts::numberSymbols());
}

QString fieldText(const QString& pointForm)
{
    const QChar mark = texts::numberSymbols().decimalPoint;
    if (mark == QLatin1Char('.'))
        return pointForm;
    QString text = pointForm;
    // Every point is replaced, so the text must carry no grouping points.
    return text.replace(QLatin1Char('.'), mark);
}

QString pointText(const QString& typed)
{
    const QChar mark = texts::numberSymbols().decimalPoint;
    if (mark == QLatin1Char('.'))
        return typed;
    QString text = typed;
    // A typed point is left alone, so in French both 6,25 and 6.25 give 6.25.
    return text.replace(mark, QLatin1Char('.'));
}

QString amountFieldText(int places, double x)
{
    // The cut text has no grouping, so pointText can turn the field back into a number that
    // parses.
    return fieldText(cutTowardZeroText(places, x));
}

QString editAmountText(int places, double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    places = std::max(places, 0);
    QString text = decimalText(x);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return text;
    qsizetype end = text.size();
    // The zeros beyond `places` say nothing.
    while (end > dot + 1 + places && text.at(end - 1) == QLatin1Char('0'))
        --end;
    text.truncate(end);
    // At 0 places 12.0 has shrunk to a bare "12." and loses the point too, while 12.5 keeps its
    // decimal.
    if (places == 0 && end == dot + 1)
        text.truncate(dot);
    const qsizetype decimals = text.size() - dot - 1;
    if (places > 0 && decimals < places)
        text += QString(places - decimals, QLatin1Char('0'));
    return text;
}

QString editQuantityText(double q)
{
    return quantityText(q, texts::NumberSymbols{QLatin1Char('.'), QChar()});
}

qint64 fractionDigits(int places, double x)
{
    if (places <= 0 || !std::isfinite(x))
        return 0;
    Decimal d = cut(x, places);
    // Without the padding 12.5 at 2 places would read as 5, the same as 12.05.
    d.fraction.resize(std::size_t(places), '0');
    qint64 value = 0;
    std::from_chars(d.fraction.data(), d.fraction.data() + d.fraction.size(), value);
    return value;
}

qint64 fasila(double x)
{
    // The setting is read on each call, so a change of decimal places takes effect at once.
    return fractionDigits(pos::decimalplaces, x);
}

AmountParts splitAmount(int places, double x)
{
    AmountParts parts;
    if (!std::isfinite(x))
        return parts;
    const Decimal d = cut(x, 0);
    std::from_chars(d.whole.data(), d.whole.data() + d.whole.size(), parts.whole);
    parts.fraction = fractionDigits(places, x);
    // -0.004 at 2 places leaves both parts 0 and so does not count as negative.
    parts.negative = x < 0 && (parts.whole != 0 || parts.fraction != 0);
    // The whole part carries the sign as well: -12.5 at 2 places gives whole -12, fraction 50 and
    // negative true.
    if (d.negative)
        parts.whole = -parts.whole;
    return parts;
}

double safeDouble(const QVariant& value, double fallback)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // Numbers pass unchecked, NaN and infinity included; only texts must be finite.
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double parsed = value.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(parsed) ? parsed : fallback;
    }
    default:
        // A bool also ends here and gives the fallback, not 0 or 1.
        return fallback;
    }
}

qint64 safeInt(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // A value above the qint64 maximum would turn negative in the conversion, so it gives 0.
        return value.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? 0 : value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        // The range test below is negated so that NaN, which fails both comparisons, gives 0 too.
        // The limit of 9.2e18 lies just inside the qint64 range, which keeps the cast defined.
        const double whole = std::trunc(value.toDouble());
        // Outside the integer range (or not a number) it spells no integer.
        if (!(whole >= -9.2e18 && whole <= 9.2e18))
            return 0;
        return qint64(whole);
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    default:
        return 0;
    }
}

double lineTotal(int places, const LineAmounts& line)
{
    const auto r = [places](double v) { return roundHalfAwayFromZero(places, v); };
    return r(line.price * line.quantity) + lineTax(places, line) - r(line.discount * line.quantity);
}

double lineTax(int places, const LineAmounts& line)
{
    const auto r = [places](double v) { return roundHalfAwayFromZero(places, v); };
    // Rounding per piece changes the result: 9.99 at 19 % gives 1.90 a piece and 5.70 for three,
    // whereas tax on the whole 29.97 would round to 5.69.
    const double taxPerPiece = r(r(line.price * line.ratePercent) / 100.0);
    return r(taxPerPiece * line.quantity);
}

double cartTotal(int places, const QList<LineAmounts>& lines)
{
    double sum = 0;
    // Each line is rounded before it is added; an empty cart gives 0.
    for (const LineAmounts& line : lines)
        sum += lineTotal(places, line);
    return roundHalfAwayFromZero(places, sum);
}

} // namespace money
