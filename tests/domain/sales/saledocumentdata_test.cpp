// What the print of a posted invoice reads back from the data file.
#include "salefixture.h"

#include "domain/sales/postsale.h"
#include "domain/sales/saledocumentdata.h"

namespace {

using namespace salestest;

// Posts sales through sales::postSale and reads them back by the returned factId with
// sales::loadSaleDocument, so the stored rows are checked as the print gets them. The fixture
// gives each test a new file, which is why fixed ids and row counts can be expected.
class SaleDocumentDataTest : public SaleFileTest {};

TEST_F(SaleDocumentDataTest, APostedInvoiceReadsBackWithItsLinesClientAndShop)
{
    sales::SaleInput in = cashSale({line(Milk, 1), line(Repair, 2), line(Bread, 4)}, 200);
    in.pickedClientId = Amina;
    const auto posted = sales::postSale(m_db, in);
    ASSERT_TRUE(posted.ok());

    const auto record = sales::loadSaleDocument(m_db, posted.value().factId);
    ASSERT_TRUE(record.ok()) << record.failure().detail.toStdString();
    const sales::SaleRecord& r = record.value();
    // Milk is 100 plus 19 tax, two repairs are 60 and four breads are 10, so the total is 189.
    EXPECT_DOUBLE_EQ(r.header.real(QStringLiteral("total")), 119 + 60 + 10);
    // 200 was paid against 189, yet returner is expected to be 0 for this picked client.
    EXPECT_DOUBLE_EQ(r.header.real(QStringLiteral("returner")), 0);
    QStringList lines;
    for (const Row& l : r.lines)
        lines << l.text(QStringLiteral("product_name")) + QLatin1Char('[') + l.text(QStringLiteral("price_unit"))
                + QLatin1Char(']');
    // The lines come back in cart order, not by product id, which would put Bread before Repair.
    // The brackets make the single space stored as the unit of goods visible.
    EXPECT_EQ(lines.join(QLatin1Char(' ')).toStdString(), "Milk[ ] Repair[خدمة] Bread[ ]");
    ASSERT_TRUE(r.client.has_value());
    EXPECT_EQ(r.client->text(QStringLiteral("amil_name")).toStdString(), "Amina");
    EXPECT_EQ(r.shop.numpart, 2);
    EXPECT_EQ(r.shop.Storename.value_or(QString()).toStdString(), "BelvoqPOS");

    const auto rows = sales::getsto(m_db);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 1);
    EXPECT_EQ(rows.value().first().integer(QStringLiteral("mas_id")), 1);
}

TEST_F(SaleDocumentDataTest, AWalkInSaleHasNoClientAndAMissingNumberIsAFailure)
{
    const auto posted = sales::postSale(m_db, cashSale({line(Bread, 2)}, 5));
    ASSERT_TRUE(posted.ok());
    const auto record = sales::loadSaleDocument(m_db, posted.value().factId);
    ASSERT_TRUE(record.ok());
    EXPECT_FALSE(record.value().client.has_value());

    // The new file holds just the one sale posted above, so 99 matches no invoice.
    const auto missing = sales::loadSaleDocument(m_db, 99);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().key.toStdString(), "invoiceNotFound");
}

} // namespace
