// The product sheet of the export on a real data file, and the name of its
// file.
#include "domain/stock/productexport.h"

#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing of its own: m_db and the data file behind it come from support::CounterFileTest,
// and the class only gives these tests a suite name.
class ProductExportTest : public support::CounterFileTest {};

TEST_F(ProductExportTest, EveryProductIsARowOfItsStoredValuesUnderTheHeadingRow)
{
    support::Product milk;
    milk.name = QStringLiteral("حليب");
    milk.barcode = 6111245;
    milk.price = 12.5;
    milk.cost = 9.0;
    // A stock below zero and with decimals has to reach the sheet as stored, so clamping it to 0
    // or rounding it would fail the row check below.
    milk.stock = -2.5;
    milk.state = 1;
    milk.visibl = 1;
    support::newProduct(milk);
    support::Product coded = milk;
    coded.name = QStringLiteral("Lettres");
    const qint64 id = support::newProduct(coded);
    // Turns the second product into the cases the first one lacks: a barcode stored as text and a
    // stock that is NULL.
    support::query(QStringLiteral("UPDATE products2 SET product_brc = 'XY-7', product_quantity = NULL WHERE product_id = ?"),
                   {id});

    auto sheet = stock::productSheet(m_db);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.value().name, QStringLiteral("Sheet1"));
    // The heading plus two products. The assertion stops the test here, before rows[1] and rows[2]
    // are indexed.
    ASSERT_EQ(sheet.value().rows.size(), 3);
    // The barcode column keeps the heading "product_id".
    EXPECT_EQ(sheet.value().rows[0], (spreadsheet::CellRow{QStringLiteral("product_id"), QStringLiteral("product_name"),
                                                          QStringLiteral("product_price"), QStringLiteral("price_cost"),
                                                          QStringLiteral("product_quantity")}));
    // Frozen and hidden products too, each value of its stored kind.
    EXPECT_EQ(sheet.value().rows[1], (spreadsheet::CellRow{qint64(6111245), QStringLiteral("حليب"), 12.5, 9.0, -2.5}));
    EXPECT_EQ(sheet.value().rows[2][0], QVariant(QStringLiteral("XY-7")));
    // A NULL stock has to stay null in its cell and not turn into 0.
    EXPECT_TRUE(sheet.value().rows[2][4].isNull());
}

TEST_F(ProductExportTest, AnEmptyCatalogueGivesTheHeadingRowAlone)
{
    auto sheet = stock::productSheet(m_db);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.value().rows.size(), 1);
}

TEST(ProductExportName, TheTimeIsWrittenWithoutLeadingZeros)
{
    struct Case {
        QTime time;
        const char* text;
    };
    // Hour, minute and second are each written as a plain number and joined: 9, 5 and 7 give
    // "957", and midnight still gives one 0 for each part.
    const Case cases[] = {{QTime(9, 5, 7), "957"}, {QTime(0, 0, 0), "000"}, {QTime(23, 59, 9), "23599"}, {QTime(10, 10, 10), "101010"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stock::openedTimeText(c.time), QLatin1String(c.text));
    }
    // Prefix, date and time text follow each other without a separator, so the day 05 runs
    // straight into 957.
    EXPECT_EQ(stock::exportFileName(QStringLiteral("2024-03-05"), QStringLiteral("957")),
              QStringLiteral("Myproducts2024-03-05957.xlsx"));
}

} // namespace
