#pragma once

#include "base/texts/language.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

// The number and money routines that every screen and document shares.
//
// Amounts are cut, not rounded: a cut drops the digits beyond the wanted
// place from the number's decimal text. Only the cart totals round (half
// away from zero on the floating product), and the money text rounds half
// away from zero on the decimal text. Each routine is named for its rule;
// the names the rest of the program calls them by follow at the end.
//
// The decimal text of a number is its shortest decimal form with at most 15
// significant digits, written positionally (never with an exponent), with
// the fraction "0" for a whole value. Fifteen digits is what a double holds
// exactly, so the binary noise of a sum or a product does not survive:
// 0.29 x 100 (28.999999999999996) has the text 29.0 and 0.1 + 0.2 the text
// 0.3, while 2.999 keeps its three decimals.
namespace money {

// The decimal text described above: "-0.0" for negative zero, "5.0" for five,
// "0.0000000000000000555111512312578" for 5.551115123125783e-17. A value that
// is not finite gives the platform's text for it.
QString decimalText(double x);

// The shortest decimal text that reads back as exactly x, written
// positionally, a whole value keeping ".0": 3 -> "3.0", 2.5 -> "2.5",
// 0.1 + 0.2 -> "0.30000000000000004". A value that is not finite gives the
// platform's text for it.
QString shortestText(double x);

// What a stored amount or quantity may be. A double holds 15 significant
// digits exactly, so a value written with `places` decimals keeps its last
// decimal, alone and in sums, while its magnitude stays below
// 10^(15 - places): 10,000,000,000,000 for money at 2 places, and
// 1,000,000,000,000 for a quantity at its 3 places. A value at or beyond
// the bound, or one that is not finite, is refused wherever it would be
// typed or written. Places are taken as 0 to 15.
inline constexpr int quantityPlaces = 3;
double storableBound(int places);
bool storableAmount(int places, double x);
bool storableQuantity(double quantity);

// x cut toward zero to `places` decimals (a negative count counts as 0).
// 2.999 -> 2.99, -2.999 -> -2.99, (0, -0.5) -> negative zero. A value that
// is not finite comes back unchanged.
double cutTowardZero(int places, double x);

// A typed amount of money as the shop takes it, on every road that takes
// one: cut toward zero to the shop's decimals, as every figure the shop shows
// or types is. 10.995 -> 10.99, 12.3456 -> 12.34, 0.004 -> 0 (which no road
// accepts).
inline double typedAmount(int places, double x) { return cutTowardZero(places, x); }

// The same cut as text with exactly `places` decimals, padded with zeros;
// with 0 places the integer part alone, sign included ("-0" for -0.5).
QString cutTowardZeroText(int places, double x);

// x rounded to `places` decimals, halves away from zero, on the floating
// product x * 10^places: 1.005 -> 1.0 (the product is 100.49999999999999),
// 0.125 -> 0.13, (0, -2.5) -> -3.
double roundHalfAwayFromZero(int places, double x);

// x rounded to `places` decimals, halves away from zero, on its decimal
// text, as the money text rounds: 1.005 -> 1.01, 2.675 -> 2.68, and the
// noise of a sum that should be zero (5.684341886080802e-14) -> 0. A value
// that rounds to zero is +0, never negative zero.
double roundOnDecimalText(int places, double x);

// A stored amount brought to the multiple of the last decimal at `places`
// that it lies within binary noise of: within 1e-9, or within a few units
// in its own last place for a magnitude where that is more. The noise of a
// sum of amounts at the shop's decimals goes (-0.1000000000000002 -> -0.1,
// 5.551115123125783e-17 -> 0, 33.400000000000006 -> 33.4), while an amount
// that really holds finer decimals (10.004 at 2 places) stays as it is. A
// value that ends at zero is +0; one that is not finite comes back
// unchanged.
double denoised(int places, double x);

// Money text: thousands grouping and exactly `places` decimals (fewer than 1
// counts as none), rounded half away from zero on the decimal text, with the
// given separators (a null group separator writes no grouping). Digits are
// always Western. A value that rounds to zero carries no minus sign.
QString moneyText(int places, double x, const texts::NumberSymbols& symbols);
// The same with the separators of a language: French ("fr") writes "," before
// the decimals and U+202F between thousands, every other language "." and ",".
QString moneyText(int places, double x, QStringView languageCode);
// The same in the current UI language.
QString moneyText(int places, double x);

// A sum of quantities (the pieces of a cart) at the quantities' three
// decimals, rounded half away from zero on its decimal text: the sum of a
// thousand lines of 0.1 (99.9999999999986) is 100.
double quantitySum(double sum);

// A quantity: at most three decimals (cut) of its decimal text, a zero
// fraction left out, no thousands grouping, with the given decimal mark:
// 2.0 -> "2", 2.5 -> "2.5", 0.1235 -> "0.123", 1.0004 -> "1", 1.1004 ->
// "1.100", 0.7 + 0.1 -> "0.8".
QString quantityText(double q, const texts::NumberSymbols& symbols);
// The same in the current UI language ("2,5" in French).
QString quantityText(double q);

// An editable number field speaks the current language too. fieldText
// writes a number text of digits and one point (what such a field keeps)
// with the language's decimal mark: "6.25" reads "6,25" in French.
// pointText reads the mark typed into the field back as the point, so that
// what the field holds parses as before: "6,25" -> "6.25" in French. In a
// language whose mark is the point both give the text unchanged.
QString fieldText(const QString& pointForm);
QString pointText(const QString& typed);
// An amount written into an editable field: cut to `places` decimals, as
// fieldText ("0,00" for 0 at 2 places in French).
QString amountFieldText(int places, double x);
// The point form an editable field of a stored amount starts from: its
// decimal text with at least `places` decimals, padded with zeros, and any
// finer ones it holds kept, so that saving the field unchanged changes
// nothing: (2, 10.5) -> "10.50", (2, 10.555) -> "10.555", (0, 12) -> "12".
QString editAmountText(int places, double x);
// The point form of a quantity's editable field: quantityText with the
// point ("2" for 2.0, "2.5").
QString editQuantityText(double q);

// The fraction digits of x at `places` decimals (cut, padded with zeros)
// read as an integer, without the sign: (2, 12.5) -> 50, (2, 12.05) -> 5,
// (3, 12.25) -> 250, (2, -12.5) -> 50. Always 0 with 0 places.
qint64 fractionDigits(int places, double x);
// The same at the shop's decimal places (pos::decimalplaces).
qint64 fasila(double x);

// The parts of an amount that the amount-in-words converter says: the
// whole units cut toward zero, the fraction digits at `places`, and whether
// the amount is below zero (also between -1 and 0, where the whole part
// alone cannot carry the sign).
struct AmountParts {
    qint64 whole = 0;
    qint64 fraction = 0;
    bool negative = false;
};
AmountParts splitAmount(int places, double x);

// A loosely typed value as a number: a number gives itself, a text the
// finite number it spells (surrounding blanks allowed); anything else, an
// empty value included, gives `fallback`.
double safeDouble(const QVariant& value, double fallback);
// A loosely typed value as an integer: a number gives its integer part (cut
// toward zero), a text the integer it spells ("3.5" spells none); anything
// else gives 0.
qint64 safeInt(const QVariant& value);

// One cart line's share of the total, with R = roundHalfAwayFromZero at
// `places`: R(price x quantity) + R(R(R(price x rate) / 100) x quantity)
// - R(discount x quantity). The tax is rounded per piece first, then
// multiplied by the quantity; `discount` is per piece, `ratePercent` is 19
// for 19 %.
struct LineAmounts {
    double price = 0;
    double quantity = 0;
    double ratePercent = 0;
    double discount = 0;
};
double lineTotal(int places, const LineAmounts& line);
// The tax share of lineTotal: R(R(R(price x rate) / 100) x quantity), the tax
// the customer is charged for the line.
double lineTax(int places, const LineAmounts& line);

// The cart total: the sum of the line totals, rounded once more at `places`
// so that the binary noise of the sum (32.97 + 6.27 - 1.5 is
// 37.739999999999995) never shows as one unit less in figures or in words.
double cartTotal(int places, const QList<LineAmounts>& lines);

} // namespace money

// The names the screens and documents call these routines by.
namespace doubleronded {
inline double doubleronded(int n, double x) { return money::cutTowardZero(n, x); }
inline QString doublerondedString(int n, double x) { return money::cutTowardZeroText(n, x); }
} // namespace doubleronded

namespace formatdrhm {
inline QString textformat(int n, double x) { return money::moneyText(n, x); }
inline QString textformat(int n, double x, QStringView languageCode) { return money::moneyText(n, x, languageCode); }
} // namespace formatdrhm
