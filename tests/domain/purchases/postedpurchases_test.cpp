// Returns and cancellations of purchases saved through the purchase posting
// itself, so that what they take back matches what the posting wrote: the
// cash that left the box, the supplier's debt set against a term invoice,
// and the surplus of an overpaid purchase paid to an older invoice.
#include "purchasereturnfixture.h"

#include "domain/purchases/cancellation.h"
#include "domain/purchases/invoicereturn.h"
#include "domain/purchases/posting.h"
#include "support/cashboxfile.h"

namespace {

using namespace purchasestest;
using purchases::codes::PayType;

class PostedPurchaseTest : public PurchaseFileTest {
public:
    void SetUp() override
    {
        PurchaseFileTest::SetUp();
        support::setCashBalance(5000);
    }

    qint64 post(PayType type, double paid, QList<purchases::BasketLine> lines, qint64 supplier = Karim)
    {
        purchases::PurchaseInput in;
        in.lines = std::move(lines);
        in.payType = type;
        in.paid = paid;
        in.pickedSupplierId = supplier;
        in.supplierName = supplier == Karim ? QStringLiteral("Karim") : QString();
        in.cashBoxOn = true;
        in.surplusToBalance = true;
        in.date = QStringLiteral("2024-05-01");
        in.time = QStringLiteral("09:00:00");
        in.orderDate = in.date;
        const auto posted = purchases::savePurchase(m_db, in);
        EXPECT_TRUE(posted.ok()) << (posted.ok() ? "" : posted.failure().detail.toStdString());
        return posted.ok() ? posted.value().savedNumber : 0;
    }

    const purchases::CancelInput cancelOf(qint64 id) const { return {id, true}; }
};

TEST_F(PostedPurchaseTest, ACancelledTermPurchaseGivesBackTheCashItTookAndTheDebtItUsed)
{
    exec("UPDATE resc SET rasrec = -300 WHERE resc_num = ?", {Karim});
    const QString before = tablesOf({"stock", "resc", "money"});
    // 1000 on term, 200 paid: the supplier's debt of 300 covers part of it.
    const qint64 id = post(PayType::Term, 200, {basketLine(Milk, 10, 100)});
    EXPECT_EQ(tablesOf({"factb"}).toStdString(), "factb: 1|4|1000.0|500.0|500.0|0|1");
    const auto done = purchases::cancelPurchaseInvoice(m_db, cancelOf(id));
    ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
    EXPECT_DOUBLE_EQ(done.value().toCashBox, 200);
    EXPECT_DOUBLE_EQ(done.value().toBalance, 300);
    EXPECT_EQ(tablesOf({"stock", "resc", "money"}).toStdString(), before.toStdString());
}

TEST_F(PostedPurchaseTest, AReturnedCashPurchaseComesBackIntoTheBoxByDefault)
{
    const QString before = tablesOf({"stock", "resc", "money"});
    const qint64 id = post(PayType::Cash, 100, {basketLine(Milk, 4, 25)});
    const auto toBox = purchases::refundToBoxByDefault(m_db, id, true);
    ASSERT_TRUE(toBox.ok());
    ASSERT_TRUE(toBox.value());
    const auto done =
        purchases::returnPurchaseInvoice(m_db, {id, toBox.value(), true, returnDate, QStringLiteral("n")});
    ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
    EXPECT_EQ(done.value().target, purchases::RefundTarget::CashBox);
    EXPECT_EQ(tablesOf({"stock", "resc", "money"}).toStdString(), before.toStdString());
}

TEST_F(PostedPurchaseTest, AnOverpaidPurchaseReturnedOrCancelledLeavesTheOlderInvoiceItPaid)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "returned");
        freshFile();
        support::setCashBalance(5000);
        const qint64 older = post(PayType::Term, 0, {basketLine(Bread, 10, 20)});
        // 700 paid 1000: 200 pays the older invoice, 100 goes onto the balance.
        const qint64 id = post(PayType::Cash, 1000, {basketLine(Milk, 7, 100)});
        EXPECT_EQ(tablesOf({"factb", "resc", "money"}).toStdString(),
                  "factb: 1|4|200.0|200.0|0.0|0|1\nfactb: 2|5|700.0|1000.0|-300.0|0|1\n"
                  "resc: 1|-100.0\nresc: 2|0.0\nmoney: 4000.0");
        if (cancel) {
            ASSERT_TRUE(purchases::cancelPurchaseInvoice(m_db, cancelOf(id)).ok());
        } else {
            ASSERT_TRUE(purchases::returnPurchaseInvoice(m_db, {id, true, true, returnDate, {}}).ok());
        }
        // The box gets back what stayed with this purchase; the older
        // invoice stays paid and the supplier still owes the 100.
        EXPECT_EQ(tablesOf({"factb", "resc", "money"}).toStdString(),
                  QStringLiteral("factb: 1|4|200.0|200.0|0.0|0|1\nfactb: 2|5|700.0|1000.0|-300.0|%1|1\n"
                                 "resc: 1|-100.0\nresc: 2|0.0\nmoney: 4700.0")
                      .arg(cancel ? 2 : 1)
                      .toStdString());
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM tasdidfactbfromfact WHERE factb_id = ?"),
                                     {older}),
                  1);
    }
}

} // namespace
