// The amount every posting of a typed amount writes (the vouchers of both
// parties, the cash box's own operations, the expenses): the typed amount
// cut to the shop's decimals, and the refusals.
#include "domain/posting/postingguard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PostedAmount, EveryRoadTakesTheTypedAmountCutToTheShopsDecimalsAndRefusesTheSame)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double amount;
        int places;
        double posted; // NAN: refused with key
        const char* key;
    };
    const Case cases[] = {
        {"a plain amount", 25, 2, 25, ""},
        {"more decimals than the shop keeps", 12.345, 2, 12.34, ""},
        {"cut, never rounded up", 10.995, 2, 10.99, ""},
        {"three places kept", 12.3456, 3, 12.345, ""},
        {"binary noise of a typed amount", 0.29, 2, 0.29, ""},
        {"a crumb that is 0 at the shop's decimals", 0.004, 2, nan, "InvalidAmountEntered"},
        {"zero", 0, 2, nan, "InvalidAmountEntered"},
        {"below zero", -3, 2, nan, "InvalidAmountEntered"},
        {"not a number", nan, 2, nan, "InvalidAmountEntered"},
        {"infinite", inf, 2, nan, "InvalidAmountEntered"},
        {"too large to keep its last decimal", 1e300, 2, nan, "amountTooLarge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<double> taken = posting::postedAmount(c.amount, c.places, QStringLiteral("test"));
        if (std::isnan(c.posted)) {
            ASSERT_FALSE(taken.ok());
            EXPECT_EQ(taken.failure().key, QLatin1String(c.key));
        } else {
            ASSERT_TRUE(taken.ok()) << taken.failure().key.toStdString();
            EXPECT_DOUBLE_EQ(taken.value(), c.posted);
        }
    }
}

} // namespace
