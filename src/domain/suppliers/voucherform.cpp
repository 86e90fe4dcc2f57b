/*
 * Checks a voucher dialog's amount and then its statement, stopping at the first error, with the
 * amount taken through the same conversion the posting uses.
 */
#include "domain/suppliers/voucherform.h"

#include "base/helpers.h"
#include "base/money.h"

#include <cmath>

namespace suppliers {

std::optional<double> voucherAmount(const QString& amountText, int places)
{
    const std::optional<double> typed = pos::typedNumber(amountText);
    if (!typed || !std::isfinite(*typed))
        return std::nullopt;
    return money::typedAmount(places, *typed);
}

VoucherFormError checkVoucherForm(const VoucherForm& form, int places)
{
    if (form.amountText.trimmed().isEmpty())
        return VoucherFormError::AmountMissing;
    const std::optional<double> amount = voucherAmount(form.amountText, places);
    if (!amount)
        return VoucherFormError::NotANumber;
    // An amount was returned, so `typedNumber` is known to hold a value and can be dereferenced.
    if (!(*amount > 0))
        return *pos::typedNumber(form.amountText) > 0 ? VoucherFormError::AmountBelowPlaces
                                                      : VoucherFormError::AmountInvalid;
    // Rounding the difference drops binary residue: at 2 places 100.01 against 100 leaves 0.01 and
    // is refused, while a residue of 1e-14 becomes 0 and passes.
    if (form.most && money::roundOnDecimalText(places, *amount - *form.most) > 0)
        return VoucherFormError::AmountInvalid;
    if (form.statement.trimmed().isEmpty())
        return VoucherFormError::StatementMissing;
    return VoucherFormError::None;
}

} // namespace suppliers
