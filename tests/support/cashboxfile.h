#pragma once

#include <QString>
#include <QStringList>

// The cash box of a test's data file: its balance, and its four tables as
// text, so that a test compares every row a posting or a cancellation
// touched, or shows that nothing changed.
namespace support {

// `money` row 1 holds `total` (made when missing).
void setCashBalance(double total);
double cashBalance();

// `money`, `editboxmoney`, `fromboxmoney` and `Masrofat`, one "table: a|b|c"
// line per row, in table order; numbers through their decimal text.
QString cashBoxTables();

// The rows of one of those tables as "a|b|c" lines, without the ids that a
// test cannot know in advance.
QStringList journalRows();    // amount|date|time|type|couse|typename|tablee_id
QStringList depositRows();    // amount|date|time|byn|type
QStringList expenseRows();    // foracc|byn|date|time|mas_type|amount

} // namespace support
