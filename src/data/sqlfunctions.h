#pragma once

// Functions of our own that every connection to the data file offers its
// statements, so that loosely stored values are compared in SQL.

struct sqlite3;

namespace sqlfunctions {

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
// Each gives NULL for NULL.
bool install(sqlite3* db);

} // namespace sqlfunctions
