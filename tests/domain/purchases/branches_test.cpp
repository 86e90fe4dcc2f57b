// The branch table of the Pay dialog's save: every payment type against
// every sign of what stays owed, with and without a supplier and the
// overpaid box.
#include "domain/purchases/branches.h"

#include <gtest/gtest.h>

namespace {

using purchases::Branch;
using purchases::Refusal;
using purchases::codes::PayType;

// Puts the decision of the Pay dialog through its table without a database. Each case gives a
// payment type, what stays owed, and whether there is a supplier and an overpaid box; decide
// answers with the branch to take, or with Refused and the reason. A second test checks the table
// itself for gaps and doubles, and that a refusal survives being turned into a failure and back.
struct Case {
    PayType type;
    double rest;
    bool supplier;
    bool box;
    Branch branch;
    Refusal refusal;
};

TEST(PurchaseBranchesTest, EachTypeAndRestGoesItsOwnWay)
{
    // The sign is judged at the money's decimals: at 2 places a rest of 0.001 counts as settled,
    // while 0.01 is owed and refuses a cash payment. An overpaid cash purchase needs both a
    // supplier and the box, and each is missing once here to show its own refusal. An order goes
    // through with any of the rests tried, and without a supplier.
    const QList<Case> cases{
        {PayType::Term, 50, true, false, Branch::Term, Refusal::None},
        {PayType::Term, 50, false, false, Branch::Refused, Refusal::SupplierRequired},
        {PayType::Term, 0, true, false, Branch::Refused, Refusal::PaidAtLeast},
        {PayType::Term, -5, true, false, Branch::Refused, Refusal::PaidAtLeast},
        {PayType::Cash, 0, false, false, Branch::CashExact, Refusal::None},
        {PayType::Cash, 0.001, false, false, Branch::CashExact, Refusal::None},
        {PayType::Cash, 0.01, true, true, Branch::Refused, Refusal::PaidBelow},
        {PayType::Cash, -50, true, true, Branch::CashOverpaid, Refusal::None},
        {PayType::Cash, -50, false, true, Branch::Refused, Refusal::SupplierRequired},
        {PayType::Cash, -50, true, false, Branch::Refused, Refusal::SurplusBoxNeeded},
        {PayType::Card, 0, false, false, Branch::Card, Refusal::None},
        {PayType::Card, 10, true, false, Branch::Refused, Refusal::PaidBelow},
        {PayType::Card, -10, true, true, Branch::Refused, Refusal::Overpaid},
        {PayType::Cheque, 0, false, false, Branch::Cheque, Refusal::None},
        {PayType::Cheque, 10, false, false, Branch::Refused, Refusal::PaidBelow},
        {PayType::Cheque, -10, false, false, Branch::Refused, Refusal::Overpaid},
        {PayType::Order, 200, false, false, Branch::Order, Refusal::None},
        {PayType::Order, -3, false, false, Branch::Order, Refusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " rest " << c.rest << " supplier " << c.supplier << " box "
                                        << c.box);
        // The 2 is the number of decimals at which the rest is judged.
        const purchases::Decision d = purchases::decide(c.type, 2, c.rest, c.supplier, c.box);
        EXPECT_EQ(d.branch, c.branch);
        EXPECT_EQ(d.refusal, c.refusal);
    }
}

TEST(PurchaseBranchesTest, TheTableCoversEveryTypeAndSignOnceAndRefusalsComeBack)
{
    for (PayType type : {PayType::Order, PayType::Cheque, PayType::Card, PayType::Term, PayType::Cash}) {
        for (auto sign : {purchases::RestSign::Owed, purchases::RestSign::Settled, purchases::RestSign::Overpaid}) {
            // Counts the rules for one pair of type and sign. A count of 0 would leave the pair
            // without an answer, and 2 would let the order of the table decide between them.
            int rows = 0;
            for (const purchases::BranchRule& rule : purchases::branchTable())
                rows += rule.type == type && rule.sign == sign;
            EXPECT_EQ(rows, 1) << int(type) << " " << int(sign);
        }
    }
    // Each reason has to come back from its failure unchanged, so two reasons sharing one key
    // would fail here.
    for (Refusal r : {Refusal::PaidBelow, Refusal::PaidAtLeast, Refusal::SupplierRequired, Refusal::SurplusBoxNeeded,
                      Refusal::Overpaid})
        EXPECT_EQ(purchases::refusalOf(purchases::refusalFailure(r)), r);
    // A failure that is no refusal of this table, such as a technical one, gives None, so a caller
    // can tell the two apart.
    EXPECT_EQ(purchases::refusalOf(Failure::technical(QStringLiteral("x"))), Refusal::None);
}

} // namespace
