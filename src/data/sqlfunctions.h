#pragma once

#include "base/result.h"

struct sqlite3;

// Functions of our own that every connection to the data file offers its
// statements, so that quantities are stored without float noise and loosely
// stored values are compared in SQL.
//
// cut3(x): a quantity as stock keeps it, x cut toward zero to 3 decimals
// by the money routines' cut, which drops the binary noise of a sum first:
// cut3(7.4999999999999982) is 7.5 (never 7.499), cut3(7.5 + 9.123) is
// 16.623, cut3(1.23456) is 1.234. Zero comes back as +0. NULL stays NULL;
// any other value is taken as its number. The stock's one writer
// (posting::moveStock) stores its sum through it in the same statement:
//   product_quantity = cut3(product_quantity + ?)
//
// stored_date(x): a date as the screens store it ("2024-3-5", Arabic-Indic
// digits, blanks around) as "yyyy-MM-dd", or NULL when it is no day of the
// calendar once its digits are Western and a one-digit month or day is
// padded (pos::padDate). Dates then compare as texts: stored_date(Date_lim) < ?.
//
// padded_date(x): a date text with Western digits and its second and third
// parts (split at the first two "-") padded with "0" to two characters,
// whether or not it names a day: "2024-3-5" reads "2024-03-05", "2024-3"
// reads "2024-03", a text without "-" stays as it is.
//
// western_digits(x): the text with its Arabic-Indic digits made 0 to 9
// (pos::arabicToEnglishNumbers).
//
// round_half(x, places): x rounded to `places` decimals, halves away from
// zero on the floating product, as the cart rounds a line's tax
// (money::roundHalfAwayFromZero): round_half(product_tax * product_quantity, 2).
//
// at_places(x, places): a stored amount without the binary noise around a
// multiple of its last decimal at `places` (money::denoised): at_places(
// -0.1000000000000002, 2) is -0.1, while 10.004 stays 10.004. NULL stays
// NULL and an integer itself; a NULL `places` leaves x as it is. Every
// relative update of a balance, a rest, a paid amount or the box stores
// its result through it at the shop's decimals, read in the same statement
// (atShopPlaces):
//   UPDATE amil SET rasif = at_places(COALESCE(rasif, 0) + ?,
//                                     (SELECT numpart FROM iadadat WHERE mas_id = 1)) WHERE ...
//
// The date and digit functions give NULL for NULL.
namespace sqlfunctions {

// Adds the functions to connection `db`.
Status addTo(sqlite3* db);

// `expression` through at_places at the shop's decimals (`numpart` of the
// settings row), read by the statement itself.
QString atShopPlaces(const QString& expression);

} // namespace sqlfunctions
