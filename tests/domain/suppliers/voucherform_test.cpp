// The checks of the supplier voucher dialogs, in the order they speak.
#include "domain/suppliers/voucherform.h"

#include <gtest/gtest.h>

namespace {

using suppliers::VoucherFormError;

// Runs pairs of amount and statement through checkVoucherForm with two decimals, then checks how
// voucherAmount cuts a typed number. When both fields are wrong the amount's error is expected, so
// a statement is reported missing only after the amount has passed.
TEST(VoucherFormTest, TheAmountIsExaminedFirstThenTheStatement)
{
    struct Case {
        const char* amount;
        const char* statement;
        // The upper limit for the amount; left empty, there is none.
        std::optional<double> most;
        VoucherFormError expected;
    };
    // 0.004 is positive but cuts to 0.00, hence its own error, while -0.004 is invalid outright.
    // 150.004 cuts to 150.00 and fits the limit; 150.01 does not. The last limit is a computed
    // double that need not equal 33.4 exactly, yet 33.4 must pass.
    const Case cases[] = {
        {"", "", {}, VoucherFormError::AmountMissing},
        {"  ", "b", {}, VoucherFormError::AmountMissing},
        {".", "", {}, VoucherFormError::NotANumber},
        {"0", "", {}, VoucherFormError::AmountInvalid},
        {"0.004", "b", {}, VoucherFormError::AmountBelowPlaces},
        {"-0.004", "b", {}, VoucherFormError::AmountInvalid},
        {"12", "", {}, VoucherFormError::StatementMissing},
        {"12", "   ", {}, VoucherFormError::StatementMissing},
        {"12", "b", {}, VoucherFormError::None},
        {"١٢.٥", "b", {}, VoucherFormError::None},
        {"150", "b", 150.0, VoucherFormError::None},
        {"150.004", "b", 150.0, VoucherFormError::None},
        {"150.01", "", 150.0, VoucherFormError::AmountInvalid},
        {"33.4", "b", 100 - 33.3 - 33.3, VoucherFormError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.statement);
        EXPECT_EQ(suppliers::checkVoucherForm({QString::fromUtf8(c.amount), QString::fromUtf8(c.statement), c.most}, 2),
                  c.expected);
    }
    // Cut to the shop's decimals, as every typed amount is.
    EXPECT_EQ(suppliers::voucherAmount(QStringLiteral("10.555"), 2), 10.55);
    // Rounding would give 11.00 here.
    EXPECT_EQ(suppliers::voucherAmount(QStringLiteral("10.995"), 2), 10.99);
    EXPECT_EQ(suppliers::voucherAmount(QStringLiteral("."), 2), std::nullopt);
}

} // namespace
