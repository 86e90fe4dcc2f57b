// The workbook reader on small workbooks made by hand and by openpyxl:
// every kind of cell, the rows and cells a file leaves out, the first sheet
// only, and the files it refuses.
#include "platform/spreadsheet/xlsxreader.h"

#include "support/qtprinters.h"
#include "support/workbooks.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using spreadsheet::CellKind;

// A sheet written compactly: cells "kind:value" joined by "|", rows by
// new lines; an empty cell is "_".
QString dump(const spreadsheet::Sheet& sheet)
{
    // Separators stand only between items, so a row without cells shows as an empty line: rows 1
    // and 3 with row 2 left out give two line breaks in a row.
    QStringList rows;
    for (const spreadsheet::CellRow& row : sheet.rows) {
        QStringList cells;
        for (const spreadsheet::Cell& c : row) {
            switch (spreadsheet::kindOf(c)) {
            case CellKind::Empty:
                cells << QStringLiteral("_");
                break;
            case CellKind::Boolean:
                cells << QStringLiteral("B:") + spreadsheet::cellText(c);
                break;
            case CellKind::Integer:
                cells << QStringLiteral("I:") + spreadsheet::cellText(c);
                break;
            case CellKind::Real:
                cells << QStringLiteral("R:") + spreadsheet::cellText(c);
                break;
            case CellKind::Date:
                cells << QStringLiteral("D:") + spreadsheet::cellText(c);
                break;
            case CellKind::Formula:
                // A formula cell of this kind has no computed result, so there is no value to show
                // after the letter.
                cells << QStringLiteral("F");
                break;
            // Takes texts and whatever kind has no case of its own; an error cell such as #N/A
            // shows here as "T:#N/A".
            default:
                cells << QStringLiteral("T:") + spreadsheet::cellText(c);
                break;
            }
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

// Gives each test its own temporary directory, removed with the fixture, and a read() for files
// that are expected to be readable. Tests of refused files call readFirstSheet themselves, since
// read() reports a failure as a test error.
class ReaderTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    spreadsheet::Sheet read(const QString& file, const spreadsheet::ReadLimits& limits = {})
    {
        auto sheet = spreadsheet::readFirstSheet(file, limits);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The empty sheet returned after a failure lets the caller's comparison
        // go on.
        EXPECT_TRUE(sheet.ok()) << (sheet.ok() ? "" : sheet.failure().detail.toStdString());
        return sheet.ok() ? sheet.value() : spreadsheet::Sheet{};
    }

    QTemporaryDir m_dir;
};

// One workbook given as XML fragments, and the dump() text it must read as.
struct HandMade {
    const char* name;
    const char* sheetData;
    // The shared string items; a cell with t="s" holds a zero-based index into them. Empty when
    // the sheet uses none.
    const char* strings;
    const char* expected;
};

// The numbers show how the kind is chosen. 1E3 is whole but written with an exponent, so it comes
// back as the real 1000.0. 12345678901234567890 is above the largest signed 64-bit integer,
// 9223372036854775807, so it becomes the nearest double, 12345678901234567168. In the last case
// _x000D_ is the file format's escape for a carriage return and is read as that one character.
const HandMade handMade[] = {
    {"shared strings, runs joined, phonetic runs left out",
     R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)",
     R"(<si><t>حليب</t></si><si><r><t>Mi</t></r><r><t>lk</t></r><rPh><t>x</t></rPh></si>)", "T:حليب|T:Milk"},
    {"inline strings with runs, formula text, error, date text",
     R"(<row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve"> a </t></is></c>)"
     R"(<c r="B1" t="inlineStr"><is><r><t>x</t></r><r><t>y</t></r></is></c><c r="C1" t="str"><f>A1</f><v>z</v></c>)"
     R"(<c r="D1" t="e"><v>#N/A</v></c><c r="E1" t="d"><v>2024-03-05</v></c></row>)",
     "", "T: a |T:xy|T:z|T:#N/A|T:2024-03-05"},
    {"numbers: whole ones as integers, the others as reals",
     R"(<row r="1"><c r="A1"><v>5</v></c><c r="B1" t="n"><v>-7</v></c><c r="C1"><v>2.5</v></c><c r="D1"><v>1E3</v></c>)"
     R"(<c r="E1"><v>6111245000123</v></c><c r="F1"><v>12345678901234567890</v></c></row>)",
     "", "I:5|I:-7|R:2.5|R:1000.0|I:6111245000123|R:12345678901234567168.0"},
    {"booleans", R"(<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c></row>)", "", "B:true|B:false"},
    {"rows and cells left out are empty",
     R"(<row r="1"><c r="A1"><v>1</v></c><c r="C1"><v>3</v></c></row><row r="3"><c r="B3"><v>4</v></c></row>)", "",
     "I:1|_|I:3\n\n_|I:4"},
    {"cells and rows without references follow each other",
     R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c t="inlineStr"><is><t>b</t></is></c></row>)", "", "I:1|I:2\nT:b"},
    {"an empty cell and a cell without value",
     R"(<row r="1"><c r="A1"/><c r="B1" t="s"></c><c r="C1"><v>9</v></c></row>)", "<si><t>s</t></si>", "_|_|I:9"},
    {"escaped characters",
     R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a_x000D_b</t></is></c></row>)", "", "T:a\rb"},
};

TEST_F(ReaderTest, EveryKindOfCellComesBackAsItsKind)
{
    // All cases use the same file name, so each workbook has to be read before the next one is
    // written.
    for (const HandMade& c : handMade) {
        SCOPED_TRACE(c.name);
        const QString file = path("hand.xlsx");
        support::handMadeWorkbook(file, QString::fromUtf8(c.sheetData), QString::fromUtf8(c.strings));
        EXPECT_EQ(dump(read(file)).toStdString(), c.expected);
    }
}

TEST_F(ReaderTest, OnlyTheFirstSheetIsRead)
{
    const QString file = path("two.xlsx");
    // The last argument holds the rows of a second sheet; its 2 would show in the dump if that
    // sheet were read too.
    support::handMadeWorkbook(file, R"(<row r="1"><c r="A1"><v>1</v></c></row>)", QString(),
                              R"(<row r="1"><c r="A1"><v>2</v></c></row>)");
    const auto sheet = read(file);
    EXPECT_EQ(sheet.name, QStringLiteral("Products"));
    EXPECT_EQ(dump(sheet), QStringLiteral("I:1"));
}

TEST_F(ReaderTest, AnOpenpyxlWorkbookReadsAsOpenpyxlWroteIt)
{
    const QString file = path("products.xlsx");
    // The null in the header row must keep its column, so price stays fifth, after a "_". The
    // empty list must keep its row, and the two columns called "name" both stay.
    support::openpyxlWorkbook(file, QStringLiteral(R"([
        {"name": "المنتجات", "rows": [["barcode", "name", "name", null, "price"],
                                     [6111245, "حليب", "Milk", "x", 12.5],
                                     [],
                                     ["ABC-1", "it's 50%", true, false, 3.0]]},
        {"name": "Other", "rows": [["not read"]]}])"));
    const auto sheet = read(file);
    EXPECT_EQ(sheet.name, QStringLiteral("المنتجات"));
    // openpyxl writes whole reals without their fraction: 3.0 reads as 3.
    EXPECT_EQ(dump(sheet), QStringLiteral("T:barcode|T:name|T:name|_|T:price\n"
                                          "I:6111245|T:حليب|T:Milk|T:x|R:12.5\n"
                                          "\n"
                                          "T:ABC-1|T:it's 50%|B:true|B:false|I:3"));
}

TEST_F(ReaderTest, FilesThatAreNoWorkbookAreRefused)
{
    // Never created, so opening it fails.
    const QString missing = path("missing.xlsx");

    // Semicolon-separated text under an .xlsx name: the extension does not make it a zip archive.
    const QString text = path("text.xlsx");
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("product_brc;product_name\n1;milk\n");
    // QFile buffers what it writes; closing puts the bytes on disk before the reader opens the
    // same path.
    t.close();

    // A valid zip archive, but without the workbook part.
    const QString noWorkbook = path("noworkbook.xlsx");
    support::python(QStringLiteral("import sys, zipfile\nzipfile.ZipFile(sys.argv[1], 'w').writestr('a.txt', 'x')"),
                    {noWorkbook});

    // The workbook part is there, but its list of sheets is empty, so there is no first sheet.
    const QString noSheet = path("nosheet.xlsx");
    support::python(QStringLiteral(
                        "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                        "z.writestr('xl/workbook.xml', '<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets/></workbook>')"),
                    {noSheet});

    // The cell asks for shared string 3 while the table holds one, whose index is 0. This must be
    // refused, not read as an empty cell.
    const QString badString = path("badstring.xlsx");
    support::handMadeWorkbook(badString, R"(<row r="1"><c r="A1" t="s"><v>3</v></c></row>)", "<si><t>only</t></si>");

    // The cell element is not closed before its row ends, so the XML is not well formed.
    const QString badXml = path("badxml.xlsx");
    support::handMadeWorkbook(badXml, R"(<row r="1"><c r="A1"><v>1</v></row>)");

    // The sheet's packed bytes broken half way: the stream stops there.
    const QString broken = path("brokenstream.xlsx");
    // Many rows with differing numbers, so that the packed sheet is long enough to have 64 bytes
    // damaged from its middle on.
    QString manyRows;
    for (int r = 1; r <= 2000; ++r)
        manyRows += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>%1</v></c></row>)").arg(r);
    support::handMadeWorkbook(broken, manyRows);
    // In a zip file the packed data follows a local header of 30 fixed bytes, the entry's name and
    // its extra field, which gives start. The XOR with a non-zero mask changes each of the 64
    // bytes. The archive's directory is not touched, so the file still opens as a zip and the
    // damage is met only while the sheet is unpacked.
    support::python(QStringLiteral(R"(
import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    info = z.getinfo('xl/worksheets/sheet1.xml')
data = bytearray(open(path, 'rb').read())
start = info.header_offset + 30 + len(info.filename.encode()) + len(info.extra)
for i in range(start + info.compress_size // 2, start + info.compress_size // 2 + 64):
    data[i] ^= 0x5A
open(path, 'wb').write(bytes(data))
)"),
                    {broken});

    // Whatever the cause, the caller sees the same failure key, along with a text that can be
    // shown to the user.
    for (const QString& file : {missing, text, noWorkbook, noSheet, badString, badXml, broken}) {
        SCOPED_TRACE(file.toStdString());
        auto sheet = spreadsheet::readFirstSheet(file);
        ASSERT_FALSE(sheet.ok());
        EXPECT_EQ(sheet.failure().key, QStringLiteral("spreadsheetUnreadable"));
        EXPECT_FALSE(sheet.failure().userText().isEmpty());
    }
}

TEST_F(ReaderTest, AFileOrAPartAboveTheLimitsIsRefusedBeforeItIsRead)
{
    // 200,000 rows of the same cell pack into a few kilobytes.
    const QString file = path("bomb.xlsx");
    QString rows;
    for (int r = 1; r <= 2000; ++r)
        rows += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>1</v></c></row>)").arg(r);
    support::handMadeWorkbook(file, rows);
    // Measured rather than written as a constant, so the limit of one byte less holds however well
    // the rows pack.
    const qint64 fileSize = QFile(file).size();

    struct Case {
        const char* name;
        spreadsheet::ReadLimits limits;
    };
    // The limits are, in order, the bytes of the file, the bytes of one unpacked part and the
    // number of cells. Each case lowers one and leaves the other two ample. A row takes at least
    // 39 characters, so 2000 rows unpack to more than 78,000 bytes, above 40,000; with one cell
    // each they are one more than 1999.
    const Case cases[] = {
        {"the file", {fileSize - 1, qint64(200) << 20, 20'000'000}},
        {"a part once unpacked", {qint64(50) << 20, 40'000, 20'000'000}},
        {"the cells", {qint64(50) << 20, qint64(200) << 20, 1999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = spreadsheet::readFirstSheet(file, c.limits);
        ASSERT_FALSE(sheet.ok());
        EXPECT_EQ(sheet.failure().key, QStringLiteral("spreadsheetTooLarge"));
    }
    // At the limits themselves it reads.
    EXPECT_EQ(read(file, {fileSize, qint64(200) << 20, 2000}).rows.size(), 2000);
}

// A cell past the bound of 10 characters comes back as its first ten and
// "…", whatever it is and however the file writes it; the cells after it
// read whole.
TEST_F(ReaderTest, ACellPastTheBoundComesBackCutAndOneCharacterLonger)
{
    const QString a10(10, QLatin1Char('a'));
    // Eleven characters in all: the extra one lets a caller tell a cut cell from a text of exactly
    // ten, which comes back unchanged.
    const QString cut = a10 + QChar(0x2026);
    // This letter takes two bytes in UTF-8, so ten of them show that the bound counts characters
    // and not bytes.
    const QString arabicCut = QString(10, QChar(u'م')) + QChar(0x2026);
    // The text goes in unescaped, so a case can pass entities, comments or CDATA as markup.
    // Without a reference, each cell takes the column after the one before it.
    const auto inl = [](const QString& text) {
        return QStringLiteral(R"(<c t="inlineStr"><is><t>%1</t></is></c>)").arg(text);
    };
    const QString many = QString(5000, QLatin1Char('a'));
    struct Case {
        const char* name;
        QString cells;
        QString strings;
        // One dump() piece for each cell of the case, without the closing "end" cell that the loop
        // adds.
        QStringList expected;
    };
    // The bound applies to the text as decoded, not to the markup. Each &amp; counts as one
    // character, and comments count for nothing: seven letters of the first run and three of the
    // second make the ten. Rich text adds up across its runs, 4 + 4 + 2. A number of 5000 digits
    // is cut as well and then comes back as text. The long attribute is not part of the cell's
    // value, so the 5 beside it stays an integer.
    const Case cases[] = {
        {"at the bound, and one past it", inl(a10) + inl(a10 + QLatin1Char('b')), QString(), {"T:" + a10, "T:" + cut}},
        {"far past it, in a text, a shared string and a number",
         inl(many) + QStringLiteral(R"(<c t="s"><v>0</v></c><c><v>%1</v></c>)").arg(QString(5000, QLatin1Char('7'))),
         "<si><t>" + many + "</t></si>", {"T:" + cut, "T:" + cut, "T:" + QString(10, QLatin1Char('7')) + QChar(0x2026)}},
        {"in two-byte characters, cut between characters", inl(QString(5000, QChar(u'م'))), QString(), {"T:" + arabicCut}},
        {"as entities, cut between them", inl(QString(1000, QLatin1Char('a')).replace(QLatin1Char('a'), "&amp;")),
         QString(), {"T:" + QString(10, QLatin1Char('&')) + QChar(0x2026)}},
        {"in runs with comments between them",
         inl((QStringLiteral("aaaaaaa<!-- ") + QString(3000, QLatin1Char('c')) + QStringLiteral(" -->")).repeated(40)),
         QString(), {"T:" + cut}},
        {"in a CDATA section, and a short one after it",
         inl("<![CDATA[" + many + "]]>") + inl(QStringLiteral("<![CDATA[<b>]]>")), QString(), {"T:" + cut, "T:<b>"}},
        {"in rich text runs", "<c t=\"s\"><v>0</v></c>", "<si>" + QStringLiteral("<r><t>aaaa</t></r>").repeated(30) + "</si>",
         {"T:" + cut}},
        {"in an attribute nothing reads", QStringLiteral(R"(<c x="%1"><v>5</v></c>)").arg(many), QString(), {"I:5"}},
    };
    // Only the cell bound is changed; the other limits keep their defaults, so none of these files
    // is refused as too large.
    spreadsheet::ReadLimits limits;
    limits.cellChars = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("long.xlsx");
        // The name is used again for each case, so the workbook of the previous one is cleared
        // first.
        QFile::remove(file);
        // The "end" cell shows that after a cut the reader skips the rest of the long cell and
        // finds the next one where it begins.
        support::handMadeWorkbook(file, "<row r=\"1\">" + c.cells + inl(QStringLiteral("end")) + "</row>", c.strings);
        EXPECT_EQ(dump(read(file, limits)), (c.expected + QStringList{"T:end"}).join(QLatin1Char('|')));
    }

    // A part that declares a document type is no workbook part.
    const QString typed = path("doctype.xlsx");
    support::python(QStringLiteral(R"(
import sys, zipfile
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('xl/workbook.xml', '<!DOCTYPE workbook [<!ENTITY a "aaaa">]><workbook xmlns="%s"><sheets><sheet name="S"/></sheets></workbook>' % main)
)"),
                    {typed});
    auto refused = spreadsheet::readFirstSheet(typed);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("spreadsheetUnreadable"));

    // A sheet part in UTF-16 is bounded as well.
    const QString wide = path("utf16.xlsx");
    support::python(QStringLiteral(R"(
import sys, zipfile
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel))
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/></Relationships>' % rel)
    sheet = '<?xml version="1.0" encoding="UTF-16"?><worksheet xmlns="%s"><sheetData><row r="1"><c t="inlineStr"><is><t>%s</t></is></c><c t="inlineStr"><is><t>\u0645\U0001F600</t></is></c></row></sheetData></worksheet>' % (main, '\u0645' * 5000)
    z.writestr('xl/worksheets/sheet1.xml', sheet.encode('utf-16'))
)"),
                    {wide});
    EXPECT_EQ(dump(read(wide, limits)), "T:" + arabicCut + QStringLiteral("|T:م") + QString::fromUcs4(U"\U0001F600"));
}

TEST_F(ReaderTest, NumbersShownAsDatesAreDatesAndAFormulaWithoutItsResultIsUncomputed)
{
    // Cell styles: General, the built-in date, a date and a time of the
    // file's own, a number with a colour and a quoted text, elapsed hours.
    const QString styles = QStringLiteral(
        R"(<numFmts count="4"><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/><numFmt numFmtId="165" formatCode="h:mm"/>)"
        R"(<numFmt numFmtId="166" formatCode="[Red]#,##0.00 &quot;DH&quot;"/><numFmt numFmtId="167" formatCode="[h]:mm"/></numFmts>)"
        R"(<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/>)"
        R"(<xf numFmtId="166"/><xf numFmtId="167"/></cellXfs>)");
    const QString file = path("dates.xlsx");
    // The s attribute is a zero-based index into cellXfs, so s="2" means format 164, dd/mm/yyyy.
    // Days count from 1899-12-30 and the fraction is the time of day: 46024.5 is noon on
    // 2026-01-02, 0.25 is six o'clock on day zero, and 1.5 as elapsed hours is noon on 1899-12-31.
    // D1 stays a number, because the letters of [Red] and of the quoted "DH" are not date codes.
    support::handMadeWorkbook(file,
                              R"(<row r="1"><c r="A1" s="1"><v>46024</v></c><c r="B1" s="2"><v>46024.5</v></c>)"
                              R"(<c r="C1" s="3"><v>0.25</v></c><c r="D1" s="4"><v>46024</v></c><c r="E1" s="5"><v>1.5</v></c>)"
                              R"(<c r="F1" s="0"><v>46024</v></c><c r="G1"><f>A1*2</f></c><c r="H1" t="str"><f>A1</f></c>)"
                              R"(<c r="I1" s="1" t="s"><v>0</v></c><c r="J1" s="1"><f>A1</f><v>46025</v></c>)"
                              R"(<c r="K1"><f>A1*3</f><v></v></c><c r="L1" t="str"><f>H1</f><v></v></c></row>)",
                              "<si><t>x</t></si>", QString(), styles);
    // G1, H1 and K1 have a formula and no result, so they are uncomputed. L1 differs from K1 only
    // by its text type, which makes its empty value a real result, the empty text. J1 has a stored
    // result and reads as a date by its style. I1 has a date style too, but a shared string stays
    // text.
    EXPECT_EQ(dump(read(file)).toStdString(),
              "D:2026-01-02|D:2026-01-02T12:00:00.000|D:1899-12-30T06:00:00.000|I:46024|D:1899-12-31T12:00:00.000|"
              "I:46024|F|F|T:x|D:2026-01-03|F|T:");
}

TEST_F(ReaderTest, TheSheetIsReadARowAtATimeAsFarAsItIsAsked)
{
    // The first rows read although the sheet breaks further on.
    const QString file = path("broken.xlsx");
    // The cell of row 4 is not closed, so the XML breaks only after three good rows.
    support::handMadeWorkbook(file, R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="3"><c r="A3"><v>3</v></c></row>)"
                                    R"(<row r="4"><c r="A4"><v>4</v></row>)");
    // Opening succeeds although the sheet is broken further on; the fault appears only when
    // nextRow() gets to it.
    auto reader = spreadsheet::SheetReader::open(file);
    ASSERT_TRUE(reader.ok()) << reader.failure().detail.toStdString();
    EXPECT_EQ(reader.value()->sheetName(), QStringLiteral("Products"));
    QStringList rows;
    for (int i = 0; i < 3; ++i) {
        auto row = reader.value()->nextRow();
        // Two conditions: ok() says that reading worked, value() that there is a row to
        // dereference below.
        ASSERT_TRUE(row.ok() && row.value());
        // dump() takes a sheet, so the single row is wrapped in one without a name.
        rows << dump(spreadsheet::Sheet{QString(), {*row.value()}});
    }
    // Row 2, left out, comes as an empty row.
    EXPECT_EQ(rows, (QStringList{"I:1", "", "I:3"}));
    // The fourth call is the first to need row 4.
    auto broken = reader.value()->nextRow();
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.failure().key, QStringLiteral("spreadsheetUnreadable"));
    // And it stays so.
    EXPECT_FALSE(reader.value()->nextRow().ok());

    // A row element repeated joins its row; one that goes back is refused.
    const QString repeated = path("repeated.xlsx");
    // The second element has the same row number and only adds B1, so both cells must come out as
    // one row.
    support::handMadeWorkbook(repeated, R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="1"><c r="B1"><v>2</v></c></row>)");
    EXPECT_EQ(dump(read(repeated)), QStringLiteral("I:1|I:2"));
    const QString back = path("back.xlsx");
    // Rows are handed out one at a time in ascending order, so row 1 after row 2 has no place left
    // to go.
    support::handMadeWorkbook(back, R"(<row r="2"><c r="A2"><v>1</v></c></row><row r="1"><c r="A1"><v>2</v></c></row>)");
    auto refused = spreadsheet::readFirstSheet(back);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("spreadsheetUnreadable"));
}

} // namespace
