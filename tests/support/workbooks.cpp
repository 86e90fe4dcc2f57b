/*
 * Writes and reads spreadsheet files by running short Python programs in a process of their own.
 * Each helper hands its path and texts to python() as arguments, and what the program prints is
 * the one thing that comes back. A failed program is recorded as a test failure without stopping
 * the test, so the caller goes on with an empty result.
 */
#include "support/workbooks.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace support {
namespace {

// The system's Python, which has Debian's openpyxl, before any other.
QString pythonProgram()
{
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    // Without a python3 in /usr/bin the bare name is given, and QProcess looks it up on the PATH.
    return system.isEmpty() ? QStringLiteral("python3") : system;
}

} // namespace

QString python(const QString& program, const QStringList& args)
{
    QProcess p;
    // Under -c, sys.argv[0] is "-c" itself, so the first of `args` is sys.argv[1].
    p.start(pythonProgram(), QStringList{QStringLiteral("-c"), program} + args);
    // waitForFinished gives false when the process did not start as well as after 60 seconds; a
    // crash or a nonzero exit code fails too.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

void openpyxlWorkbook(const QString& path, const QString& sheets)
{
    // A new openpyxl workbook comes with a sheet of its own, removed here so that the file holds
    // just the sheets asked for.
    python(QStringLiteral(R"(
import json, sys, openpyxl
wb = openpyxl.Workbook()
wb.remove(wb.active)
for s in json.loads(sys.argv[2]):
    ws = wb.create_sheet(s["name"])
    for row in s["rows"]:
        ws.append(row)
wb.save(sys.argv[1])
)"),
           {path, sheets});
}

QJsonArray openpyxlCells(const QString& path)
{
    const QString out = python(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[{"t": type(c.value).__name__, "v": c.value} for c in r] for r in ws.iter_rows()]))
)"),
                               {path});
    // Empty output from a failed program parses to a null document, whose array is empty.
    return QJsonDocument::fromJson(out.toUtf8()).array();
}

void handMadeWorkbook(const QString& path, const QString& sheetData, const QString& sharedStrings,
                      const QString& secondSheet, const QString& styles)
{
    // The texts go into the XML unescaped, so they must be well-formed markup already. All five
    // arguments are passed even when empty, as the program unpacks exactly five; an empty one
    // leaves out both its part and its relationship, except for the first sheet, which is written
    // regardless.
    python(QStringLiteral(R"(
import sys, zipfile
path, data, strings, second, styles = sys.argv[1:6]
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
sheets = '<sheet name="Products" sheetId="1" r:id="rId1"/>'
rels = '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>' % rel
if second:
    sheets += '<sheet name="Other" sheetId="2" r:id="rId2"/>'
    rels += '<Relationship Id="rId2" Type="%s/worksheet" Target="worksheets/sheet2.xml"/>' % rel
if strings:
    rels += '<Relationship Id="rId9" Type="%s/sharedStrings" Target="sharedStrings.xml"/>' % rel
if styles:
    rels += '<Relationship Id="rId8" Type="%s/styles" Target="styles.xml"/>' % rel
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr('xl/workbook.xml', '<workbook xmlns="%s" xmlns:r="%s"><sheets>%s</sheets></workbook>' % (main, rel, sheets))
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">%s</Relationships>' % rels)
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (main, data))
    if second:
        z.writestr('xl/worksheets/sheet2.xml', '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (main, second))
    if strings:
        z.writestr('xl/sharedStrings.xml', '<sst xmlns="%s">%s</sst>' % (main, strings))
    if styles:
        z.writestr('xl/styles.xml', '<styleSheet xmlns="%s">%s</styleSheet>' % (main, styles))
)"),
           {path, sheetData, sharedStrings, secondSheet, styles});
}

} // namespace support
