/*
 * Small conversions for typed and stored values: digits of other scripts or keyboard layouts to
 * plain ones, padding of dates and times, lists of maps kept as JSON text in the preferences, and
 * a few number rules. The two digit conversions share mapUnits and differ in their tables;
 * typedNumber and keepLeadingNumber normalise Arabic-Indic digits before they read the text.
 * saveList and loadList are a pair: what the first writes under a key, the second reads back.
 */
#include "base/helpers.h"

#include "base/money.h"
#include "base/prefs.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Replaces one UTF-16 unit by one other, so the length and the positions in the text never change.
QString mapUnits(const QString& text, const QHash<QChar, QChar>& table)
{
    // Most texts have nothing to map: they are given back shared, without
    // the copy that writing into them would make.
    qsizetype first = 0;
    while (first < text.size() && !table.contains(text.at(first)))
        ++first;
    if (first == text.size())
        return text;
    QString out = text;
    // data() detaches the copy from the shared text, so the caller's text is not written to. The
    // loop can start at first, since nothing before it is in the table.
    QChar* units = out.data();
    for (qsizetype i = first; i < out.size(); ++i) {
        const auto it = table.constFind(units[i]);
        if (it != table.constEnd())
            units[i] = it.value();
    }
    return out;
}

const QHash<QChar, QChar>& arabicIndicDigits()
{
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> t;
        for (int i = 0; i < 10; ++i)
            t.insert(QChar(0x0660 + i), QChar('0' + i));
        // For i = 3 this maps U+0663 to "3".
        return t;
    }();
    return table;
}

QString padParts(const QString& text, QChar separator)
{
    // A text already in three or more parts of two characters or more is
    // given back as it is, shared (the dates and times of a long report
    // mostly are).
    qsizetype separators = 0;
    qsizetype partSize = 0;
    bool whole = true;
    for (const QChar c : text) {
        if (c == separator) {
            // Judges the part that has just ended; the last part has no separator after it and is
            // checked after the loop.
            whole = whole && partSize >= 2;
            ++separators;
            partSize = 0;
        } else {
            ++partSize;
        }
    }
    if (whole && partSize >= 2 && separators >= 2)
        return text;
    // "2024-3-5" becomes "2024-03-05", and the time "9:5" gains a third part and becomes
    // "09:05:00". Parts beyond the third are kept.
    QStringList parts = text.split(separator);
    while (parts.size() < 3)
        parts << QStringLiteral("00");
    for (QString& part : parts) {
        if (part.size() < 2)
            part.prepend(QLatin1Char('0'));
    }
    return parts.join(separator);
}

// Whether a value can be written as JSON and read back as the same kind.
bool jsonCarries(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
    case QMetaType::QStringList:
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        // JSON has no form for NaN or infinity, so such a number makes the whole list unfit for
        // saving.
        return std::isfinite(v.toDouble());
    case QMetaType::QVariantList:
        // Lists and maps are searched to any depth; one unfit value inside refuses the container.
        for (const QVariant& e : v.toList()) {
            if (!jsonCarries(e))
                return false;
        }
        return true;
    case QMetaType::QVariantMap:
        for (const QVariant& e : v.toMap()) {
            if (!jsonCarries(e))
                return false;
        }
        return true;
    // Other types, a date for instance, pass only when null, since a real value would not come
    // back as the same type.
    default:
        return v.isNull();
    }
}

} // namespace

namespace pos {

QString arabicToEnglishNumbers(const QString& text)
{
    // The ten Arabic-Indic digits stand together from U+0660: a text
    // without any is given back shared, without a look-up per character.
    const auto isArabicIndicDigit = [](QChar c) { return c.unicode() >= 0x0660 && c.unicode() <= 0x0669; };
    if (std::none_of(text.begin(), text.end(), isArabicIndicDigit))
        return text;
    return mapUnits(text, arabicIndicDigits());
}

std::optional<double> typedNumber(const QString& text)
{
    // NaN serves as the mark for unreadable text, because 0 is a number someone may well type.
    const double value = money::safeDouble(arabicToEnglishNumbers(text), std::nan(""));
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

QString keepLeadingNumber(const QString& text)
{
    // Each piece of the pattern is optional, so it matches any text, if only with nothing:
    // "12.5kg" gives "12.5", "1.2.3" gives "1.2" and "abc" gives an empty text.
    static const QRegularExpression leading(QStringLiteral("^[0-9]*\\.?[0-9]*"));
    return leading.match(arabicToEnglishNumbers(text)).captured(0);
}

QString padDate(const QString& date)
{
    return padParts(date, QLatin1Char('-'));
}

QString padTime(const QString& time)
{
    return padParts(time, QLatin1Char(':'));
}

Status saveList(const QList<QVariantMap>& list, const QString& key)
{
    QJsonArray array;
    for (const QVariantMap& map : list) {
        if (!jsonCarries(map))
            return Failure::technical(QStringLiteral("saveList: a value JSON cannot carry under ") + key);
        array.append(QJsonObject::fromVariantMap(map));
    }
    // Reached only after each map has passed the check, so a refused list leaves the stored text
    // untouched.
    prefs::setText(key, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    return prefs::save();
}

Result<QList<QVariantMap>> loadList(const QString& key)
{
    // A key that was never saved reads as an empty list, not as a failure.
    const QString text = prefs::textOr(key, QStringLiteral("[]"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return Failure::technical(QStringLiteral("loadList %1: %2").arg(key, error.errorString()));
    if (!doc.isArray())
        return Failure::technical(QStringLiteral("loadList %1: not a list").arg(key));
    QList<QVariantMap> out;
    for (const QJsonValue& v : doc.array()) {
        // One element of another kind fails the whole load; no partial list is returned.
        if (!v.isObject())
            return Failure::technical(QStringLiteral("loadList %1: an element is not a map").arg(key));
        out.append(v.toObject().toVariantMap());
    }
    return out;
}

Result<qint64> ceilDiv(double a, double b)
{
    const double quotient = a / b;
    // An infinite or NaN quotient has to be stopped here, as the cast to qint64 below has no
    // defined result for it.
    if (b == 0 || !std::isfinite(quotient))
        return Failure::technical(QStringLiteral("ceilDiv: no whole quotient of %1 by %2").arg(a).arg(b));
    const auto q = qint64(std::trunc(quotient));
    // std::fmod takes the sign of the dividend; the rule wants 0 <= r < |b|.
    double r = std::fmod(a, b);
    if (r < 0)
        r += std::abs(b);
    // 7 by 2 truncates to 3 with remainder 1 and gives 4; 6 by 2 leaves no remainder and stays 3.
    return r > 0 ? q + 1 : q;
}

double manualAbs(double x)
{
    // NaN fails the comparison with 0, so it is tested by itself and returned as it came.
    if (x >= 0 || std::isnan(x))
        return x;
    return -x;
}

} // namespace pos

namespace sddd {
namespace {

// The keys are the characters that the unshifted digit row of a French AZERTY keyboard types, from
// 1 to 0.
const QHash<QChar, QChar>& arabicToDigitMapping()
{
    static const QHash<QChar, QChar> table = {
        {QChar(0x0026), QLatin1Char('1')}, // &
        {QChar(0x00E9), QLatin1Char('2')}, // é
        {QChar(0x0022), QLatin1Char('3')}, // "
        {QChar(0x0027), QLatin1Char('4')}, // '
        {QChar(0x0028), QLatin1Char('5')}, // (
        {QChar(0x002D), QLatin1Char('6')}, // -
        {QChar(0x00E8), QLatin1Char('7')}, // è
        {QChar(0x005F), QLatin1Char('8')}, // _
        {QChar(0x00E7), QLatin1Char('9')}, // ç
        {QChar(0x00E0), QLatin1Char('0')}, // à
    };
    return table;
}

} // namespace

// "&é" becomes "12", while digits and other characters outside the table pass through. A real
// hyphen turns into 6, so "12-3" gives "1263": use it only on texts meant to be pure digits.
QString convertArabicLayoutToDigits(const QString& text)
{
    return mapUnits(text, arabicToDigitMapping());
}

} // namespace sddd
