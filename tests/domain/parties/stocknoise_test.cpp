// Stock keeps no binary noise: every relative update of a product's stock
// (sale, return and its undo, basket return, cancellation, purchase and its
// return, write-off, pack opening) stores its result at 3 decimals exactly,
// so 7.5 stays 7.5 and a quantity of 7.5 can be sold again. The stock is
// compared here as the stored double itself, since a text of 15 digits
// would hide the noise.
#include "domain/parties/accountsfixture.h"

#include "domain/counter/packopening.h"
#include "domain/sales/saleamounts.h"
#include "domain/stock/writeoff.h"
#include "support/builders.h"

#include <QDateTime>

#include <functional>

namespace {

using namespace accountstest;
using purchases::codes::PayType;

class StockNoiseTest : public AccountsFileTest {
public:
    static double stock(qint64 productId)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"),
                                   {productId});
    }
    void setStock(qint64 productId, double quantity)
    {
        exec("UPDATE products2 SET product_quantity = ? WHERE product_id = ?", {quantity, productId});
    }
};

TEST_F(StockNoiseTest, EveryRelativeStockUpdateStoresTheExactThreeDecimalResult)
{
    // 7.5 + 9.123 is 16.622999999999998 in binary, and 16.623 - 9.123 is
    // 7.499999999999998: each step below lands on one of those sums.
    struct Step {
        const char* what;
        std::function<bool(StockNoiseTest&)> run;
        double stock;
    };
    const QList<Step> steps{
        {"a sale of 9.1239 (kept as 9.123) from 16.623",
         [](StockNoiseTest& t) {
             sales::SaleInput in = AccountsFileTest::sale(sales::PayType::Cash, {AccountsFileTest::line(Tea, 9.1239)}, 0);
             in.paid = sales::saleAmounts(in).total;
             return t.sell(in).ok();
         },
         7.5},
        {"its return", [](StockNoiseTest& t) { return t.returnSale(1, true).ok(); }, 16.623},
        {"the return undone", [](StockNoiseTest& t) { return t.undoReturn(1).ok(); }, 7.5},
        {"the sale cancelled", [](StockNoiseTest& t) { return t.cancelSale(1).ok(); }, 16.623},
        {"a credit sale of all 16.623",
         [](StockNoiseTest& t) {
             return t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Tea, 16.623)}, 0)).ok();
         },
         0},
        {"a basket of 7.5 brought back", [](StockNoiseTest& t) { return t.returnBasket({AccountsFileTest::line(Tea, 7.5)}, true).ok(); },
         7.5},
        {"a purchase of 9.1239",
         [](StockNoiseTest& t) {
             return t.buy(AccountsFileTest::purchase(PayType::Term, {AccountsFileTest::bought(Tea, 9.1239, 0.7)}, 0)).ok();
         },
         16.623},
        {"the purchase returned", [](StockNoiseTest& t) { return t.returnPurchase(1, false).ok(); }, 7.5},
        {"a basket of 9.123 sent back to the supplier",
         [](StockNoiseTest& t) {
             return t.returnPurchaseBasket({AccountsFileTest::bought(Tea, 9.123, 0.7)}, false).ok();
         },
         -1.623},
        {"a purchase of 9.123, cancelled",
         [](StockNoiseTest& t) {
             return t.buy(AccountsFileTest::purchase(PayType::Term, {AccountsFileTest::bought(Tea, 9.123, 0.7)}, 0)).ok()
                 && t.cancelPurchase(2).ok();
         },
         -1.623},
        {"a write-off of 0.1 from 0.3 set by hand",
         [](StockNoiseTest& t) {
             t.setStock(Tea, 0.3);
             return stock::writeOffDamaged(t.m_db, {Tea, 0.1, QStringLiteral("broken"), QDateTime(QDate(2024, 7, 1), QTime(9, 0))})
                 .ok();
         },
         0.2},
        {"a second write-off of 0.2", [](StockNoiseTest& t) {
             return stock::writeOffDamaged(t.m_db, {Tea, 0.2, QString(), QDateTime(QDate(2024, 7, 1), QTime(9, 0))}).ok();
         },
         0},
    };
    setStock(Tea, 16.623);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(s.run(*this));
        // Exactly the 3-decimal value, and +0 rather than -0.
        EXPECT_EQ(money::shortestText(stock(Tea)), money::shortestText(s.stock));
    }
    // The counter sells a stock of 7.5 whole.
    setStock(Tea, 7.5);
    ASSERT_TRUE(sell(sale(sales::PayType::Credit, {line(Tea, 7.5)}, 0)).ok());
    EXPECT_EQ(money::shortestText(stock(Tea)), "0.0");
}

TEST_F(StockNoiseTest, OpeningPacksLeavesBothStocksAtThreeDecimals)
{
    // Tea comes in packs of 0.1 piece: 0.2 + 0.1 and 1.3 - 1 both carry
    // noise in binary.
    const qint64 pack = support::newProduct(
        {.name = QStringLiteral("Tea pack"), .barcode = 1003, .price = 3, .cost = 2, .stock = 1.3, .unitval = 0.1});
    exec("UPDATE products2 SET price_superunit = ? WHERE product_id = ?", {pack, Tea});
    setStock(Tea, 0.2);
    auto opened = counter::openPacks(m_db, {Tea, pack, 1, 0, counter::PackRows::Any});
    ASSERT_TRUE(opened.ok()) << opened.failure().detail.toStdString();
    EXPECT_EQ(money::shortestText(opened.value().productStock), "0.3");
    EXPECT_EQ(money::shortestText(opened.value().packStock), "0.3");
    EXPECT_EQ(money::shortestText(stock(Tea)), "0.3");
    EXPECT_EQ(money::shortestText(stock(pack)), "0.3");
}

} // namespace
