#pragma once

#include <QList>
#include <QString>

#include <functional>

// Amounts in Arabic words with the shop's own currency names.
//
// Numbers are said in the neutral (masculine) form, groups from the largest
// down joined with " و": 1234 is "ألف ومائتان وأربعة وثلاثون". A unit name is
// written after its number as the settings hold it (no plural forms are
// made of a name the shop typed). The parts of an amount are joined with
// " و " and a part of zero is left out, unless every part is zero.
namespace arabicwords {

// A currency unit as the settings name it (`omla`, `omlapart`).
struct Unit {
    QString unit;
};

// One part of an amount: a count of one unit.
struct Part {
    qint64 number = 0;
    Unit unit;
};

// The words of a whole number of at least 0: "صفر", "واحد", ... up to the
// largest 64-bit value.
QString numberInWords(quint64 n);

// The words of the parts in order, each by its magnitude. "سالب" comes first
// when `negative` is set or any part is below 0.
QString partsInWords(const QList<Part>& parts, bool negative = false);

// The words of an amount: its whole units (cut toward zero) with `unit` and
// its fraction digits at `places` decimals with `subunit`; "سالب" first for
// any amount below 0, also between -1 and 0.
QString amountInWords(double amount, int places, const Unit& unit, const Unit& subunit);

// A converter with amountInWords' arguments: the invoice layouts take one,
// amountInWords itself, so that a test can show what they asked of it.
using AmountWords = std::function<QString(double amount, int places, const Unit& unit, const Unit& subunit)>;

} // namespace arabicwords
