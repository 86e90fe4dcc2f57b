// The money steps a posting runs inside its unit of work, as the credit sale
// and the cash sale use them.
#include "salefixture.h"

#include "domain/sales/salemoney.h"

namespace {

using namespace salestest;

// Calls the single money steps of a posting directly on the fixture's data file, without posting a
// sale, and reads the touched tables back. The steps take an invoice number as a plain value, so
// 12 can be used although no such invoice was made. The price level test works on numbers alone
// and therefore needs no fixture.
class SaleMoneyTest : public SaleFileTest {};

TEST(PriceLevel, FollowsThePriceModeElseTheCounterLevel)
{
    struct Case {
        int mode, level, expected;
    };
    // Modes 1 to 3 win over the level, and mode 4 with level 2 still gives 3. Mode 0 leaves the
    // choice to the level, where 0 and 7 fall back to 1.
    for (const Case& c : {Case{1, 3, 1}, Case{2, 0, 2}, Case{3, 1, 3}, Case{4, 2, 3}, Case{0, 2, 2}, Case{0, 3, 3},
                          Case{0, 0, 1}, Case{0, 7, 1}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        EXPECT_EQ(sales::priceLevelOf(c.mode, c.level), c.expected);
    }
}

TEST_F(SaleMoneyTest, AClientsCreditPaysACreditInvoiceFirst)
{
    struct Case {
        const char* name;
        double balance;
        double owed;
        double rest;
        double used;
        double balanceAfter;
    };
    // The credit used is the smaller of balance and debt, and nothing when the balance is 0 or
    // below. With 40 against 100, 40 is used, 60 stays owed and the balance drops to 0; a balance
    // of -30 is left as it is.
    for (const Case& c : {Case{"credit covers it", 150, 100, 0, 100, 50}, Case{"credit covers part", 40, 100, 60, 40, 0},
                          Case{"no credit", 0, 100, 100, 0, 0}, Case{"a debt is no credit", -30, 100, 100, 0, -30},
                          Case{"credit in cents", 19.99, 30, 10.01, 19.99, 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one file, so each sets its own starting balance instead of inheriting
        // what the previous case left.
        exec("UPDATE amil SET rasif = ? WHERE amil_num = 1", {c.balance});
        const auto use = sales::useClientCredit(m_db, Amina, c.owed, 2);
        ASSERT_TRUE(use.ok());
        EXPECT_DOUBLE_EQ(use.value().rest, c.rest);
        EXPECT_DOUBLE_EQ(use.value().used, c.used);
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = 1")),
                         c.balanceAfter);
    }
    EXPECT_EQ(sales::useClientCredit(m_db, 99, 10, 2).failure().key.toStdString(), "clientNotFound");
}

TEST_F(SaleMoneyTest, PaymentRowsAndCashCarryTheInvoiceNumberGiven)
{
    // The last value of the payment lands in byn, and sandid is stored as 0. The second payment
    // for invoice 12 adds a row and does not merge with the first.
    ASSERT_TRUE(sales::insertPayment(m_db, {12, 100, saleDate, saleTime, QStringLiteral("the note")}).ok());
    ASSERT_TRUE(sales::insertPayment(m_db, {12, 30, saleDate, saleTime, QStringLiteral("ss")}).ok());
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT fact_id, amount, date, time, sandid, byn FROM tasdidfact ORDER BY id"))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "12|100.0|2024-05-01|10:15:00|0|the note 12|30.0|2024-05-01|10:15:00|0|ss");

    struct Case {
        const char* name;
        double paid;
        double change;
        double box;
        const char* journal;
    };
    // The full payment and the change are journalled apart, type 1 for money in and type 2 for
    // money out. Paying 115 with 15 handed back gives two rows and a box of 100; paying nothing
    // writes no row.
    for (const Case& c :
         {Case{"paid in", 30, 0, 30, "30.0|1|n|fact|12"}, Case{"nothing paid", 0, 0, 0, ""},
          Case{"change handed back", 115, 15, 100, "115.0|1|n|fact|12 15.0|2|return fo amil|fact|12"}}) {
        SCOPED_TRACE(c.name);
        // Box and journal add up over calls, so both are cleared to let each case be compared on
        // its own.
        exec("UPDATE money SET total = 0");
        exec("DELETE FROM editboxmoney");
        ASSERT_TRUE(sales::receiveCash(m_db, {12, c.paid, c.change, QStringLiteral("n"), saleDate, saleTime}).ok());
        EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), c.box);
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT amount, type, couse, typename, tablee_id FROM editboxmoney "
                                        "ORDER BY rapp_id"))
                      .join(QLatin1Char(' '))
                      .toStdString(),
                  c.journal);
    }
}

TEST_F(SaleMoneyTest, ASurplusForAClientThatIsGoneIsRefused)
{
    // The fixture makes one client, so 99 is not in the file.
    const auto spread = sales::spreadSurplus(m_db, {1, 99, 20, 1, saleDate, saleTime, 2});
    ASSERT_FALSE(spread.ok());
    EXPECT_EQ(spread.failure().key.toStdString(), "clientNotFound");
}

} // namespace
