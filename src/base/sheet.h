#pragma once

#include "base/result.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>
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
//   date     QDate, QDateTime
//   formula  Uncomputed: a formula the file holds without its result
// A date or time is written as the date number of the workbook with a date
// format; the reader gives a number shown in a date format back as a date.
using Cell = QVariant;
using CellRow = QList<Cell>;

// A formula cell saved without the value it computes (a file written by a
// program that does not compute formulas): its value is unknown.
struct Uncomputed {
    bool operator==(const Uncomputed&) const = default;
};

enum class CellKind { Empty, Boolean, Integer, Real, Text, Date, Formula };
CellKind kindOf(const Cell& cell);

// The text of a cell's value: "" for an empty cell and an uncomputed
// formula, an integer in its digits, a real as the shortest text that reads
// back as it ("12.5", a whole real "12.0"), "true" or "false", a date in the ISO
// form, a text as it is.
QString cellText(const Cell& cell);

// A sheet's rows handed one at a time, from row 1: a row the file leaves out
// comes as an empty row, so the n-th row given is the sheet's row n.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row; none after the last; a failure when the rest cannot be
    // read (the rows given before stay valid).
    virtual Result<std::optional<CellRow>> nextRow() = 0;
};

// How a column is shown; both optional.
struct ColumnStyle {
    double width = 0.0;   // in characters, 0 for the default
    QString numberFormat; // an Excel number format ("#,##0.00"), empty for General
};

struct Sheet {
    QString name = QStringLiteral("Sheet1");
    QList<CellRow> rows; // from the first row; a row may be shorter than others
    int boldRows = 0;    // the first rows in bold (headings)
    std::vector<ColumnStyle> columns{}; // from column A
    bool rightToLeft = false;         // the sheet read from the right, as in Arabic
};

// The rows of a sheet held in memory as a row source.
class SheetRows : public RowSource {
public:
    explicit SheetRows(const Sheet& sheet) : m_sheet(sheet) {}
    Result<std::optional<CellRow>> nextRow() override;

private:
    const Sheet& m_sheet;
    qsizetype m_next = 0;
};

} // namespace spreadsheet

Q_DECLARE_METATYPE(spreadsheet::Uncomputed)
