// The product-sales documents: the products of the period on the report
// frame with exact sums, and one part per product with its clients, whose
// rows flow over as many pages as they need.
#include "documents/parties/partyfixture.h"

#include "base/bidi.h"
#include "documents/reports/productsalesdocs.h"
#include "support/pdftools.h"

namespace {

using reportdata::ClientProductSale;
using reportdata::ProductSale;

class ProductSalesDocsTest : public partytest::PartyFileTest {};

ProductSale product(const char* name, QVariant code, double quantity, double amount)
{
    ProductSale p;
    p.product_id = code.toLongLong();
    p.product_name = QString::fromUtf8(name);
    p.product_brc = code;
    p.total_quantity = quantity;
    p.total_amount = amount;
    return p;
}

QStringList rowsOf(const doc::Table& t)
{
    QStringList out;
    for (const doc::TableRow& r : t.rows)
        out << bidi::plain(doc::cellTexts(r).join(QLatin1Char('|')));
    return out;
}

TEST_F(ProductSalesDocsTest, ProductsOfThePeriodWithExactSums)
{
    reports::DocumentHead head = reports::headOf(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"),
                                                 partytest::printDate, partytest::printTime, QStringLiteral("null"),
                                                 QStringLiteral("متجر النور"));
    // 0.1 + 0.2 adds to 0.30 exactly; 0.005 rounds away from zero.
    const QList<ProductSale> rows{product("حليب", qint64(111), 2, 0.1), product("شاي", QVariant(), 0.5, 0.2),
                                  product("سكر", qint64(333), 1.5, 0.005)};
    auto d = shoppdf::productSalesDocument(rows, head);
    ASSERT_TRUE(d.ok());
    const QStringList top = support::headOf(d.value());
    ASSERT_GE(top.size(), 4);
    EXPECT_EQ(bidi::plain(top[1]), QStringLiteral("Date:   2024-06-03 |Time:   10:05:09 | متجر النور"));
    EXPECT_EQ(top[2], QStringLiteral(" التقرير  : حركة بالمبيعات حسب الصنف "));
    const auto tables = doc::tables(d.value());
    ASSERT_EQ(tables.size(), 2u);
    // Left to right: total, quantity, name, code, "#".
    EXPECT_EQ(rowsOf(*tables[0]),
              (QStringList{QStringLiteral("الإجمالي|الكمية|اسم المنتج|رقم المنتج|#"), QStringLiteral("0.10|2.0|حليب|111|1"),
                           QStringLiteral("0.20|0.5|شاي|null|2"), QStringLiteral("0.01|1.5|سكر|333|3")}));
    EXPECT_EQ(tables[0]->widths, (std::vector<double>{3, 3, 5, 3, 1}));
    EXPECT_EQ(rowsOf(*tables[1]), QStringList{QStringLiteral("0.31|4|الإجمالي")});
    EXPECT_EQ(tables[1]->widths, (std::vector<double>{3, 3, 9}));

    // No sales: the heading row and the totals 0.00 and 0.
    auto none = shoppdf::productSalesDocument({}, head);
    ASSERT_TRUE(none.ok());
    const auto empty = doc::tables(none.value());
    EXPECT_EQ(empty[0]->rows.size(), 1u);
    EXPECT_EQ(rowsOf(*empty[1]), QStringList{QStringLiteral("0.00|0|الإجمالي")});
}

TEST_F(ProductSalesDocsTest, OnePartPerProductItsRowsFlowingOn)
{
    QList<ClientProductSale> rows;
    const auto add = [&](const char* name, std::optional<QString> client, double amount) {
        ClientProductSale s;
        s.amil_name = client;
        s.sale = product(name, qint64(5), 1, amount);
        s.sale.first_sale_date = QStringLiteral("2024-03-02");
        rows.append(s);
    };
    add("حليب", QStringLiteral("كريم"), 90);
    add("شاي", QStringLiteral("عمر"), 80);
    add("حليب", std::nullopt, 70);
    // A product bought by so many clients that its rows need more pages.
    for (int i = 0; i < 80; ++i)
        add("سكر", QStringLiteral("زبون %1").arg(i), 60 - i * 0.5);

    auto d = shoppdf::productClientsDocument(rows, QStringLiteral("null"), QDateTime({2024, 6, 3}, {10, 5, 9}), 2);
    ASSERT_TRUE(d.ok());
    const auto tables = doc::tables(d.value());
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(rowsOf(*tables[0]),
              (QStringList{QStringLiteral("الكمية المباعة|اجمالي المبلغ|العميل|رقم المنتج|التاريخ|#"),
                           QStringLiteral("1.0|90.00|كريم|5|2024-03-02|1"),
                           QStringLiteral("1.0|70.00|غير معروف|5|2024-03-02|2")}));
    EXPECT_EQ(tables[2]->rows.size(), 81u);
    EXPECT_EQ(tables[0]->widths, (std::vector<double>{3, 3, 3, 2, 3, 1}));
    // The date and time once, on the first page.
    int stamps = 0;
    for (const QString& t : doc::texts(d.value()))
        stamps += t.startsWith(QStringLiteral("Date: ")) ? 1 : 0;
    EXPECT_EQ(stamps, 1);
    EXPECT_TRUE(doc::texts(d.value()).contains(QStringLiteral("Date: 2024/06/03")));

    auto path = reports::writeReport(d);
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    // Milk, tea, and sugar over at least two pages: every row is printed.
    const int pages = support::pdfInfo(path.value()).pages;
    EXPECT_GE(pages, 4);
    const QString last = support::pdfText(path.value(), pages);
    EXPECT_TRUE(last.contains(QStringLiteral("20.50"))) << last.toStdString(); // the 80th client's amount
}

} // namespace
