#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

// Workbooks made and read by openpyxl, the reference the spreadsheet layer
// is held against.
namespace support {

// Runs a Python 3 program (with openpyxl) given as text, with its
// arguments; gives what it writes on standard output. A program that fails
// fails the test and gives nothing.
QString python(const QString& program, const QStringList& args = {});

// Writes a workbook with openpyxl: `sheets` is a JSON list of
// {"name": ..., "rows": [[cell, ...], ...]}, each cell a JSON string,
// integer, real (written with a point), boolean or null.
void openpyxlWorkbook(const QString& path, const QString& sheets);

// The first sheet of a workbook as openpyxl reads it: a list of rows of
// cells, each {"t": type name, "v": value} ("str", "int", "float", "bool",
// "NoneType").
QJsonArray openpyxlCells(const QString& path);

// A workbook package put together from its parts as given: the sheet's
// XML (the <sheetData> content), the shared strings (<si> items, none for
// no part) and the name of the first sheet; with `secondSheet` a second
// sheet follows it; with `styles` a styles part of that content (the
// <numFmts> and <cellXfs> elements).
void handMadeWorkbook(const QString& path, const QString& sheetData, const QString& sharedStrings = QString(),
                      const QString& secondSheet = QString(), const QString& styles = QString());

} // namespace support
