#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// How documents write numbers.
namespace doctext {

// Money: "," between thousands and exactly `places` decimals after "."
// (none when `places` is below 1), rounded half away from zero.
QString money(double amount, int places);

// A quantity with at most three decimals, a zero fraction left out:
// 2.0 -> "2", 2.5 -> "2.5", 0.1235 -> "0.123", 1.0004 -> "1",
// 1.1004 -> "1.100" (a kept trailing zero stays).
QString quantity(double q);

// The shortest decimal text that reads back as the same number, a whole
// number keeping ".0": 3 -> "3.0", 2.5 -> "2.5".
QString plainNumber(double x);

// The plain text of a stored value, its SQLite type kept as the row holds
// it: an integer in its digits ("150"), a real as plainNumber ("150.0"), a
// text as it is, none as "null".
QString valueText(const QVariant& value);

// An amount in plain number text: first rounded to `places` decimals on its
// decimal text, so that the noise of a sum that should be 0 prints "0.0"
// and never a tiny number; then as valueText (an integer stays bare, a text
// as it is, none "null"). Quantities are not amounts: they print valueText.
QString amountText(const QVariant& value, int places);
QString amountText(double amount, int places);

// An amount of a row or list where the document prints no thousands
// grouping: exactly `places` decimals after "." (none when `places` is
// below 1), rounded half away from zero on the decimal text, so that a row
// reads "20.00" beside its total "1,032.20" and never "20.0". A stored
// value that is no number (a text, none) prints as valueText.
QString amount(double amount, int places);
QString amount(const QVariant& value, int places);

// The number a stored value holds: an integer or a real; none for a text,
// none or anything else.
std::optional<double> numberOf(const QVariant& value);

// x cut toward zero to `places` decimals on its decimal text, without
// rounding: (2, 2.999) -> 2.99.
double cut(double x, int places);

// The text with each Arabic-Indic digit (U+0660 to U+0669) made the
// Western digit of the same value; dates and times are printed so.
QString westernDigits(QString s);

// An amount split for its words into whole units (cut toward zero) and
// hundredths. The hundredths come from the decimal text of the amount at
// fifteen significant digits, so that 12.29 gives 29 and not the 28 of its
// binary product (12.29 - 12) x 100.
struct Hundredths {
    qint64 whole = 0;
    qint64 hundredths = 0;
};
Hundredths splitHundredths(double amount);

} // namespace doctext
