#pragma once

#include "base/result.h"
#include "base/sheet.h"

#include <QString>

#include <memory>

// Reading xlsx workbooks (libzip for the package, QXmlStreamReader for its
// parts). A workbook comes from a file the user picked, so its size is
// bounded before anything is unpacked.
namespace spreadsheet {

struct ReadLimits {
    qint64 fileBytes = qint64(50) << 20;   // the workbook file
    qint64 entryBytes = qint64(200) << 20; // one part once unpacked
    qint64 cells = 20'000'000;             // cells of the sheet, empty ones before a value included
    // The characters a cell's text is read to. A longer text (a string, a
    // number, any value) is not read on: it comes back as its first
    // `cellChars` characters and "…", one more than the bound, so that the
    // caller tells it from a text within the bound by its length alone. A
    // row then holds a few MB at most whatever its cells hold.
    qint64 cellChars = 1024;
};

// The workbook's first sheet: its name and its rows from row 1 to the last
// row that holds a row element, each row from column A to its last cell.
// Rows and cells the file leaves out are empty. Cells come back as their
// kind (sheet.h): shared strings and inline strings (rich text runs joined)
// and formula results as text, numbers written without a fraction or an
// exponent that fit 64 bits as integers and every other number as a real,
// booleans as booleans, error values and dates written as text as their
// text. A number shown in a date or time format is a date (QDate, or
// QDateTime when it has a time of day); a formula saved without its result
// is `Uncomputed`. No other style is applied.
//
// Fails with `spreadsheetTooLarge` when the file or one of its parts is
// above the limits, and with `spreadsheetUnreadable` when it is no file,
// no zip package, no workbook, or a workbook without a sheet (or a part
// with a document type declaration, which no workbook has); the detail
// says which.
Result<Sheet> readFirstSheet(const QString& path, const ReadLimits& limits = {});

// The same first sheet read as it is used: `open` reads the package's
// directory, the workbook and its shared strings; each `nextRow` then reads
// the sheet's part on, through a small buffer, up to the end of one row. A
// sheet of a million rows is never held whole, and a caller that wants the
// first row reads no further. The limits hold as in readFirstSheet; a part
// that turns out larger than its limit, or broken, fails the row where
// that shows, with the same keys.
class SheetReader : public RowSource {
public:
    static Result<std::unique_ptr<SheetReader>> open(const QString& path, const ReadLimits& limits = {});
    ~SheetReader() override;

    QString sheetName() const;
    Result<std::optional<CellRow>> nextRow() override;

    struct State;

private:
    explicit SheetReader(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace spreadsheet
