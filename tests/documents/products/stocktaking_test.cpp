// The stocktaking sheet: pages of 30 products each with the head, the
// quantity the shop had per product, the running value at the foot of each
// page in figures and in the settings' currency words, and the file
// written and read back.
#include "productfixture.h"

#include "documents/common/numbertext.h"
#include "documents/products/stocktaking.h"
#include "support/laidwords.h"
#include "support/testimages.h"

namespace {

using namespace producttest;

catalogue::StocktakingLine sheetRow(const QString& name, double stock, double sold, double returned, double cost)
{
    return {0.0, 1, name, stock, sold, returned, stock + sold, cost, stock * cost};
}

reports::CurrencyWords words()
{
    return {{QStringLiteral("ريال")}, {QStringLiteral("هللة")}};
}

// 31 products: the first worth 100, the last 50, the others nothing.
catalogue::StocktakingLines thirtyOne()
{
    catalogue::StocktakingLines rows{sheetRow(QStringLiteral("زيت"), 10, 5, 2, 10)};
    for (int i = 2; i <= 30; ++i)
        rows << sheetRow(QStringLiteral("منتج %1").arg(i), 0, 1, 0, 3);
    rows << sheetRow(QStringLiteral("أرز"), 2, 0, 0, 25);
    return rows;
}

class StocktakingSheetTest : public ProductDocsTest {};

TEST_F(StocktakingSheetTest, EachPageHoldsThirtyProductsUnderTheHeadAndTheValueSoFar)
{
    const doc::Document d = built(productdocs::stocktaking(thirtyOne(), head(), words()));
    EXPECT_EQ(headOf(d), (QStringList{"", "Date:   2024-03-05 |Time:   09:07:02 | BelvoqPos", " التقرير  : جرد مخزني  ", ""}));
    const auto tables = doc::tables(d);
    ASSERT_EQ(tables.size(), 4u); // the products and the foot line of each page
    EXPECT_EQ(reading(tables[0]->rows[0]),
              (QStringList{"#", "اسم المنتج", "الكمية\n في المخزن", "الكمية\n المباعة", " الكمية \nالمرتجعة",
                           " إجمالي \nالكمية", "سعر \nالتكلفة", "إجمالي التكلفة"}));
    ASSERT_EQ(tables[0]->rows.size(), 31u);
    // Stock 10, sold 5, returned 2: the shop had 13.
    EXPECT_EQ(reading(tables[0]->rows[1]), (QStringList{"1", "زيت", "10.0", "5.0", "2.0", "13.0", "10.00", "100.00"}));
    ASSERT_EQ(tables[2]->rows.size(), 2u);
    EXPECT_EQ(reading(tables[2]->rows[1]), (QStringList{"31", "أرز", "2.0", "0.0", "0.0", "2.0", "25.00", "50.00"}));

    const QString hundred = reports::inWords(100, 2, words());
    const QString all = reports::inWords(150, 2, words());
    EXPECT_TRUE(hundred.contains(QStringLiteral("ريال")));
    EXPECT_EQ(reading(tables[1]->rows[0]), (QStringList{hundred, "100.00"}));
    EXPECT_EQ(reading(tables[3]->rows[0]), (QStringList{all, "150.00"}));
    // The second page begins with the head again.
    const auto second = std::find_if(d.blocks.begin(), d.blocks.end(),
                                     [](const doc::Node& n) { return std::holds_alternative<doc::PageBreak>(n.content); });
    ASSERT_NE(second, d.blocks.end());
    EXPECT_EQ(headOf(d, size_t(second - d.blocks.begin()) + 1).value(2), QStringLiteral(" التقرير  : جرد مخزني  "));
}

TEST_F(StocktakingSheetTest, TheNarrowHeadsKeepTheirWordsWholeAndSumsPrintWithoutNoise)
{
    // Stock left by sales of 0.1 and 0.2, a cost of 0.4 x 1.5.
    const catalogue::StocktakingLines rows{sheetRow(QStringLiteral("حليب طازج"), 0.1 + 0.2, 0.1, 0.2, 0.4 * 1.5)};
    const doc::Document d = built(productdocs::stocktaking(rows, head(), words()));
    EXPECT_EQ(support::brokenWords(d), QStringList());
    EXPECT_EQ(reading(doc::tables(d)[0]->rows[1]),
              (QStringList{"1", "حليب طازج", "0.3", "0.1", "0.2", "0.2", "0.60", "0.18"}));
}

TEST_F(StocktakingSheetTest, ThirtyRowsMakeOnePageAndNoneAnEmptyTable)
{
    catalogue::StocktakingLines thirty = thirtyOne();
    thirty.removeLast();
    const doc::Document one = built(productdocs::stocktaking(thirty, head(), words()));
    EXPECT_EQ(doc::tables(one).size(), 2u);
    const doc::Document none = built(productdocs::stocktaking({}, head(), words()));
    ASSERT_EQ(doc::tables(none).size(), 2u);
    EXPECT_EQ(doc::tables(none)[0]->rows.size(), 1u);
    EXPECT_EQ(reading(doc::tables(none)[1]->rows[0]).value(1), QStringLiteral("0.00"));
}

TEST_F(StocktakingSheetTest, TheFileUsesTheSettingsCurrencyWordsAndReadsBack)
{
    support::query(QStringLiteral("UPDATE iadadat SET omla = 'ريال', omlapart = 'هللة'"));
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    auto path = magazapdfs::tsst(unit, subunit, thirtyOne(), printDate, printTime, QStringLiteral("null"));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/tsst.pdf"));
    EXPECT_EQ(unit.unit, QStringLiteral("ريال"));
    EXPECT_EQ(subunit.unit, QStringLiteral("هللة"));
    const int pages = support::pdfInfo(path.value()).pages;
    EXPECT_EQ(pages, 2);
    const QString last = support::pdfPlainText(path.value(), pages);
    for (const char* expected : {"31", "150.00", "ريال", "جرد مخزني"})
        EXPECT_TRUE(last.contains(QString::fromUtf8(expected))) << expected << "\n" << last.toStdString();
    EXPECT_FALSE(last.contains(QStringLiteral("دينار")));
    EXPECT_TRUE(support::pdfPlainText(path.value(), pages - 1).contains(QStringLiteral("100.00")));
}

// Sheets of 30 rows each closed by the value so far, whether the shop has
// a logo or not: every sheet holds its 30 products (the last the rest)
// and ends with its running total, and no sheet is left without one.
TEST_F(StocktakingSheetTest, ThirtyProductsFillASheetThatEndsWithTheValueSoFar)
{
    const QString logo = QString::fromLatin1(support::pngBytes(200, 200, Qt::darkGreen).toBase64());
    struct Case {
        int products;
        std::vector<int> perSheet;
    };
    for (const QString& shopLogo : {QStringLiteral("null"), logo}) {
        for (const Case& c : {Case{30, {30}}, Case{31, {30, 1}}, Case{61, {30, 30, 1}}}) {
            SCOPED_TRACE(testing::Message() << c.products << " products, logo " << (shopLogo == logo));
            // Each product worth 1 at cost: the foot of sheet k reads 30 x k.
            catalogue::StocktakingLines rows;
            for (int i = 1; i <= c.products; ++i)
                rows << sheetRow(QStringLiteral("صنف"), 1, 2, 0, 1);
            arabicwords::Unit unit{QStringLiteral("ريال")};
            arabicwords::Unit subunit{QStringLiteral("هللة")};
            const auto path = magazapdfs::tsst(unit, subunit, rows, printDate, printTime, shopLogo);
            ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
            ASSERT_EQ(support::pdfInfo(path.value()).pages, int(c.perSheet.size()));
            int sofar = 0;
            for (size_t page = 0; page < c.perSheet.size(); ++page) {
                const QString text = support::pdfPlainText(path.value(), int(page) + 1);
                sofar += c.perSheet[page];
                EXPECT_EQ(text.count(QStringLiteral("صنف")), c.perSheet[page]) << text.toStdString();
                // The foot line is the last line of the sheet.
                const QStringList lines = text.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                EXPECT_TRUE(lines.value(lines.size() - 1).contains(QStringLiteral("%1.00").arg(sofar))
                            || lines.value(lines.size() - 2).contains(QStringLiteral("%1.00").arg(sofar)))
                    << text.toStdString();
                EXPECT_EQ(text.count(QStringLiteral("%1.00").arg(sofar)), 1) << text.toStdString();
            }
        }
    }
}

} // namespace
