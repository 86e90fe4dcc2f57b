// The memory a workbook takes while it is read, on the large files the
// import's limits let through (50 MB file, 200 MB unpacked): an 8 MB file
// whose sheet unpacks to ~142 MB (a million rows of one product), the same
// shape with 1.35 million rows (~192 MB, refused past the sheet's last row
// number, 1,048,576), and a million distinct new products (17 MB: the
// names as shared strings, all written). For each, the
// header read (the first row) and the whole import, with the peak resident
// size above the size before the call (target: under 300 MB). The sheet is
// read from the zip stream a row at a time and never held whole.
// `longCells`: one row whose barcode cell holds 200,000,000 characters and
// one whose name holds 2,000,000, with category and unit cells of as many
// (a sheet of 206 MB under the 200 MiB limit, 0.2 MB packed): both rows
// refused, read only to the import's longest bound, with the peak and the
// growth of the data file (target: none).
#include "benchdata.h"
#include "benchmemory.h"
#include "benchreport.h"

#include "base/heapsettings.h"
#include "data/sqldb.h"
#include "domain/stock/productimport.h"
#include "platform/spreadsheet/xlsxreader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

namespace {

const QDateTime importMoment(QDate(2026, 3, 14), QTime(9, 5, 7));

// Written by Python's zipfile, streamed into the package: the header row
// "Code", "Name", "Price", "Cost", "Stock", then `rows` rows; with
// `distinct` every row a new code and name, otherwise the same product.
QString workbook(const QString& name, int rows, bool distinct)
{
    const QString path = benchdata::dir().filePath(name);
    if (QFileInfo::exists(path))
        return path;
    const QString program = QStringLiteral(R"(
import sys, zipfile
path, rows, distinct = sys.argv[1], int(sys.argv[2]), sys.argv[3] == '1'
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr('xl/workbook.xml', '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel))
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (rel, rel))
    with z.open('xl/sharedStrings.xml', 'w', force_zip64=True) as f:
        f.write(('<sst xmlns="%s"><si><t>Code</t></si><si><t>Name</t></si><si><t>Price</t></si><si><t>Cost</t></si><si><t>Stock</t></si>' % main).encode())
        if distinct:
            for i in range(rows):
                f.write(('<si><t>منتج مستورد %d</t></si>' % i).encode())
        else:
            f.write('<si><t>حليب</t></si>'.encode())
        f.write(b'</sst>')
    with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:
        f.write(('<worksheet xmlns="%s"><sheetData><row r="1">' % main).encode())
        f.write(b''.join(b'<c t="s"><v>%d</v></c>' % i for i in range(5)) + b'</row>')
        out = []
        for r in range(2, rows + 2):
            code = 7000000000000 + r if distinct else 6111000000011
            string = 5 + (r - 2) if distinct else 5
            out.append(b'<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d" t="s"><v>%d</v></c><c><v>12.5</v></c><c><v>9</v></c><c><v>3</v></c></row>' % (r, r, code, r, string))
            if len(out) == 10000:
                f.write(b''.join(out))
                out = []
        f.write(b''.join(out) + b'</sheetData></worksheet>')
)");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), program, path, QString::number(rows),
                                             distinct ? QStringLiteral("1") : QStringLiteral("0")});
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        std::fprintf(stderr, "workbook not written: %s\n", python.readAllStandardError().constData());
        std::abort();
    }
    return path;
}

struct Case {
    const char* file;
    int rows;
    bool distinct;
};
const Case cases[] = {
    {"million.xlsx", 1'000'000, false},
    {"pastlastrow.xlsx", 1'350'000, false},
    {"milliondistinct.xlsx", 1'000'000, true},
};

// The peak above the resident size before, after the call gave back what
// it freed.
template <typename Fn>
void measure(benchmark::State& state, Fn&& run)
{
    double peak = 0;
    for (auto _ : state) {
        heapsettings::giveBackFreed();
        const double before = benchmemory::statusMB("VmRSS");
        benchmemory::resetPeak();
        if (!run()) {
            state.SkipWithError("read failed");
            break;
        }
        peak = std::max(peak, benchmemory::statusMB("VmHWM") - before);
    }
    state.counters["peak_MB"] = peak;
}

void headers(benchmark::State& state)
{
    const Case& c = cases[state.range(0)];
    const QString path = workbook(QLatin1String(c.file), c.rows, c.distinct);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    measure(state, [&] {
        auto reader = spreadsheet::SheetReader::open(path);
        auto first = reader ? reader.value()->nextRow() : Result<std::optional<spreadsheet::CellRow>>(reader.failure());
        return first.ok() && first.value() && stock::headerChoices(*first.value()).size() == 5;
    });
}
BENCHMARK(headers)->Name("headers")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

void import(benchmark::State& state)
{
    const Case& c = cases[state.range(0)];
    const QString path = workbook(QLatin1String(c.file), c.rows, c.distinct);
    static const QString empty = benchdata::shopFile([](const QString&) {});
    SqlDb& db = benchdata::boundHandle(benchdata::freshCopy(empty));
    const stock::ImportColumns columns{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Price"),
                                       QStringLiteral("Cost"), QStringLiteral("Stock")};
    int written = 0;
    measure(state, [&] {
        auto reader = spreadsheet::SheetReader::open(path);
        if (!reader)
            return false;
        auto done = stock::importProducts(db, *reader.value(), columns, importMoment, 2);
        // Past the sheet's last row the import is refused whole.
        if (c.rows > 1'048'575)
            return !done.ok() && done.failure().key == QStringLiteral("spreadsheetUnreadable");
        written = done ? done.value().written : -1;
        return done.ok() && written == (c.distinct ? c.rows : 1);
    });
    state.counters["written"] = written;
}
BENCHMARK(import)->Name("import")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

// The workbook of overlong cells, written part by part.
QString longCellsWorkbook()
{
    const QString path = benchdata::dir().filePath(QStringLiteral("longcells.xlsx"));
    if (QFileInfo::exists(path))
        return path;
    const QString program = QStringLiteral(R"(
import sys, zipfile
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def text(t):
    return b'<c t="inlineStr"><is><t>' + t + b'</t></is></c>'
def number(v):
    return b'<c><v>' + v + b'</v></c>'
def huge(f, char, millions):
    f.write(b'<c t="inlineStr"><is><t>')
    for _ in range(millions):
        f.write(char * 1000000)
    f.write(b'</t></is></c>')
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel))
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/></Relationships>' % rel)
    with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:
        f.write(('<worksheet xmlns="%s"><sheetData><row r="1">' % main).encode())
        f.write(b''.join(text(h) for h in [b'Code', b'Name', b'Price', b'Cost', b'Stock', b'Category', b'Unit']))
        f.write(b'</row><row r="2">')
        huge(f, b'7', 200)
        f.write(text(b'Long code') + number(b'5') + number(b'4') + number(b'3'))
        huge(f, b'c', 2)
        huge(f, b'u', 2)
        f.write(b'</row><row r="3">' + number(b'7301'))
        huge(f, b'n', 2)
        f.write(number(b'5') + number(b'4') + number(b'3') + b'</row></sheetData></worksheet>')
)");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), program, path});
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        std::fprintf(stderr, "workbook not written: %s\n", python.readAllStandardError().constData());
        std::abort();
    }
    return path;
}

// As the import screen reads a workbook.
spreadsheet::ReadLimits importLimits()
{
    spreadsheet::ReadLimits limits;
    limits.cellChars = stock::importCellChars;
    return limits;
}

void longCells(benchmark::State& state)
{
    const QString path = longCellsWorkbook();
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    static const QString empty = benchdata::shopFile([](const QString&) {});
    const QString copy = benchdata::freshCopy(empty);
    SqlDb& db = benchdata::boundHandle(copy);
    const stock::ImportColumns columns{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Price"),
                                       QStringLiteral("Cost"), QStringLiteral("Stock")};
    const qint64 sizeBefore = QFileInfo(copy).size();
    measure(state, [&] {
        auto reader = spreadsheet::SheetReader::open(path, importLimits());
        if (!reader)
            return false;
        auto done = stock::importProducts(db, *reader.value(), columns, importMoment, 2);
        return done.ok() && done.value().written == 0 && done.value().longCodes == QList<int>{2}
               && done.value().longNames == QList<int>{3};
    });
    state.counters["file_growth_KB"] = double(QFileInfo(copy).size() - sizeBefore) / 1024.0;
}
BENCHMARK(longCells)->Name("longCells")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runWithRatios(argc, argv);
}
