// The A4 report template on its document tree.
#include "base/bidi.h"
#include "documents/common/reporttemplate.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

ReportSpec spec()
{
    ReportSpec s;
    s.logoBase64 = QStringLiteral("null");
    s.date = QStringLiteral("2024-03-05");
    s.time = QStringLiteral("٠٩:٠٥:٠٠");
    s.storeName = QStringLiteral("متجر النور");
    s.title = QStringLiteral(" التقرير  : حركة الصندوق  ");
    s.period = std::make_pair(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"));
    s.columns = {{QStringLiteral("الإسم"), 3}, {QStringLiteral("الباقي"), 2}};
    s.numbered = true;
    s.rows = {{QStringLiteral("أحمد"), QStringLiteral("10.00")}, {QStringLiteral("علي"), QStringLiteral("5.00")}};
    s.totals = {{QStringLiteral("الأجمالي"), 3, false}, {QStringLiteral("15.00"), 2, true}};
    return s;
}

} // namespace

TEST(ReportTemplate, HeadLinesInOrder)
{
    const doc::Document d = reportA4(spec());
    EXPECT_EQ(d.margins, QMarginsF(10, 20, 10, 20));
    ASSERT_GE(d.blocks.size(), 5u);
    // No logo: a block one point high.
    const auto* gap = std::get_if<doc::Gap>(&d.blocks[0].content);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->height, 1.0);
    EXPECT_EQ(doc::texts(d.blocks[1]),
        (QStringList{QStringLiteral("Date:   2024-03-05 "), QStringLiteral("Time:   09:05:00 "), QStringLiteral(" BelvoqPos")}));
    EXPECT_EQ(doc::texts(d.blocks[2]), QStringList{QStringLiteral(" التقرير  : حركة الصندوق  ")});
    // Placed left to right, so that it reads from the right; each date one
    // left-to-right unit.
    EXPECT_EQ(doc::texts(d.blocks[3]),
        (QStringList{QStringLiteral(" ") + bidi::ltr(QStringLiteral("2024-01-31")) + QStringLiteral(" "), QStringLiteral(" الى "),
            QStringLiteral(" ") + bidi::ltr(QStringLiteral("2024-01-01")) + QStringLiteral(" "), QStringLiteral(" من الفترة ")}));
    const auto* space = std::get_if<doc::Gap>(&d.blocks[4].content);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->height, 20.0);
}

TEST(ReportTemplate, ShopNameVariantAndTitleFirst)
{
    ReportSpec s = spec();
    s.variant = TemplateVariant::shopName();
    s.titleFirst = true;
    s.period.reset();
    const doc::Document d = reportA4(s);
    EXPECT_EQ(doc::texts(d.blocks[1]), QStringList{s.title});
    EXPECT_EQ(doc::texts(d.blocks[2]).last(), QStringLiteral(" متجر النور"));
}

TEST(ReportTemplate, TableIsNumberedFromTheRightWithGreyHeadingOnce)
{
    const doc::Document d = reportA4(spec());
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 2u);
    const doc::Table& t = *tables[0];
    EXPECT_FALSE(t.repeatHeader);
    EXPECT_EQ(t.headerRows, 1);
    EXPECT_EQ(t.border, 1.0);
    EXPECT_EQ(t.widths, (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(doc::cellTexts(t.rows[0]), (QStringList{QStringLiteral("الباقي"), QStringLiteral("الإسم"), QStringLiteral("#")}));
    EXPECT_EQ(doc::cellTexts(t.rows[1]), (QStringList{QStringLiteral("10.00"), QStringLiteral("أحمد"), QStringLiteral("1")}));
    EXPECT_EQ(doc::cellTexts(t.rows[2]), (QStringList{QStringLiteral("5.00"), QStringLiteral("علي"), QStringLiteral("2")}));
    for (const doc::Node& cell : t.rows[0].cells)
        EXPECT_EQ(std::get<doc::Box>(cell.content).background, std::optional<QColor>(QColor(224, 224, 224)));
    EXPECT_FALSE(std::get<doc::Box>(t.rows[1].cells[0].content).background.has_value());

    EXPECT_EQ(doc::cellTexts(tables[1]->rows[0]), (QStringList{QStringLiteral("15.00"), QStringLiteral("الأجمالي")}));
    EXPECT_EQ(std::get<doc::Box>(tables[1]->rows[0].cells[0].content).background, std::optional<QColor>(QColor(224, 224, 224)));
}

TEST(ReportTemplate, NoRowsKeepsHeadingAndTotals)
{
    ReportSpec s = spec();
    s.rows.clear();
    const auto tables = doc::tables(reportA4(s));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->rows.size(), 1u);
}
