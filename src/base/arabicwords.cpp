/*
 * Builds the words of a number from the bottom up: below a hundred, below a thousand, then one
 * group of three digits with its scale word. numberInWords cuts a number into such groups, and
 * partsInWords adds the unit names and the sign. amountInWords splits an amount into whole and
 * fraction and passes both on as parts.
 */
#include "base/arabicwords.h"

#include "base/money.h"

#include <QStringList>

#include <array>

namespace arabicwords {
namespace {

const QString joiner = QStringLiteral(" و");

const std::array<const char16_t*, 10> ones = {
    u"", u"واحد", u"اثنان", u"ثلاثة", u"أربعة", u"خمسة", u"ستة", u"سبعة", u"ثمانية", u"تسعة",
};
const std::array<const char16_t*, 10> tens = {
    u"", u"عشرة", u"عشرون", u"ثلاثون", u"أربعون", u"خمسون", u"ستون", u"سبعون", u"ثمانون", u"تسعون",
};
const std::array<const char16_t*, 10> hundreds = {
    u"", u"مائة", u"مائتان", u"ثلاثمائة", u"أربعمائة", u"خمسمائة", u"ستمائة", u"سبعمائة", u"ثمانمائة", u"تسعمائة",
};

// The words of each power of a thousand: one, two, three to ten, eleven and more.
struct Scale {
    const char16_t* one;
    const char16_t* two;
    const char16_t* few;
    const char16_t* many;
};
const std::array<Scale, 6> scales = {{
    {u"ألف", u"ألفان", u"آلاف", u"ألفا"},
    {u"مليون", u"مليونان", u"ملايين", u"مليونا"},
    {u"مليار", u"ملياران", u"مليارات", u"مليارا"},
    {u"تريليون", u"تريليونان", u"تريليونات", u"تريليونا"},
    {u"كوادريليون", u"كوادريليونان", u"كوادريليونات", u"كوادريليونا"},
    {u"كوينتليون", u"كوينتليونان", u"كوينتليونات", u"كوينتليونا"},
}};

QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

QString belowHundred(int n)
{
    // Zero gives an empty text here; numberInWords says zero itself and skips groups of zero.
    if (n < 10)
        return text(ones[n]);
    if (n == 10)
        return text(tens[1]);
    if (n == 11)
        return QStringLiteral("أحد عشر");
    if (n == 12)
        return QStringLiteral("اثنا عشر");
    // The teens put the ones before the ten: 13 takes ones[3], "ثلاثة عشر".
    if (n < 20)
        return text(ones[n - 10]) + QStringLiteral(" عشر");
    if (n % 10 == 0)
        return text(tens[n / 10]);
    // The ones come before the tens: 34 is "أربعة وثلاثون".
    return text(ones[n % 10]) + joiner + text(tens[n / 10]);
}

QString belowThousand(int n)
{
    const int rest = n % 100;
    if (n < 100)
        return belowHundred(n);
    if (rest == 0)
        return text(hundreds[n / 100]);
    return text(hundreds[n / 100]) + joiner + belowHundred(rest);
}

// A group of thousands to the power `scale` (1 for thousands), count 1 to 999.
QString groupInWords(int count, std::size_t scale)
{
    if (scale == 0)
        return belowThousand(count);
    const Scale& s = scales[scale - 1];
    // One and two are said by the scale word alone, without a number before it.
    if (count == 1)
        return text(s.one);
    if (count == 2)
        return text(s.two);
    const int lastTwo = count % 100;
    // The last two digits choose the form: 103 takes `few`, 111 takes `many`, and 100 or 102 takes
    // `one`.
    const char16_t* word = (lastTwo >= 3 && lastTwo <= 10) ? s.few : (lastTwo >= 11 ? s.many : s.one);
    return belowThousand(count) + QLatin1Char(' ') + text(word);
}

quint64 magnitude(qint64 n)
{
    // Negating in unsigned arithmetic also holds for the smallest qint64, whose magnitude does not
    // fit a qint64.
    return n < 0 ? quint64(0) - quint64(n) : quint64(n);
}

QString withUnit(const QString& words, const Unit& unit)
{
    const QString name = unit.unit.trimmed();
    return name.isEmpty() ? words : words + QLatin1Char(' ') + name;
}

} // namespace

QString numberInWords(quint64 n)
{
    if (n == 0)
        return QStringLiteral("صفر");
    QStringList groups;
    // Groups come off from the right and are put in front: 1000005 gives 5, then 0, which is left
    // out, then 1. The largest quint64 has seven groups, which the six scales and the plain first
    // group just cover.
    for (std::size_t scale = 0; n > 0; ++scale, n /= 1000) {
        const int count = int(n % 1000);
        if (count != 0)
            groups.prepend(groupInWords(count, scale));
    }
    return groups.join(joiner);
}

QString partsInWords(const QList<Part>& parts, bool negative)
{
    QStringList said;
    for (const Part& p : parts) {
        negative = negative || p.number < 0;
        if (p.number != 0)
            said << withUnit(numberInWords(magnitude(p.number)), p.unit);
    }
    if (said.isEmpty())
        said << withUnit(numberInWords(0), parts.isEmpty() ? Unit{} : parts.first().unit);
    const QString words = said.join(QStringLiteral(" و "));
    return negative ? QStringLiteral("سالب ") + words : words;
}

QString amountInWords(double amount, int places, const Unit& unit, const Unit& subunit)
{
    const money::AmountParts split = money::splitAmount(places, amount);
    // The sign goes along separately, because a whole part of 0 cannot carry it.
    return partsInWords({{split.whole, unit}, {split.fraction, subunit}}, split.negative);
}

} // namespace arabicwords
