// Two workstations paying one client's debt at once: the counter's debt
// payment on one, the settle screen's pay-all on the other. Whichever
// comes second finds the debt paid and is refused, so the debt is paid
// once and nothing lands on the client's balance.
#include "domain/parties/accountsfixture.h"

#include "support/child.h"

namespace {

using namespace accountstest;

constexpr double debt = 3.03;

int payAtCounterChild(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    pos::decimalplaces = places;
    SqlDb db;
    const auto done = clients::tasdidamil(db, AccountsFileTest::counterPayment(debt, debt));
    return support::postingExitCode(done.ok() ? nullptr : &done.failure(), QStringLiteral("clientPaymentAboveDebt"));
}

int payAllChild(const QStringList& args)
{
    SqlDb::bindPath(args.value(0));
    pos::decimalplaces = places;
    SqlDb db;
    const auto done = clients::payAll(db, AccountsFileTest::payAllInput(debt));
    return support::postingExitCode(done.ok() ? nullptr : &done.failure(), QStringLiteral("clientPaymentAboveDebt"));
}

const bool registered = support::registerChild(QStringLiteral("debt-at-counter"), &payAtCounterChild) &&
                        support::registerChild(QStringLiteral("debt-pay-all"), &payAllChild);

class DebtPaymentRaceTest : public AccountsFileTest {};

TEST_F(DebtPaymentRaceTest, TheCounterAndTheSettleScreenPayOneDebtOnce)
{
    ASSERT_TRUE(registered);
    ASSERT_TRUE(sell(sale(sales::PayType::Credit, {line(Tea, 3)}, 0)).ok());
    ASSERT_DOUBLE_EQ(-clients::counterDebtBalance(m_db, Amina, 0), debt);

    const QString file = SqlDb::boundPath();
    SqlDb::closeAll();
    int counter = -1;
    int payAll = -1;
    QString output;
    {
        support::ChildProcess one(QStringLiteral("debt-at-counter"), {file});
        support::ChildProcess two(QStringLiteral("debt-pay-all"), {file});
        counter = one.wait();
        payAll = two.wait();
        output = one.output() + two.output();
    }
    SqlDb::bindPath(file);

    // One posted (0), the other refused as above the debt (3).
    EXPECT_EQ(std::min(counter, payAll), 0) << output.toStdString();
    EXPECT_EQ(std::max(counter, payAll), 3) << output.toStdString();
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM sandam")), 1);
    EXPECT_EQ(one("SELECT paye, rest FROM fact"), QStringLiteral("3.03|0.0"));
    EXPECT_EQ(one("SELECT rasif FROM amil"), QStringLiteral("0.0"));
    EXPECT_EQ(one("SELECT total FROM money"), QStringLiteral("3.03"));
    m_clientMoney += debt;
    expectWhole("after both workstations");
}

} // namespace
