// The checks of the debt payment form of the counter and the purchase
// screen: what stops a payment, in which order, and the remaining figure at
// the shop's decimals.
#include "domain/parties/debtpaymentform.h"

#include <gtest/gtest.h>

namespace {

using parties::DebtFormError;

TEST(DebtPaymentForm, RefusesInTheOrderAmountStatementExcess)
{
    struct Case {
        const char* amount;
        const char* statement;
        double total;
        bool accepted;
        int places;
        DebtFormError expected;
    };
    const Case cases[] = {
        {"", "", 100, false, 2, DebtFormError::AmountMissing}, // the amount first, the statement not looked at
        {".", "x", 100, false, 2, DebtFormError::AmountMissing},
        {"0", "", 100, false, 2, DebtFormError::AmountZero},
        {"0.0", "x", 100, false, 2, DebtFormError::AmountZero},
        {"0.001", "x", 100, false, 2, DebtFormError::AmountZero}, // nothing at the shop's decimals
        {"0.001", "x", 100, false, 3, DebtFormError::None},
        {"50", "", 100, false, 2, DebtFormError::StatementMissing},
        {"50", "   ", 100, false, 2, DebtFormError::StatementMissing},
        {"500", "", 100, true, 2, DebtFormError::StatementMissing}, // the statement before the excess
        {"100", "x", 100, false, 2, DebtFormError::None},           // equal to the total is no excess
        {"100.004", "x", 100, false, 2, DebtFormError::None},       // nor is a crumb beyond the decimals
        {"100.01", "x", 100, false, 2, DebtFormError::Excess},
        {"100.01", "x", 100, true, 2, DebtFormError::None},
        {"0.3", "x", 0.1 + 0.2, false, 2, DebtFormError::None},     // binary noise is no excess
        {"٥٠", "x", 100, false, 2, DebtFormError::None},            // Arabic-Indic digits read as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.statement);
        parties::DebtPaymentForm f;
        f.amountText = QString::fromUtf8(c.amount);
        f.statement = QString::fromUtf8(c.statement);
        f.total = c.total;
        f.excessAccepted = c.accepted;
        f.places = c.places;
        EXPECT_EQ(parties::checkDebtPayment(f), c.expected);
    }
}

TEST(DebtPaymentForm, TheRemainingFigureIsTheExcessCutAtTheShopsDecimals)
{
    struct Case {
        double amount;
        double total;
        int places;
        const char* expected;
    };
    const Case cases[] = {
        {250, 180, 2, "70.00"},
        {250.01, 180, 2, "70.01"}, // not 70.00 from binary noise
        {250.019, 180, 2, "70.01"},
        {100.5, 100, 0, "0"},
        {80, 100, 2, "-20.00"},
        {0.3, 0.1, 3, "0.200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(parties::remainingText(c.amount, c.total, c.places), QString::fromLatin1(c.expected));
    }
}

} // namespace
