// The workbook writer, held against openpyxl: each cell keeps its kind, a
// long code keeps its digits, the sheet's options arrive, and a workbook
// that cannot be written leaves the earlier file as it was.
#include "platform/spreadsheet/xlsxreader.h"
#include "platform/spreadsheet/xlsxwriter.h"

#include "support/qtprinters.h"
#include "support/workbooks.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A row of openpyxl cells as "type:value" texts.
QStringList cells(const QJsonArray& row)
{
    QStringList out;
    for (const QJsonValue& c : row) {
        const QJsonObject o = c.toObject();
        // Text, numbers and booleans all go through QVariant to reach one string form, so an empty
        // cell ends at its colon, as "NoneType:" does below.
        out << o.value(QStringLiteral("t")).toString() + QLatin1Char(':') + o.value(QStringLiteral("v")).toVariant().toString();
    }
    return out;
}

// Each test gets its own temporary folder, deleted with the fixture, so no test meets another's
// workbook.
class WriterTest : public ::testing::Test {
protected:
    // Only joins the name to the folder and creates nothing, which the missing-folder check below
    // depends on.
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

TEST_F(WriterTest, EachCellKeepsItsKindAsOpenpyxlReadsIt)
{
    spreadsheet::Sheet sheet;
    // The last row starts at 2^53 + 1, the first whole number a double cannot hold: as a number it
    // would come back as 9007199254740992. In the row above, 0.1 + 0.2 is 0.30000000000000004 in a
    // double and is expected back as 0.3, without the trailing noise.
    sheet.rows = {
        {QStringLiteral("product_id"), QStringLiteral("product_name"), QStringLiteral("product_price")},
        {qint64(6111245000123), QStringLiteral("حليب \"كامل\" 50%"), 12.5},
        {QStringLiteral("ABC-1"), QVariant(), 0.1 + 0.2},
        {qint64(9007199254740993), true, -3},
    };
    const QString file = path("kinds.xlsx");
    ASSERT_TRUE(spreadsheet::writeWorkbook(file, {sheet}).ok());

    const QJsonArray rows = support::openpyxlCells(file);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(cells(rows[0].toArray()), (QStringList{"str:product_id", "str:product_name", "str:product_price"}));
    EXPECT_EQ(cells(rows[1].toArray()), (QStringList{"int:6111245000123", "str:حليب \"كامل\" 50%", "float:12.5"}));
    EXPECT_EQ(cells(rows[2].toArray()), (QStringList{"str:ABC-1", "NoneType:", "float:0.3"}));
    // A code a workbook number cannot hold exactly keeps its digits as text.
    EXPECT_EQ(cells(rows[3].toArray()), (QStringList{"str:9007199254740993", "bool:true", "int:-3"}));

    // Read back by the program's own reader.
    auto back = spreadsheet::readFirstSheet(file);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value().name, QStringLiteral("Sheet1"));
    EXPECT_EQ(back.value().rows[1][0], QVariant(qint64(6111245000123)));
    EXPECT_EQ(back.value().rows[1][1], QVariant(QStringLiteral("حليب \"كامل\" 50%")));
    EXPECT_EQ(back.value().rows[3][1], QVariant(true));
}

TEST_F(WriterTest, SheetsNamesBoldHeadingsFormatsAndDirectionArrive)
{
    spreadsheet::Sheet first;
    first.name = QStringLiteral("المبيعات");
    first.boldRows = 1;
    first.rightToLeft = true;
    first.columns = {{20.0, QString()}, {0.0, QStringLiteral("#,##0.00")}};
    first.rows = {{QStringLiteral("اليوم"), QStringLiteral("المبلغ")}, {QDate(2024, 3, 5), 1500.5}};
    spreadsheet::Sheet second;
    second.name = QStringLiteral("Second");
    second.rows = {{1}};
    const QString file = path("options.xlsx");
    ASSERT_TRUE(spreadsheet::writeWorkbook(file, {first, second}).ok());

    // A2 must arrive as a date and not as a bare number: openpyxl returns a datetime only for a
    // cell with a date format, and date() on a number would end the script with an error.
    const QString out = support::python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
print(wb.sheetnames, ws['A1'].font.b, ws.sheet_view.rightToLeft, ws['B2'].number_format, ws['A2'].value.date(), ws['B2'].value)
)"),
                                        {file});
    EXPECT_EQ(out.trimmed(), QStringLiteral("['المبيعات', 'Second'] True True #,##0.00 2024-03-05 1500.5"));
}

TEST_F(WriterTest, AWorkbookReplacesTheFileOnlyOnceItIsWhole)
{
    // The steps below work on this one file, so each result depends on the one before it: created,
    // replaced, then left alone by failed writes.
    const QString file = path("products.xlsx");
    spreadsheet::Sheet one;
    one.rows = {{QStringLiteral("first")}};
    ASSERT_TRUE(spreadsheet::writeWorkbook(file, {one}).ok());
    // A new workbook is readable by others, not private as its staging file.
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::ReadOther);
    // A replaced one keeps the permissions it had.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    // permissions() reports the current user's access beside the owner's, so the set holds both
    // pairs; with the owner's alone the equality check below would fail.
    ASSERT_TRUE(QFile::setPermissions(file, ownerOnly));
    spreadsheet::Sheet two;
    two.rows = {{QStringLiteral("second")}};
    ASSERT_TRUE(spreadsheet::writeWorkbook(file, {two}).ok());
    EXPECT_EQ(spreadsheet::readFirstSheet(file).value().rows[0][0], QVariant(QStringLiteral("second")));
    EXPECT_EQ(QFile::permissions(file), ownerOnly);

    // A sheet name the format refuses, and a text longer than a cell holds.
    spreadsheet::Sheet badName;
    badName.name = QStringLiteral("a/b");
    spreadsheet::Sheet longText;
    longText.rows = {{QString(40000, QLatin1Char('x'))}};
    // Both sheets break an Excel limit: a name may not contain a slash, and a cell holds at most
    // 32767 characters against the 40000 here. Reading the file after each refusal shows that the
    // earlier content survived, which the failed status alone would not.
    for (const spreadsheet::Sheet& bad : {badName, longText}) {
        Status s = spreadsheet::writeWorkbook(file, {bad});
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.failure().key, QStringLiteral("spreadsheetNotWritten"));
        EXPECT_EQ(spreadsheet::readFirstSheet(file).value().rows[0][0], QVariant(QStringLiteral("second")));
    }
    // No staging file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("products.xlsx")});

    // The writer does not create the folder; the failure carries the same key as a refused sheet.
    Status noFolder = spreadsheet::writeWorkbook(path("missing/products.xlsx"), {one});
    ASSERT_FALSE(noFolder.ok());
    EXPECT_EQ(noFolder.failure().key, QStringLiteral("spreadsheetNotWritten"));
}

TEST_F(WriterTest, DatesWrittenReadBackAsDates)
{
    spreadsheet::Sheet sheet;
    // A workbook normally stores a date as a count of days, told from a plain number by its
    // format: 5 March 2024 is 45356 and 14:30 adds about 0.604. The plain 1500.5 checks that the
    // reader does not turn numbers into dates wholesale.
    sheet.rows = {{QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(14, 30)), 1500.5}};
    const QString file = path("dates.xlsx");
    ASSERT_TRUE(spreadsheet::writeWorkbook(file, {sheet}).ok());
    auto back = spreadsheet::readFirstSheet(file);
    ASSERT_TRUE(back.ok()) << back.failure().detail.toStdString();
    ASSERT_EQ(back.value().rows.size(), 1);
    EXPECT_EQ(back.value().rows[0][0], QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(back.value().rows[0][1], QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))));
    EXPECT_EQ(back.value().rows[0][2], QVariant(1500.5));
}

} // namespace

