// The A4 report template on its document tree.
#include "base/bidi.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/layoutengine.h"
#include "documents/engine/renderer.h"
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

TEST(ReportTemplate, ShopNameVariantAndTheTitleAboveTheHeader)
{
    ReportSpec s = spec();
    s.variant = TemplateVariant::shopName();
    s.head = {HeadBlock::Logo, HeadBlock::Title, HeadBlock::Header, HeadBlock::Spacer};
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

TEST(ReportTemplate, RowsFromStoredValuesTakeTheFormOfTheirColumn)
{
    ReportSpec s = spec();
    s.places = 2;
    ReportColumn name{QStringLiteral("الإسم"), 3};
    name.key = QStringLiteral("name");
    ReportColumn plain{QStringLiteral("الباقي"), 2};
    plain.key = QStringLiteral("rest");
    plain.form = NumberForm::Amount;
    ReportColumn money{QStringLiteral("المدفوع"), 2};
    money.key = QStringLiteral("paye");
    money.form = NumberForm::Money;
    ReportColumn computed{QStringLiteral("عليه"), 2};
    computed.cell = [](const Row& r) -> Result<QString> { return QString::number(-r.integer(QStringLiteral("n"))); };
    s.columns = {name, plain, money, computed};
    const Rows rows{Row::of({{"name", QStringLiteral("أحمد")}, {"rest", 0.1 + 0.2}, {"paye", 1234.5}, {"n", qint64(3)}}),
                    Row::of({{"name", QVariant()}, {"rest", qint64(150)}, {"paye", qint64(7)}, {"n", qint64(0)}})};
    ASSERT_TRUE(setRows(s, rows).ok());
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0], (QStringList{QStringLiteral("أحمد"), QStringLiteral("0.3"), QStringLiteral("1,234.50"), QStringLiteral("-3")}));
    EXPECT_EQ(s.rows[1], (QStringList{QStringLiteral("null"), QStringLiteral("150"), QStringLiteral("7.00"), QStringLiteral("0")}));

    // A money cell of a text fails, naming the column and the row.
    Rows bad = rows;
    bad[1].set(QStringLiteral("paye"), QStringLiteral("7"));
    const Status failed = setRows(s, bad);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.failure().detail.contains(QStringLiteral("row 2"))) << failed.failure().detail.toStdString();
}

TEST(ReportTemplate, HeadBlocksComeInTheOrderAskedWithTheBlankLine)
{
    ReportSpec s = spec();
    s.head = {HeadBlock::BlankLine, HeadBlock::Title, HeadBlock::Lines, HeadBlock::Header, HeadBlock::Period, HeadBlock::Spacer};
    s.extraLines = {reportLine(QStringLiteral("العميل  : أحمد  "), s.font, 18)};
    const doc::Document d = reportA4(s);
    ASSERT_GE(d.blocks.size(), 6u);
    EXPECT_EQ(doc::texts(d.blocks[0]), QStringList{QString()});
    EXPECT_EQ(doc::texts(d.blocks[1]), QStringList{s.title});
    EXPECT_EQ(doc::texts(d.blocks[2]), QStringList{QStringLiteral("العميل  : أحمد  ")});
    EXPECT_EQ(doc::texts(d.blocks[3]).first(), QStringLiteral("Date:   2024-03-05 "));
    EXPECT_EQ(doc::texts(d.blocks[4]).last(), QStringLiteral(" من الفترة "));
    // The blank line has the height of a line of the title's size.
    const auto info = doc::paginate(d);
    ASSERT_TRUE(info.ok());
    const auto blank = doc::engine::measure(d.blocks[0], 575);
    EXPECT_GT(blank->size.height(), 18.0);
}

// Pages of a fixed number of rows: the head on the first page, a page line
// on the others, the numbering going on and the totals on the last.
TEST(ReportTemplate, FixedPagesOfRowsCarryAPageLineAfterTheFirst)
{
    ReportSpec s = spec();
    s.rowsPerPage = 25;
    s.totalsGap = 10;
    s.rows.clear();
    for (int i = 0; i < 26; ++i)
        s.rows.push_back({QStringLiteral("منتج %1").arg(i), QStringLiteral("1.00")});
    const doc::Document d = reportA4(s);
    EXPECT_EQ(d.flow, doc::Flow::Fixed);
    const auto info = doc::paginate(d);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.value().pages, 2);
    const QStringList texts = doc::texts(d);
    EXPECT_EQ(texts.count(QStringLiteral("صفحة 2 من 2")), 1);
    EXPECT_FALSE(texts.contains(QStringLiteral("صفحة 1 من 2")));
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]->rows.size(), 26u);
    ASSERT_EQ(tables[1]->rows.size(), 2u);
    EXPECT_EQ(doc::cellTexts(tables[1]->rows[1]).last(), QStringLiteral("26"));

    s.rows.resize(25);
    EXPECT_EQ(doc::paginate(reportA4(s)).value().pages, 1);
}

TEST(ReportTemplate, ATotalsStripPacksItsBoxesFromTheLeftBeforeTheCaption)
{
    ReportSpec s = spec();
    TotalCell amount{QStringLiteral("1,500.00"), 131};
    amount.color = totalRed();
    const doc::Node strip = totalsStrip({{{amount}, QStringLiteral("الإجمالي")}, {{TotalCell{QStringLiteral("0.00"), 131}}, QStringLiteral("الخصم")}},
                                        s, StripStyle{40.0, 12.0});
    EXPECT_EQ(doc::texts(strip), (QStringList{QStringLiteral("1,500.00"), QStringLiteral("الإجمالي"), QStringLiteral("0.00"), QStringLiteral("الخصم")}));
    const auto& line = std::get<doc::Row>(std::get<doc::Column>(strip.content).children.front().content);
    EXPECT_EQ(line.spread, doc::Spread::Start);
    const auto& b = std::get<doc::Box>(line.children.front().content);
    EXPECT_EQ(b.width, std::optional<double>(131));
    EXPECT_EQ(b.height, std::optional<double>(40));
    EXPECT_EQ(b.border, 1.0);
    EXPECT_EQ(b.background, std::optional<QColor>(headingGrey()));
}
