// The fast-sale keys' posting on a real data file: a cash sale paid in full
// in one unit of work, new or posted again over a saved invoice.
#include "salefixture.h"

#include "domain/sales/fastsale.h"
#include "domain/sales/postsale.h"

namespace {

using namespace salestest;

class FastSaleTest : public SaleFileTest {};

// The total is built from the lines: Bread 2 x 5.0 = 10, Milk 100 plus 19 of tax, less 0.5 on each
// of the 2 breads, so 10 + 119 - 1 = 128. The same 128 must come back as the amount paid and stand
// in the cash box.
TEST_F(FastSaleTest, ANewFastSaleIsPaidInFullWithAnEmptyNote)
{
    CartLine discounted = line(Bread, 2, 0.5);
    // The price differs from the 2.5 that line() gives Bread, so the result shows that the line's
    // own price is charged.
    discounted.ppp = 5.0;
    sales::SaleInput in = cashSale({discounted, line(Milk, 1)}, 0);
    // What the fast sale does not read: it is paid exactly, without a header discount.
    in.paid = 1;
    // If this were read, the total would drop from 128 to 124.
    in.headerDiscount = 4;
    in.payType = sales::PayType::Credit;

    const auto posted = sales::postFastSale(m_db, in);
    ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
    EXPECT_EQ(posted.value().factId, 1);
    EXPECT_DOUBLE_EQ(posted.value().total, 128.0);
    EXPECT_DOUBLE_EQ(posted.value().paid, 128.0);
    // The saved Bread line keeps its total before discount, 10.0, with 0.5 per unit beside it; the
    // 1.0 taken off in all stands in the header row.
    EXPECT_EQ(snapshot().toStdString(),
              "fact: 1|5|128.0|128.0|0.0|1.0|0.0|19.0|0||7|0|2024-05-01|10:15:00\n"
              "saledprod: 1|1|2|Bread|5.0|10.0|2.0|0.0|0.5\n"
              "saledprod: 1|1|1|Milk|100.0|100.0|1.0|19.0|0.0\n"
              "stock: 1|9.0\nstock: 2|48.0\nstock: 3|0.0\n"
              "amil: 1|Amina|0.0|1|0.0\n"
              "money: 128.0\n"
              "editboxmoney: 128.0|1|n|fact|1");
}

TEST_F(FastSaleTest, TheCountersClientCarriesTheSaleWithoutAnyCashWhenTheBoxIsOff)
{
    // An earlier invoice with 30 still owed puts the client at -30. The new sale, 4 x 2.5 = 10, is
    // paid in full, so the balance is -30 after it too.
    addInvoice(4, 30, 0, 30, Amina);
    sales::SaleInput in = cashSale({line(Bread, 4)}, 0);
    in.pickedClientId = Amina;
    // With the box off the invoice is still stored as 10 paid, but money stays at 0.0 and no
    // editboxmoney row appears.
    in.cashBoxOn = false;
    const auto posted = sales::postFastSale(m_db, in);
    ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
    EXPECT_DOUBLE_EQ(posted.value().balanceBefore, -30);
    EXPECT_DOUBLE_EQ(posted.value().balanceAfter, -30);
    EXPECT_EQ(snapshot().toStdString(),
              "fact: 1|4|30.0|0.0|30.0|0.0|null|0.0|1||0|0|2024-01-02|09:00:00\n"
              "fact: 2|5|10.0|10.0|0.0|0.0|0.0|0.0|1||7|0|2024-05-01|10:15:00\n"
              "saledprod: 2|2|2|Bread|2.5|10.0|4.0|0.0|0.0\n"
              "stock: 1|10.0\nstock: 2|46.0\nstock: 3|0.0\n"
              "latamilprix: 1|2|2024-05-01|10:15:00|2.5\n"
              "amil: 1|Amina|0.0|1|0.0\n"
              "money: 0.0");
}

// A credit invoice of 100 with 40 paid, posted again with a fast-sale key:
// its cash and payment rows are taken back, it becomes cash paid in full,
// and the edit is logged as credit to cash.
TEST_F(FastSaleTest, AnEditedCreditInvoiceBecomesCashPaidInFull)
{
    sales::SaleInput credit = cashSale({line(Bread, 40)}, 40);
    credit.payType = sales::PayType::Credit;
    credit.pickedClientId = Amina;
    credit.clientName = QStringLiteral("Amina");
    const auto first = sales::postSale(m_db, credit);
    ASSERT_TRUE(first.ok()) << first.failure().detail.toStdString();
    // The 40 has to be in the box first, or the final 90 would not prove that the old payment was
    // taken out: 40 - 40 + 90.
    ASSERT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 40);

    sales::SaleInput again = cashSale({line(Bread, 36)}, 0);
    again.pickedClientId = Amina;
    // The id makes this posting replace the saved invoice. Stock moves only by the difference, 36
    // - 40 = -4, so Bread goes from 10 back up to 14.
    again.editedFactId = first.value().factId;
    again.time = QStringLiteral("11:00:00");
    again.note = QStringLiteral("edited");
    const auto second = sales::postFastSale(m_db, again);
    ASSERT_TRUE(second.ok()) << second.failure().detail.toStdString();
    EXPECT_EQ(second.value().factId, first.value().factId);
    // The first version left 60 owed, and the balance before the sale leaves that debt out because
    // the invoice is being replaced.
    EXPECT_DOUBLE_EQ(second.value().balanceBefore, 0);
    EXPECT_EQ(snapshot().toStdString(),
              "fact: 1|5|90.0|90.0|0.0|0.0|0.0|0.0|1|edited|7|0|2024-05-01|11:00:00\n"
              "saledprod: 1|1|2|Bread|2.5|90.0|36.0|0.0|0.0\n"
              "stock: 1|10.0\nstock: 2|14.0\nstock: 3|0.0\n"
              "latamilprix: 1|2|2024-05-01|11:00:00|2.5\n"
              "amil: 1|Amina|0.0|1|0.0\n"
              "money: 90.0\n"
              "editboxmoney: 90.0|1|edited|fact|1\n"
              "editedfact: 1|11:00:00|2024-05-01|100.0|90.0|5|4");
}

TEST_F(FastSaleTest, AnEmptyCartOrAFailingLineWritesNothing)
{
    const QString before = snapshot();
    const auto empty = sales::postFastSale(m_db, cashSale({}, 0));
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.failure().key.toStdString(), "Emptycart");

    // The trigger lets the posting start and fails it at the Repair line, so the unchanged
    // snapshot shows that the Bread line, the stock and the header are undone with it.
    exec("CREATE TRIGGER refuse_repair BEFORE INSERT ON saledprod WHEN NEW.product_id = 3 "
         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    const auto failed = sales::postFastSale(m_db, cashSale({line(Bread, 4), line(Repair, 1)}, 0));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(snapshot().toStdString(), before.toStdString());
}

} // namespace
