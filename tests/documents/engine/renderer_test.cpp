// The renderer on real PDF files, read back with poppler's tools.
#include "documents/engine/layoutengine.h"
#include "documents/engine/output.h"
#include "documents/engine/renderer.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleticket.h"
#include "support/documentsfolder.h"
#include "support/pdftools.h"
#include "support/saledocs.h"
#include "support/testimages.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace doc;

namespace {

// The body of the report is predictable: row i reads 2i, "item" followed by i, and i. A test can
// therefore look for a given row by its name, and the word "Name" occurs in the header row alone.
// Only the number of rows decides how many pages it takes, which the callers rely on to get one
// page or several.
Document latinReport(int rows, bool repeatHeader)
{
    Table t;
    t.widths = {1, 3, 1};
    t.headerRows = 1;
    t.repeatHeader = repeatHeader;
    t.rows.push_back(tableRow({text(QStringLiteral("Qty")), text(QStringLiteral("Name")), text(QStringLiteral("No"))}));
    for (int i = 1; i <= rows; ++i) {
        t.rows.push_back(tableRow({text(QString::number(i * 2)), text(QStringLiteral("item%1").arg(i)), text(QString::number(i))}));
    }
    Document d;
    d.format = PageFormat::a4();
    d.margins = QMarginsF(10, 20, 10, 20);
    d.blocks = {text(QStringLiteral("Stock list")), table(std::move(t))};
    return d;
}

// A failed write is reported with EXPECT, since gtest's ASSERT macros need a function that returns
// void. The path comes back even then, so the caller goes on and its own checks on the file fail
// too.
QString written(const QTemporaryDir& dir, const Document& d, const QString& name)
{
    const QString path = dir.filePath(name);
    auto r = output::writeFile(d, path);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.failure().detail.toStdString());
    return path;
}

QByteArray pngBytes()
{
    return support::pngBytes(120, 40, Qt::darkGreen);
}

} // namespace

// The page break forces a second page on every format, so each size is read from a file of two
// pages. The text asked of page 2 shows that the content after the break went there, and not
// merely that an empty page was added.
TEST(Renderer, PageFormatsComeOutAtTheirExactSize)
{
    struct Case {
        const char* name;
        PageFormat format;
    } cases[] = {
        {"A4", PageFormat::a4()},
        {"A5", PageFormat::a5()},
        {"label 50x40", PageFormat::label50x40()},
        {"label 40x20", PageFormat::label40x20()},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        d.format = c.format;
        d.flow = Flow::Fixed;
        d.blocks = {text(QStringLiteral("12345")), pageBreak(), text(QStringLiteral("67890"))};
        // All cases write the same file name, so each file has to be read before the next turn of
        // the loop replaces it.
        const QString path = written(dir, d, QStringLiteral("f.pdf"));
        const auto info = support::pdfInfo(path);
        EXPECT_EQ(info.pages, 2);
        EXPECT_NEAR(info.pageSize.width(), c.format.width, 0.5);
        EXPECT_NEAR(info.pageSize.height(), c.format.height, 0.5);
        EXPECT_TRUE(support::pdfText(path, 2).contains(QStringLiteral("67890")));
    }
}

// The length of a roll page is not given by its format: it is the sum of the block heights and the
// top and bottom margins. The 30 points of right margin must have no part in it.
TEST(Renderer, RollIsOnePageAsLongAsItsContentAndMargins)
{
    Document d;
    d.format = PageFormat::roll80();
    d.margins = QMarginsF(0, 7, 30, 5);
    d.flow = Flow::Roll;
    // The half point in 250.5 is what makes the rounding visible; whole heights would give the
    // same page whether the length was rounded up, down or not at all.
    d.blocks = {gap(100), sizedBox(50, 250.5), gap(40)};
    QTemporaryDir dir;
    const auto info = support::pdfInfo(written(dir, d, QStringLiteral("roll.pdf")));
    EXPECT_EQ(info.pages, 1);
    // A PDF page is a whole number of points; the roll's is rounded up.
    EXPECT_NEAR(info.pageSize.width(), 226.77, 0.5);
    // The blocks take 390.5 points and the margins 7 and 5, together 402.5, so the page must be
    // exactly 403 points long. No tolerance is given here, unlike for the width.
    EXPECT_EQ(info.pageSize.height(), std::ceil(100 + 250.5 + 40 + 7 + 5));
}

// The same 200 rows are laid out with and without the repeated header. Page 1 must show the header
// in both cases; from page 2 on, its presence has to equal the flag.
TEST(Renderer, LongTableFlowsOverPagesAndRepeatsItsHeaderOnlyWhenAsked)
{
    QTemporaryDir dir;
    for (bool repeat : {true, false}) {
        SCOPED_TRACE(repeat ? "repeated" : "once");
        const QString path = written(dir, latinReport(200, repeat), QStringLiteral("long.pdf"));
        const auto info = support::pdfInfo(path);
        // This has to stop the test: with a single page the loop from page 2 would not run at all,
        // and the header check would pass without having looked at anything.
        ASSERT_GE(info.pages, 3);
        EXPECT_TRUE(support::pdfText(path, 1).contains(QStringLiteral("Name")));
        for (int page = 2; page <= info.pages; ++page)
            EXPECT_EQ(support::pdfText(path, page).contains(QStringLiteral("Name")), repeat) << "page " << page;
        // Every row is printed once, none lost at a page break.
        const QString all = support::pdfText(path);
        // The word boundaries keep item1 from being counted inside item10 or item120. A count of
        // exactly 1 catches a row printed again after a page break as well as a lost one; item200
        // is the last row of the table.
        for (int i : {1, 57, 58, 59, 120, 200})
            EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\bitem%1\\b").arg(i))), 1) << "item" << i;
    }
}

// The fixture's lines are replaced by 300 plain ones to push the invoice over several pages. The
// header is recognised on each page by its "#", which the product names P1 to P300 do not contain.
TEST(Renderer, SaleInvoiceOfThreeHundredLinesFlowsWithItsHeaderOnEveryPage)
{
    auto sale = support::fixtureSale();
    sale.lines.clear();
    for (int i = 1; i <= 300; ++i)
        sale.lines.push_back({QStringLiteral("P%1").arg(i), std::nullopt, 1.0, 10.0, 0.0, 0.0});
    // The stored total is set to agree with the new lines, 300 times 10.0, and is looked for below
    // as 3,000.00. Change the number of lines or their price and both must follow.
    sale.stored->total = 3000.0;
    auto d = salesdocs::saleInvoiceA4(sale, {QStringLiteral("فاتورة مبيعات"), QStringLiteral("اجل"), QStringLiteral("merci")},
        support::fakeWords);
    ASSERT_TRUE(d.ok());
    QTemporaryDir dir;
    const QString path = written(dir, d.value(), QStringLiteral("inv.pdf"));
    const auto info = support::pdfInfo(path);
    ASSERT_GE(info.pages, 4);
    EXPECT_NEAR(info.pageSize.width(), 595.28, 0.5);
    for (int page = 1; page <= info.pages; ++page) {
        const QString t = support::pdfText(path, page);
        EXPECT_TRUE(t.contains(QLatin1Char('#'))) << "header missing on page " << page;
    }
    const QString all = support::pdfText(path);
    // The last product, the total and the closing text are looked for in the whole file, because
    // the page on which they land depends on how the lines flow.
    EXPECT_TRUE(all.contains(QStringLiteral("P300")));
    EXPECT_TRUE(all.contains(QStringLiteral("3,000.00")));
    EXPECT_TRUE(all.contains(QStringLiteral("merci")));
}

// Figures shrunk to fit a narrow cell, of so many widths that the fonts
// made at their sizes are let go of on the way: each one measured again
// keeps its size and font size, stays within its cell on one line, and the
// written PDF holds every one.
TEST(Renderer, FiguresShrunkToManySizesKeepTheirSizeAndText)
{
    QStringList figures;
    for (int digits = 6; digits <= 30; ++digits) {
        for (int dots = 0; dots <= 4; ++dots) {
            for (int slashes = 0; slashes <= 2; ++slashes) {
                for (int percent = 0; percent <= 1; ++percent) {
                    // For 6 digits, 2 dots, 1 slash and a percent sign: 123456 gets a point at 2
                    // and a comma at 4, giving 12.3,456, then a slash at 3 and the sign at the
                    // end, giving 12./3,456%. The repeated string holds 30 characters, so the
                    // digits loop cannot go beyond 30 without yielding equal figures.
                    QString f = QStringLiteral("1234567890").repeated(3).left(digits);
                    for (int d = 1; d <= dots; ++d)
                        f.insert(d * digits / (dots + 1), QLatin1Char(d % 2 ? '.' : ','));
                    for (int k = 1; k <= slashes; ++k)
                        f.insert(k * 2 + 1, QLatin1Char('/'));
                    if (percent)
                        f.append(QLatin1Char('%'));
                    figures << f;
                }
            }
        }
    }
    TextStyle style;
    style.shrinkToFit = true;
    Nodes nodes;
    for (const QString& f : figures)
        nodes.push_back(text(f, style));
    const double width = 40.0;
    {
        // The two passes share one scope, so the second measures figures whose sizes were worked
        // out before some 750 others went through. The braces end the scope before the PDF is
        // written.
        engine::RenderScope scope;
        std::vector<std::pair<QSizeF, double>> first;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < nodes.size(); ++i) {
                const auto laid = engine::measure(nodes[i], width);
                // The font size is read through this pointer below, so the test must stop here if
                // the text was not laid as a figure.
                ASSERT_TRUE(laid->figure) << figures[int(i)].toStdString();
                EXPECT_LE(laid->size.width(), width) << figures[int(i)].toStdString();
                EXPECT_EQ(laid->lineAdvances.size(), 1u);
                // The first pass stores the pairs in the order of the nodes, which is why the
                // second can compare by index. The comparison is exact: a figure measured again
                // may not differ even by a rounding.
                const std::pair<QSizeF, double> got{laid->size, laid->figure->rawFont().pixelSize()};
                if (pass == 0)
                    first.push_back(got);
                else
                    EXPECT_EQ(got, first[i]) << figures[int(i)].toStdString();
            }
        }
    }

    Table t;
    // Of the 575.28 points between the margins the figures get one share in 19, about 30.3 points.
    // That is narrower than the 40 measured above, so they have to shrink in the written file too.
    t.widths = {1, 18};
    for (const QString& f : figures)
        t.rows.push_back(tableRow({text(f, style), text(QStringLiteral("x"))}));
    Document d;
    d.format = PageFormat::a4();
    d.margins = QMarginsF(10, 20, 10, 20);
    d.blocks = {table(std::move(t))};
    QTemporaryDir dir;
    const QString all = support::pdfText(written(dir, d, QStringLiteral("figures.pdf")));
    for (const QString& f : figures)
        EXPECT_TRUE(all.contains(f)) << f.toStdString();
}

TEST(Renderer, TicketPrintsLatinAndDigits)
{
    auto sale = support::fixtureSale();
    auto d = salesdocs::saleTicket80mm(sale, support::fixtureCaptions());
    ASSERT_TRUE(d.ok());
    QTemporaryDir dir;
    const QString path = written(dir, d.value(), QStringLiteral("ticket.pdf"));
    const auto info = support::pdfInfo(path);
    EXPECT_EQ(info.pages, 1);
    // The expected length comes from laying the same document out again, not from a fixed number,
    // so the test holds when the ticket gains or loses a line. What it checks is that the file
    // agrees with the layout.
    auto laid = paginate(d.value());
    ASSERT_TRUE(laid.ok());
    EXPECT_NEAR(info.pageSize.height(), laid.value().pageSize.height(), 0.5);
    const QString t = support::pdfText(path);
    for (const char* s : {"Sugar", "1,390.00", "600.00", "0550123456", "14:30:05", "Karim"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

TEST(Renderer, ImagesAndBarcodesRenderAndUnreadableImageFails)
{
    QTemporaryDir dir;
    Document d;
    d.format = PageFormat::a5();
    d.blocks = {image(pngBytes(), ImageFit::Width, 60), barcode(QStringLiteral("000000000123"), 80, 40, 12.0)};
    const QString path = written(dir, d, QStringLiteral("img.pdf"));
    EXPECT_EQ(support::pdfInfo(path).pages, 1);
    EXPECT_TRUE(support::pdfText(path).contains(QStringLiteral("000000000123")));

    // The copy keeps the page format and changes only the blocks, so the failure can come from
    // nothing but the image bytes.
    Document bad = d;
    bad.blocks = {image(QByteArray("not an image"), ImageFit::Width, 60)};
    const QString badPath = dir.filePath(QStringLiteral("bad.pdf"));
    // A good one-page PDF is put under the target name first. Writing to a new name would show
    // that the call fails, but not what a failed write does to a file already there.
    QFile::copy(path, badPath);
    auto r = output::writeFile(bad, badPath);
    EXPECT_FALSE(r.ok());
    // The earlier file of that name is left as it was.
    EXPECT_EQ(support::pdfInfo(badPath).pages, 1);
}

TEST(Output, WritesUnderTheDocumentsFolderReplacingTheEarlierFile)
{
    support::DocumentsFolder documents;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // This must stay an ASSERT. The test writes into this folder and later removes it with all it
    // holds, so it may not go on if the location is not the test's own folder.
    ASSERT_EQ(folder, documents.path());
    auto first = output::writeToDocuments(latinReport(100, false), QStringLiteral("1.pdf"));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value(), folder + QStringLiteral("/1.pdf"));
    EXPECT_EQ(support::pdfInfo(first.value()).pages, 3);
    // The second report goes to the same name with 3 rows instead of 100, so the drop from 3 pages
    // to 1 shows that the earlier file was replaced.
    auto second = output::writeToDocuments(latinReport(3, false), QStringLiteral("1.pdf"));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(support::pdfInfo(second.value()).pages, 1);

    // A plain write does not create the folder it is pointed at, whereas the write to the
    // documents folder below does.
    auto missing = output::writeFile(latinReport(3, false), folder + QStringLiteral("/no such folder/1.pdf"));
    EXPECT_FALSE(missing.ok());

    // An account without a documents folder gets one.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    auto made = output::writeToDocuments(latinReport(3, false), QStringLiteral("1.pdf"));
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(support::pdfInfo(made.value()).pages, 1);
}

TEST(Output, DirectPrintingIsOneJobOfTheDocumentPageSize)
{
    QTemporaryDir dir;
    // The printer writes its job to a PDF and is given no page size here, so the size read back
    // from the file is the one that direct printing set from the document.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
    auto d = salesdocs::saleTicket80mm(support::fixtureSale(), support::fixtureCaptions());
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(output::printDirect(d.value(), printer).ok());
    const auto info = support::pdfInfo(dir.filePath(QStringLiteral("job.pdf")));
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.pageSize.width(), 226.77, 0.5);
    EXPECT_NEAR(info.pageSize.height(), paginate(d.value()).value().pageSize.height(), 0.5);
    EXPECT_TRUE(support::pdfText(dir.filePath(QStringLiteral("job.pdf"))).contains(QStringLiteral("Sugar")));
}

// An empty name and an unknown one must both be refused; neither may fall back to another printer.
TEST(Output, PrintingWithoutAPrinterFailsBeforeAnything)
{
    EXPECT_FALSE(output::printDirect(latinReport(1, false), QString()).ok());
    EXPECT_FALSE(output::printDirect(latinReport(1, false), QStringLiteral("no printer of that name")).ok());
}

TEST(Output, CopiesAreSeparateJobsEachBuiltAnewAndAFailedCopyDoesNotStopTheRest)
{
    int built = 0;
    int sent = 0;
    // The return type is written out because the two branches return different types, a failure
    // and a document, which a lambda cannot deduce to one.
    const auto build = [&]() -> Result<Document> {
        ++built;
        if (built == 2)
            return Failure::technical(QStringLiteral("invoice row gone"));
        return latinReport(1, false);
    };
    const auto send = [&](const Document&) -> Status {
        ++sent;
        return {};
    };
    // The second build fails, so nothing is sent for that copy, yet the third is still built and
    // sent. The call returns the 2 copies that went, not the 3 asked for.
    EXPECT_EQ(output::printCopies(3, build, send), 2);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(sent, 2);
}
