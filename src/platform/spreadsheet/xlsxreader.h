#pragma once

#include "base/result.h"
#include "base/sheet.h"

#include <QString>

// Reading xlsx workbooks (libzip for the package, QXmlStreamReader for its
// parts). A workbook comes from a file the user picked, so its size is
// bounded before anything is unpacked.
namespace spreadsheet {

struct ReadLimits {
    qint64 fileBytes = qint64(50) << 20;   // the workbook file
    qint64 entryBytes = qint64(200) << 20; // one part once unpacked
    qint64 cells = 20'000'000;             // cells of the sheet, empty ones before a value included
};

// The workbook's first sheet: its name and its rows from row 1 to the last
// row that holds a row element, each row from column A to its last cell.
// Rows and cells the file leaves out are empty. Cells come back as their
// kind (sheet.h): shared strings and inline strings (rich text runs joined)
// and formula results as text, numbers written without a fraction or an
// exponent that fit 64 bits as integers and every other number as a real,
// booleans as booleans, error values and dates written as text as their
// text. No style is applied: a date formatted as a date is a number.
//
// Fails with `spreadsheetTooLarge` when the file or one of its parts is
// above the limits, and with `spreadsheetUnreadable` when it is no file,
// no zip package, no workbook, or a workbook without a sheet; the detail
// says which.
Result<Sheet> readFirstSheet(const QString& path, const ReadLimits& limits = {});

} // namespace spreadsheet
