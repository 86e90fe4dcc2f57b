// The amount each party's vouchers are posted with: the client's as typed,
// at full precision, the supplier's at the shop's decimals, and the
// refusals both share.
#include "domain/parties/partyvouchers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PartyVoucherAmount, EachSideTakesTheTypedAmountItsOwnWayAndBothRefuseTheSame)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double amount;
        int places;
        double client;          // as posted; NAN: refused with clientKey
        const char* clientKey;
        double supplier;        // likewise
        const char* supplierKey;
    };
    // The supplier's amount is rounded first and judged afterwards: 12.345 becomes 12.35, while
    // 0.004 becomes 0 and is refused. The client's 0.004 is posted as it is. Both sides refuse
    // 1e300 under a key of its own, apart from the one for invalid amounts.
    const Case cases[] = {
        {"a plain amount", 25, 2, 25, "", 25, ""},
        {"more decimals than the shop keeps", 12.345, 2, 12.345, "", 12.35, ""},
        {"three places kept", 12.3456, 3, 12.3456, "", 12.346, ""},
        {"a crumb that is 0 at the shop's decimals", 0.004, 2, 0.004, "", nan, "InvalidAmountEntered"},
        {"zero", 0, 2, nan, "InvalidAmountEntered", nan, "InvalidAmountEntered"},
        {"below zero", -3, 2, nan, "InvalidAmountEntered", nan, "InvalidAmountEntered"},
        {"not a number", nan, 2, nan, "InvalidAmountEntered", nan, "InvalidAmountEntered"},
        {"infinite", inf, 2, nan, "InvalidAmountEntered", nan, "InvalidAmountEntered"},
        {"too large to keep its last decimal", 1e300, 2, nan, "amountTooLarge", nan, "amountTooLarge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT in here leaves only this lambda, so a failure on the client's side does not
        // keep the supplier's side or the later cases from running.
        const auto check = [&](const parties::VoucherSide& side, double expected, const char* key) {
            const Result<double> taken = parties::postedAmount(side, c.amount, c.places, QStringLiteral("test"));
            // NaN can mark an expected refusal because no accepted amount is NaN. It has to be
            // tested with isnan, since NaN never compares equal, not even to itself.
            if (std::isnan(expected)) {
                ASSERT_FALSE(taken.ok());
                EXPECT_EQ(taken.failure().key, QLatin1String(key));
            } else {
                ASSERT_TRUE(taken.ok()) << taken.failure().key.toStdString();
                EXPECT_DOUBLE_EQ(taken.value(), expected);
            }
        };
        check(parties::clientVouchers(), c.client, c.clientKey);
        check(parties::supplierVouchers(), c.supplier, c.supplierKey);
    }
}

} // namespace
