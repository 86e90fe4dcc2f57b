#pragma once

#include "base/result.h"
#include "base/sheet.h"

#include <QList>
#include <QString>

// Writing xlsx workbooks (libxlsxwriter).
namespace spreadsheet {

// Writes the sheets, in order, as one workbook at `path`, replacing a file
// of that name only once the whole workbook is written: a failure leaves
// an earlier file as it was. Each cell keeps its kind: a text as a string,
// a boolean as a boolean, an integer and a real as numbers, an empty cell
// as nothing. An integer that a workbook number cannot hold exactly
// (beyond 2^53) is written as the text of its digits, so that no digit of
// a long code is lost. Fails with `spreadsheetNotWritten` (the detail says
// why: folder not writable, a text longer than a cell holds, too many
// rows, a sheet name the format refuses).
Status writeWorkbook(const QString& path, const QList<Sheet>& sheets);

} // namespace spreadsheet
