// A report too long to hold every row's boxes: its table makes each row
// as it is laid out, and prints as the same table held whole.
#include "documents/common/reporttemplate.h"
#include "documents/engine/output.h"
#include "documents/engine/renderer.h"
#include "support/pdftools.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Numbered rows of a name and an amount; the widest name comes late, so
// that the columns are as wide only when every row counts.
ReportSpec longSpec(int rows)
{
    ReportSpec s = reportFrame(headOf(QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"), QStringLiteral("2025-01-02"),
                                      QStringLiteral("09:30:00"), QStringLiteral("null")),
                               QStringLiteral("التقرير  : حركة البيع  "));
    s.numbered = true;
    s.columns = {textColumn(QStringLiteral("اسم المنتج")), figureColumn(QStringLiteral("الإجمالي"))};
    for (int i = 0; i < rows; ++i) {
        const QString name = i == rows - 10 ? QStringLiteral("منتج باسم أطول من كل الأسماء الأخرى %1").arg(i)
                                            : QStringLiteral("منتج %1").arg(i % 300);
        s.rows.push_back({name, QStringLiteral("%1.25").arg(100 + i)});
    }
    s.totals = {labelBox(QStringLiteral("الإجمالي"), 120), amountBox(QStringLiteral("123,456.00"), 108)};
    return s;
}

const doc::Table* tableOf(const doc::Document& d)
{
    const auto all = doc::tables(d);
    return all.empty() ? nullptr : all.front();
}

// The same document with every row of its table held in the tree.
doc::Document heldWhole(doc::Document d)
{
    for (doc::Node& block : d.blocks) {
        auto* t = std::get_if<doc::Table>(&block.content);
        if (!t || !t->moreRows)
            continue;
        std::shared_ptr<const doc::TableRow> made;
        std::vector<doc::TableRow> all = t->rows;
        for (size_t r = t->rows.size(); r < doc::rowCount(*t); ++r)
            all.push_back(doc::rowAt(*t, r, made));
        t->rows = std::move(all);
        t->moreRows.reset();
        break;
    }
    return d;
}

} // namespace

TEST(LongReport, ATableOfThousandsOfRowsMakesThemAsLaidOutAndPrintsAsHeldWhole)
{
    const int rows = 2500;
    const doc::Document made = reportA4(longSpec(rows));
    const doc::Table* t = tableOf(made);
    ASSERT_NE(t, nullptr);
    // The heading row alone is held; the rows are made from their cells.
    EXPECT_EQ(t->rows.size(), 1u);
    ASSERT_NE(t->moreRows, nullptr);
    EXPECT_EQ(doc::rowCount(*t), size_t(rows) + 1);
    std::shared_ptr<const doc::TableRow> row;
    EXPECT_EQ(doc::cellTexts(doc::rowAt(*t, 1, row)), (QStringList{QStringLiteral("100.25"), QStringLiteral("منتج 0"),
                                                                   QStringLiteral("1")}));
    EXPECT_EQ(doc::cellTexts(doc::rowAt(*t, rows, row)),
              (QStringList{QStringLiteral("%1.25").arg(100 + rows - 1), QStringLiteral("منتج %1").arg((rows - 1) % 300),
                           QString::number(rows)}));
    // Read back, the tree gives every row's texts.
    const QStringList texts = doc::texts(made);
    EXPECT_TRUE(texts.contains(QStringLiteral("منتج باسم أطول من كل الأسماء الأخرى %1").arg(rows - 10)));
    EXPECT_TRUE(texts.contains(QString::number(rows)));

    const doc::Document whole = heldWhole(made);
    ASSERT_EQ(tableOf(whole)->rows.size(), size_t(rows) + 1);
    EXPECT_EQ(doc::texts(whole), texts);

    QTemporaryDir dir;
    auto madePdf = doc::output::writeFile(made, dir.filePath(QStringLiteral("made.pdf")));
    auto wholePdf = doc::output::writeFile(whole, dir.filePath(QStringLiteral("whole.pdf")));
    ASSERT_TRUE(madePdf.ok());
    ASSERT_TRUE(wholePdf.ok());
    const support::PdfInfo info = support::pdfInfo(madePdf.value());
    EXPECT_GT(info.pages, 50);
    EXPECT_EQ(info.pages, support::pdfInfo(wholePdf.value()).pages);
    EXPECT_EQ(support::pdfText(madePdf.value()), support::pdfText(wholePdf.value()));
}

TEST(LongReport, ATableOfAFewPagesIsHeldWhole)
{
    const doc::Document d = reportA4(longSpec(300));
    const doc::Table* t = tableOf(d);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->moreRows, nullptr);
    EXPECT_EQ(t->rows.size(), 301u);
}
