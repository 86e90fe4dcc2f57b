#pragma once

#include <QString>
#include <QStringList>

// The indexes the start makes beside the creation script's tables, one of
// the program's own objects each (ownobjects.h).
namespace startup {

// "CREATE INDEX IF NOT EXISTS" statements for the lookups that must stay
// fast as the file grows, the dates that may want padding among them.
const QStringList& startIndexes();

// The dated tables of the periods, each with the column its date index
// holds (purchase orders keep their date in `time`).
struct DatedColumn {
    const char* table;
    const char* column;
};
inline constexpr DatedColumn datedColumns[] = {
    {"fact", "date"},        {"factb", "date"},    {"sandam", "date"},      {"sandmo", "date"},
    {"editboxmoney", "date"}, {"Masrofat", "date"}, {"freturn", "date"},     {"fbreturn", "date"},
    {"expproducts", "date"}, {"bonc2", "time"},    {"editedfact", "dayedit"},
};

// A date with a one-digit month or day is 8 or 9 characters long
// ("2024-3-7", "2024-03-7"): the rows that may want padding are those, kept
// in an index of their own that a padded file leaves empty, so that a
// start finds them with one seek a table, whatever the years the file
// holds, and finds every one of them, whenever and however it was written.
QString unpaddedTest(const QString& column);

// The start's indexes of the dates that may want padding, one a dated
// table.
QStringList unpaddedDateIndexes();

} // namespace startup
