#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

// A workbook's sheet as rows of typed cells: what the domain builds for an
// export and takes from an import, and what the spreadsheet layer
// (platform/spreadsheet: xlsxwriter.h, xlsxreader.h) writes and reads.
namespace spreadsheet {

// A cell is a QVariant of one of these kinds:
//   empty    an invalid or null QVariant
//   boolean  bool
//   integer  int, qint64 (and the other integer types)
//   real     double
//   text     QString
// A date or time (QDate, QDateTime) is written as the date number of the
// workbook with a date format; the reader gives dates back as numbers.
using Cell = QVariant;
using CellRow = QList<Cell>;

enum class CellKind { Empty, Boolean, Integer, Real, Text, Date };
CellKind kindOf(const Cell& cell);

// The text of a cell's value: "" for an empty cell, an integer in its
// digits, a real as the shortest text that reads back as it ("12.5", a
// whole real "12.0"), "true" or "false", a text as it is.
QString cellText(const Cell& cell);

// How a column is shown; both optional.
struct ColumnStyle {
    double width = 0.0;   // in characters, 0 for the default
    QString numberFormat; // an Excel number format ("#,##0.00"), empty for General
};

struct Sheet {
    QString name = QStringLiteral("Sheet1");
    QList<CellRow> rows; // from the first row; a row may be shorter than others
    int boldRows = 0;    // the first rows in bold (headings)
    std::vector<ColumnStyle> columns; // from column A
    bool rightToLeft = false;         // the sheet read from the right, as in Arabic
};

} // namespace spreadsheet
