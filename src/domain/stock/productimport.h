#pragma once

#include "base/result.h"
#include "base/sheet.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

class SqlDb;

// Products taken from a workbook's sheet: its first row names the columns,
// five of which the user maps to the barcode, the name, the sale price, the
// purchase price and the quantity; every further row is a product.
namespace stock {

// The texts of the first row, one per cell in column order ("" for an
// empty cell), repeats included.
QStringList headerTexts(const spreadsheet::Sheet& sheet);
QStringList headerTexts(const spreadsheet::CellRow& firstRow);

// The headers offered for mapping: the distinct header texts, each where
// it first occurs.
QStringList headerChoices(const spreadsheet::Sheet& sheet);
QStringList headerChoices(const spreadsheet::CellRow& firstRow);

// The longest product name an import takes, in characters: a name is read
// on screens and tickets, and a longer cell is a mistake in the file.
constexpr int importNameBound = 200;
// The longest barcode, in characters: the longest codes a scanner reads
// (GS1-128) hold 48; a longer cell is no code.
constexpr int importCodeBound = 48;
// The characters a cell of an imported sheet needs to be read to: past the
// longest bound above, a cell is refused whatever follows.
constexpr int importCellChars = std::max(importNameBound, importCodeBound);

// The header chosen for each role; none until chosen. A header that the
// sheet does not have reads as empty in every row.
struct ImportColumns {
    std::optional<QString> barcode;
    std::optional<QString> name;
    std::optional<QString> salePrice;
    std::optional<QString> purchasePrice;
    std::optional<QString> quantity;

    bool complete() const { return barcode && name && salePrice && purchasePrice && quantity; }
};

// What an import did with the rows after the first.
struct ImportOutcome {
    int written = 0;  // new products
    int known = 0;    // skipped: barcode or name already in the catalogue, or earlier in the sheet
    int nameless = 0; // skipped: no name
    // Not imported: a price, cost or quantity that is no number a product
    // can hold: a text that is no number, a date, a formula saved without
    // its result (sheet row numbers, from 2).
    QList<int> refused;
    // Not imported: a name longer than importNameBound (sheet row numbers).
    QList<int> longNames;
    // Not imported: a barcode longer than importCodeBound (sheet row numbers).
    QList<int> longCodes;
    // Not imported: a barcode that is a number the counter cannot read back
    // exactly, beyond a 64-bit whole number (sheet row numbers).
    QList<int> unreadableCodes;
    // Not imported: a name holding a line break or a text direction control
    // (sheet row numbers).
    QList<int> uncleanNames;
};

// Writes the sheet's rows as new products in one unit of work, read against
// the catalogue as it is now and against the rows written before them.
//
// A row's value of a role is the cell under the header of that role; when
// two columns share the header, the rightmost. A row is skipped when its
// name, without quotes, per cent and dollar signs and surrounding blanks, is
// empty or equals a product's name taken the same way, or when its barcode
// is one a product or a `Barcode` row holds (compared as the stored value:
// "0123", "٠١٢٣" and 123 are the same code, "ABC-1" is a code of its own).
// A barcode that is a number is taken only as the whole number the counter
// reads: one of 20 digits, with decimals or an exponent is refused with its
// row, as is a name with a line break or a text direction control. A row
// without barcode gets the code of `now` ("yyMMddHHmmss"), moved on by one
// until it is free. Prices and costs must be numbers of at least 0 (an empty
// cell is 0), the quantity a number (cut to 3 decimals); a date or a formula
// without its result is no number. A name longer than importNameBound, a
// barcode longer than importCodeBound, is refused with its row.
//
// Each product is written with its name as the sheet has it, no unit (one
// blank), one unit per larger unit, no larger variant, no category
// ("لا يوجد"), no expiry ("null"), reorder limit and prices 2 and 3 at 0, and
// its `Barcode` row; no stock journal row. A failing write rolls the whole
// import back (`productImportFailed`). Fails with `importColumnsMissing`
// before reading anything while a role has no header.
Result<ImportOutcome> importProducts(SqlDb& db, const spreadsheet::Sheet& sheet, const ImportColumns& columns,
                                     const QDateTime& now, int places);

// The same import with the rows read one at a time as they are written (a
// workbook streamed from its file), the first row giving the headers. A row
// that cannot be read rolls the import back and fails with the reader's
// failure.
Result<ImportOutcome> importProducts(SqlDb& db, spreadsheet::RowSource& rows, const ImportColumns& columns,
                                     const QDateTime& now, int places);

} // namespace stock
