// An overpaid invoice's surplus pays another invoice, and that invoice
// moves on before the surplus goes back: it is posted again in cash (the
// money that reached it then counts as paid and its own surplus goes on to
// the balance), or returned, or, once open again, paid by a basket return.
// When the first invoice is then cancelled or posted again, the balance,
// the documents and the statement must still tell one story.
#include "domain/parties/accountsfixture.h"

namespace {

using namespace accountstest;
using purchases::codes::PayType;

class SurplusTakeBackTest : public AccountsFileTest {
public:
    // Both accounts whole and the reports beside the books after `step`.
    void expectAgreed(const char* step)
    {
        expectWhole(step);
        expectReportsAgree(step);
    }

    static double rasif()
    {
        return support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {Amina});
    }
    static double rest(const char* table, qint64 id)
    {
        const QString key = QString::fromUtf8(table) == QStringLiteral("fact") ? QStringLiteral("fact_id")
                                                                                : QStringLiteral("factb_id");
        return support::scalarReal(
            QStringLiteral("SELECT rest FROM %1 WHERE %2 = ?").arg(QString::fromUtf8(table), key), {id});
    }

    // A credit sale of 5.00 with nothing paid, then a cash sale of 2.50 paid
    // 10.00 whose surplus pays it and puts 2.50 on the balance. Gives the
    // two invoice numbers.
    std::pair<qint64, qint64> creditSalePaidBySurplus()
    {
        auto paid = sell(sale(sales::PayType::Credit, {line(Bread, 2)}, 0));
        EXPECT_TRUE(paid.ok());
        expectAgreed("credit sale");
        sales::SaleInput in = sale(sales::PayType::Cash, {line(Bread, 1)}, 10);
        in.surplusToBalance = true;
        auto source = sell(in);
        EXPECT_TRUE(source.ok());
        expectAgreed("overpaid cash sale");
        EXPECT_DOUBLE_EQ(rest("fact", paid.value().factId), 0);
        EXPECT_DOUBLE_EQ(rasif(), 2.5);
        return {paid.value().factId, source.value().factId};
    }
};

TEST_F(SurplusTakeBackTest, ASaleCancelledAfterTheInvoiceItsSurplusPaidWasPostedAgainInCash)
{
    const auto [paidId, sourceId] = creditSalePaidBySurplus();
    // The paid invoice posted again in cash with a smaller cart: the 5.00
    // that reached it counts as paid, 2.50 beyond its new total goes on.
    sales::SaleInput again = sale(sales::PayType::Cash, {line(Bread, 1)}, 0);
    again.editedFactId = paidId;
    ASSERT_TRUE(sell(again).ok());
    expectAgreed("paid invoice posted again in cash");
    EXPECT_DOUBLE_EQ(rasif(), 5.0);

    ASSERT_TRUE(cancelSale(sourceId).ok());
    expectAgreed("overpaid sale cancelled");
    // Its 10.00 went back out of the box; what paid the other invoice is
    // owed on it again, and neither surplus stays on the balance.
    EXPECT_DOUBLE_EQ(rest("fact", paidId), 2.5);
    EXPECT_NEAR(rasif(), 0, 1e-9);

    // A basket return onto the account pays that cash invoice, open again:
    // the statement does not take the return's share for counter money.
    ASSERT_TRUE(returnBasket({line(Tea, 1)}, false).ok());
    expectAgreed("basket return onto the account");
    EXPECT_DOUBLE_EQ(rest("fact", paidId), 1.49);
}

TEST_F(SurplusTakeBackTest, AnInvoicePaidBySurplusReturnedThenTheSurplusCancelledThenTheReturnUndone)
{
    const auto [paidId, sourceId] = creditSalePaidBySurplus();
    for (const bool deduct : {false, true}) {
        SCOPED_TRACE(deduct ? "refunded from the box" : "refunded onto the account");
        ASSERT_TRUE(returnSale(paidId, deduct).ok());
        expectAgreed("paid invoice returned");
        ASSERT_TRUE(undoReturn(paidId).ok());
        expectAgreed("return undone");
    }
    ASSERT_TRUE(returnSale(paidId, false).ok());
    expectAgreed("paid invoice returned onto the account");
    EXPECT_DOUBLE_EQ(rasif(), 7.5);

    // The surplus goes back while the invoice it paid stands returned: the
    // return already gave the client that money, so it leaves the balance.
    ASSERT_TRUE(cancelSale(sourceId).ok());
    expectAgreed("overpaid sale cancelled");
    EXPECT_DOUBLE_EQ(rasif(), 0);

    // Live again, the invoice owes what the surplus had paid, once.
    ASSERT_TRUE(undoReturn(paidId).ok());
    expectAgreed("return undone after the cancellation");
    EXPECT_DOUBLE_EQ(rest("fact", paidId), 5.0);
    EXPECT_NEAR(rasif(), 0, 1e-9);
}

TEST_F(SurplusTakeBackTest, APurchasePostedAgainAfterTheInvoiceItsSurplusPaidWasPostedAgainInCash)
{
    auto term = buy(purchase(PayType::Term, {bought(Bread, 5, 2)}, 0));
    ASSERT_TRUE(term.ok());
    expectAgreed("term purchase");
    auto source = buy(purchase(PayType::Cash, {bought(Tea, 3, 0.7)}, 20));
    ASSERT_TRUE(source.ok());
    expectAgreed("overpaid cash purchase");
    EXPECT_DOUBLE_EQ(rest("factb", term.value().savedNumber), 0);

    // The paid invoice posted again in cash for 2.00, paid in full: the
    // 10.00 the surplus gave it goes on to the supplier's balance.
    ASSERT_TRUE(buy(purchase(PayType::Cash, {bought(Bread, 1, 2)}, 2, term.value().savedNumber)).ok());
    expectAgreed("paid purchase posted again in cash");

    // The overpaid purchase posted again on term: its surplus goes back,
    // from the invoice it paid and from the balance its own surplus reached.
    ASSERT_TRUE(buy(purchase(PayType::Term, {bought(Tea, 3, 0.7)}, 0, source.value().savedNumber)).ok());
    expectAgreed("overpaid purchase posted again on term");
    EXPECT_DOUBLE_EQ(rest("factb", term.value().savedNumber), 0);
}

TEST_F(SurplusTakeBackTest, ACashPurchaseOpenAgainOnceTheSurplusThatPaidItWentBack)
{
    auto term = buy(purchase(PayType::Term, {bought(Bread, 5, 2)}, 0));
    ASSERT_TRUE(term.ok());
    auto source = buy(purchase(PayType::Cash, {bought(Tea, 3, 0.7)}, 20));
    ASSERT_TRUE(source.ok());
    // Posted again in cash for the same 10.00: the surplus that reached it
    // pays it exactly, nothing more leaves the box.
    ASSERT_TRUE(buy(purchase(PayType::Cash, {bought(Bread, 5, 2)}, 0, term.value().savedNumber)).ok());
    expectAgreed("paid purchase posted again in cash");

    // The surplus goes back: the cash purchase owes its 10.00 again, and the
    // supplier's statement shows it owed.
    ASSERT_TRUE(buy(purchase(PayType::Term, {bought(Tea, 3, 0.7)}, 0, source.value().savedNumber)).ok());
    expectAgreed("overpaid purchase posted again on term");
    EXPECT_DOUBLE_EQ(rest("factb", term.value().savedNumber), 10);

    // Goods sent back onto the account pay that cash purchase: the
    // statement counts the return once.
    ASSERT_TRUE(returnPurchaseBasket({bought(Bread, 1, 2)}, false).ok());
    expectAgreed("purchase basket sent back onto the account");
    EXPECT_DOUBLE_EQ(rest("factb", term.value().savedNumber), 8);
}

} // namespace
