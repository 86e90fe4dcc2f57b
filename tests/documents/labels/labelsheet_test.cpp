// The A4 label sheet: where each label stands on its pages, labels running
// on over further pages, the counts it refuses, and the one job on the
// invoice printer, or none.
#include "documents/labels/labelsheet.h"
#include "documents/products/myprdpdf.h"
#include "platform/printing/printerapp.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using labels::SheetLabel;

// The two codes cover both kinds the sheet is given, digits alone and a letter-and-dash mix. The
// price of 1500 is large enough to show the thousands separator.
const SheetLabel milk{QStringLiteral("6111245"), QStringLiteral("حليب"), 1500};
const SheetLabel cheese{QStringLiteral("ABC-1"), QStringLiteral("جبن"), 2.5};

// The pages of a sheet: per page, the number of labels on each row of labels.
QList<QList<int>> pagesOf(const doc::Document& d)
{
    // Counting starts with one empty page already open, so a sheet without a break is one page. A
    // break after the last label would show up as an extra empty list. Blocks that are neither
    // breaks nor rows are not counted.
    QList<QList<int>> pages{{}};
    for (const doc::Node& b : d.blocks) {
        if (std::holds_alternative<doc::PageBreak>(b.content))
            pages.append(QList<int>());
        else if (const auto* r = std::get_if<doc::Row>(&b.content))
            pages.last().append(int(r->children.size()));
    }
    return pages;
}

// EXPECT_TRUE does not stop the test, so a refused sheet is reported here and an empty document
// handed back, because value() may not be read from a failure.
doc::Document sheet(const QList<SheetLabel>& products, int repetitions, int perRow, int places = 2)
{
    auto d = labels::labelSheet(products, repetitions, perRow, places);
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.failure().detail.toStdString());
    return d.ok() ? d.value() : doc::Document{};
}

TEST(LabelSheet, LabelsFillRowsFromTheTopLeftAndRunOnOverFurtherPages)
{
    struct Case {
        const char* name;
        QList<SheetLabel> products;
        int repetitions;
        int perRow;
        QList<QList<int>> pages;
    };
    // The expected pages rest on eight rows to a page: 40 labels at 4 a row make 10 rows, 8 on the
    // first page and 2 on the next. 16 labels at 2 a row fill exactly 8 rows and must not open a
    // second page.
    const Case cases[] = {
        {"3 a row, 10 labels: three rows full and one label", {milk}, 10, 3, {{3, 3, 3, 1}}},
        {"4 a row, 40 labels: a full page and two rows more", {milk}, 40, 4, {{4, 4, 4, 4, 4, 4, 4, 4}, {4, 4}}},
        {"exactly one page", {milk}, 16, 2, {{2, 2, 2, 2, 2, 2, 2, 2}}},
        {"two products, each from the top of its own page", {milk, cheese}, 2, 3, {{2}, {2}}},
        {"one label a row", {milk}, 9, 1, {{1, 1, 1, 1, 1, 1, 1, 1}, {1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pagesOf(sheet(c.products, c.repetitions, c.perRow)), c.pages);
    }
}

TEST(LabelSheet, EachLabelIsABorderedCellWithTheCodeItsReadableLineTheNameAndThePrice)
{
    // Three labels at four a row leave the row one short, so the checks below also show that a
    // part-filled row keeps quarter-page cells and starts from the edge.
    const doc::Document d = sheet({milk}, 3, 4);
    EXPECT_EQ(d.margins, QMarginsF(0, 0, 0, 0));
    EXPECT_EQ(d.flow, doc::Flow::Fixed);
    const auto& row = std::get<doc::Row>(d.blocks.front().content);
    EXPECT_EQ(row.spread, doc::Spread::Start);
    const auto& cell = std::get<doc::Box>(row.children.front().content);
    EXPECT_DOUBLE_EQ(*cell.width, doc::PageFormat::a4().width / 4);
    // Eight of these heights make 841.888 points, just within A4's 841.89. With no page margins, a
    // slightly taller cell would push the eighth row off the page.
    EXPECT_NEAR(*cell.height, 105.236, 0.001);
    EXPECT_EQ(cell.border, 1.0);
    EXPECT_EQ(cell.padding, QMarginsF(5, 5, 5, 5));

    const auto codes = doc::barcodes(d);
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes.front()->data, QStringLiteral("6111245"));
    EXPECT_EQ(codes.front()->width, 80.0);
    EXPECT_EQ(codes.front()->height, 37.0);
    // One character under each symbol, framed by the start and stop signs.
    EXPECT_EQ(doc::texts(row.children.front()),
              (QStringList{"*", "6", "1", "1", "1", "2", "4", "5", "*", "حليب", "1,500.00"}));
    EXPECT_EQ(doc::texts(sheet({milk}, 1, 1, 0)).last(), QStringLiteral("1,500"));
}

TEST(LabelSheet, CountsBelowOneAndCodesCode39CannotDrawAreRefused)
{
    struct Count {
        const char* typed;
        int value; // 0: refused
    };
    // Arabic-Indic digits and surrounding spaces are accepted in a typed count, while fractions,
    // exponents and empty text are refused.
    const Count counts[] = {{"3", 3}, {" ٤ ", 4}, {"0", 0}, {"-1", 0}, {"2.5", 0}, {"", 0}, {"abc", 0}, {"1e3", 0}};
    for (const Count& c : counts) {
        SCOPED_TRACE(c.typed);
        auto n = labels::sheetCount(QString::fromUtf8(c.typed));
        EXPECT_EQ(n.ok(), c.value > 0);
        if (n.ok())
            EXPECT_EQ(n.value(), c.value);
        else
            EXPECT_EQ(n.failure().key, QStringLiteral("labelSheetCountInvalid"));
    }
    // The sheet checks both counts itself, each one bad in turn, so a caller that skips sheetCount
    // is refused with the same key.
    for (auto [repetitions, perRow] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-2, 1}}) {
        auto d = labels::labelSheet({milk}, repetitions, perRow, 2);
        ASSERT_FALSE(d.ok());
        EXPECT_EQ(d.failure().key, QStringLiteral("labelSheetCountInvalid"));
    }
    // Arabic-Indic digits pass in a count but not in a code, as Code 39 has no symbols for them.
    // The good product comes first, so the subject must name the second one, and the whole sheet
    // is refused.
    auto arabic = labels::labelSheet({milk, {QStringLiteral("١٢٣"), QStringLiteral("زيت"), 1}}, 1, 1, 2);
    ASSERT_FALSE(arabic.ok());
    EXPECT_EQ(arabic.failure().key, QStringLiteral("labelCodeNotDrawable"));
    EXPECT_EQ(arabic.failure().subject, QStringLiteral("زيت"));
}

class LabelSheetPrintTest : public ::testing::Test {
protected:
    // The chosen printer is a global that outlives the fixture. Left set, it would break the test
    // that expects no printer at its start.
    void TearDown() override { printerapp::invoicePrinter.reset(); }
    support::PdfPrinter m_printer;
};

TEST_F(LabelSheetPrintTest, TheWholeSheetIsOneJobOnTheInvoicePrinter)
{
    printerapp::invoicePrinter = support::PdfPrinter::record(QStringLiteral("invoice-printer"));
    // Each product needs 10 rows, so two pages: milk takes the first two and cheese the last two,
    // which gives the 4 pages and the name looked for below.
    Status printed = my_prd_pdf::generatePdfWithProductAndBarcodeRepetitions({milk, cheese}, 40, 4, m_printer.sender());
    ASSERT_TRUE(printed.ok()) << printed.failure().detail.toStdString();
    ASSERT_EQ(m_printer.files().size(), 1);
    EXPECT_EQ(m_printer.printers(), QStringList{QStringLiteral("invoice-printer")});
    const auto info = support::pdfInfo(m_printer.files().first());
    EXPECT_EQ(info.pages, 4);
    EXPECT_NEAR(info.pageSize.width(), 595.28, 0.5);
    EXPECT_TRUE(support::pdfPlainText(m_printer.files().first(), 3).contains(QStringLiteral("جبن")));
}

TEST_F(LabelSheetPrintTest, NoPrinterAFailedJobAndBadCountsPrintNothingAndSaySo)
{
    // This call has to come before a printer is set below, since it relies on the global being
    // empty.
    Status none = my_prd_pdf::generatePdfWithProductAndBarcodeRepetitions({milk}, 1, 1, m_printer.sender());
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().key, QStringLiteral("printerNotChosen"));

    printerapp::invoicePrinter = support::PdfPrinter::record();
    Status counts = my_prd_pdf::generatePdfWithProductAndBarcodeRepetitions({milk}, 0, 1, m_printer.sender());
    ASSERT_FALSE(counts.ok());
    EXPECT_EQ(counts.failure().key, QStringLiteral("labelSheetCountInvalid"));
    EXPECT_TRUE(m_printer.files().isEmpty());

    // Nothing has been printed up to here, so the job made to fail is the first one.
    m_printer.failFromJob(1);
    Status refused = my_prd_pdf::generatePdfWithProductAndBarcodeRepetitions({milk}, 1, 1, m_printer.sender());
    ASSERT_FALSE(refused.ok());
    EXPECT_FALSE(refused.failure().userText().isEmpty());

    // Without products there is nothing to print.
    EXPECT_TRUE(my_prd_pdf::generatePdfWithProductAndBarcodeRepetitions({}, 1, 1, m_printer.sender()).ok());
}

} // namespace
