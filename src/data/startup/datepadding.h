#pragma once

#include "base/result.h"

#include <QString>
#include <QVariantList>

class SqlDb;

namespace startup {

// Writes the dates that earlier versions stored with a one-digit month or
// day ("2024-3-7", "2024-03-7", "2024-3-07") in the padded form
// "yyyy-MM-dd", in every table a report period selects on by its date, so
// that such rows fall in the periods they belong to; and the cash
// journal's times kept with one-digit parts ("9:5:7") as "HH:mm:ss", of the
// rows written since the last start (the settings row keeps the last row
// checked).
// A text that padding does not make a day of the calendar (or a time of
// the day) is left as it is, and so is every date already padded. Each row
// is written only while it still holds the text read, so that a change
// made meanwhile on another workstation stands, and a second run changes
// nothing. The dates are found on an index of each table's dates of 8 or 9
// characters (startindexes.h): a file without such dates costs one
// short indexed read a table, whatever the years it holds.
Status padStoredDates(SqlDb& db);

// One read of a column's dates that may want padding, in the order of the
// column and the rowid, from past the row given (an empty text and -1 for
// the first read). Gives the row's rowid and the text.
struct UnpaddedRead {
    QString sql;
    QVariantList args;
};
UnpaddedRead unpaddedDatesOf(const QString& table, const QString& column, const QString& afterText, qint64 afterRow);

} // namespace startup
