#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// Small stateless routines that many screens and documents share.
namespace pos {

// Turns the Arabic-Indic digits U+0660..U+0669 into 0..9; everything else
// (Persian digits included) stays. Applied to every date or time text before
// it is stored, shown or compared.
QString arabicToEnglishNumbers(const QString& text);

// A number typed into a field: Western or Arabic-Indic digits, blanks
// around allowed; none for a text that is no finite number.
std::optional<double> typedNumber(const QString& text);

// The leading part of a typed amount that is digits with at most one
// decimal point, Arabic-Indic digits read as 0 to 9: "12.5x" keeps "12.5",
// "1.2.3" keeps "1.2". Money fields keep only this as the user types.
QString keepLeadingNumber(const QString& text);

// Zero-pads every part of a date split at "-" (or a time split at ":") to
// two characters and fills missing parts with "00" up to three, so that old
// rows compare and parse alike: "2024-3-7" gives "2024-03-07", "" "0-00-00".
QString padDate(const QString& date);
QString padTime(const QString& time);

// A list of maps kept as JSON text under one preference key. An absent key
// reads as an empty list; a stored text that is no JSON list of objects is
// an error (and is left as it is).
Status saveList(const QList<QVariantMap>& list, const QString& key);
Result<QList<QVariantMap>> loadList(const QString& key);

// Whole packs for a quantity: the truncated quotient, plus one when the
// Euclidean remainder is above 0 ((-5, 2) gives -1). Fails when b is 0 or the
// quotient is not finite.
Result<qint64> ceilDiv(double a, double b);

// The magnitude of x; NaN and -0.0 come back unchanged.
double manualAbs(double x);

} // namespace pos

namespace sddd {

// Repairs scanner input typed on a French AZERTY layout: the unshifted top
// row & é " ' ( - è _ ç à becomes 1 2 3 4 5 6 7 8 9 0; other characters stay.
// Only for scanned or typed codes: it also turns "-" and "'" into digits.
QString convertArabicLayoutToDigits(const QString& text);

} // namespace sddd
