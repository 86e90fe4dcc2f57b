#include "domain/parties/debtpaymentform.h"

#include "base/helpers.h"
#include "base/money.h"

#include <optional>

namespace parties {

DebtFormError checkDebtPayment(const DebtPaymentForm& form)
{
    const std::optional<double> amount = pos::typedNumber(form.amountText);
    if (!amount)
        return DebtFormError::AmountMissing;
    if (!(money::typedAmount(form.places, *amount) > 0))
        return DebtFormError::AmountZero;
    if (form.statement.trimmed().isEmpty())
        return DebtFormError::StatementMissing;
    if (isExcess(*amount, form.total, form.places) && !form.excessAccepted)
        return DebtFormError::Excess;
    return DebtFormError::None;
}

bool isExcess(double amount, double total, int places)
{
    return money::roundOnDecimalText(places, money::typedAmount(places, amount) - total) > 0;
}

QString remainingText(double amount, double total, int places)
{
    // The cut works on the decimal text, once the binary noise of the
    // difference is rounded away: 250.01 - 180 is cut to 70.01, not to
    // 70.00, and 12.76 - 12.470000000000001 to 0.29.
    return doubleronded::doublerondedString(
        places, money::roundHalfAwayFromZero(places + 4, money::typedAmount(places, amount) - total));
}

} // namespace parties
