#pragma once

#include <QString>

#include <optional>

// The checks of the three supplier voucher dialogs (the balance operation,
// pay-all and pay-one) before anything is posted. The amount is examined
// first, so that at most one error shows at a time.
namespace suppliers {

enum class VoucherFormError {
    None,
    AmountMissing,    // the amount field is empty: `S.fillfield` under it
    NotANumber,       // a lone point, or no number at all: nothing is said
    AmountInvalid,    // 0 or less, or above what may be paid: `S.InvalidAmountEntered` under it
    AmountBelowPlaces, // above 0 as typed but 0 at the shop's decimals ("0.004" at 2): said under it
    StatementMissing, // the statement is empty or blanks only: `S.fillfield` under it
};

struct VoucherForm {
    QString amountText;
    QString statement;
    // The most the amount may be (the rest of the one invoice paid), none
    // for no limit. Compared at the shop's decimals.
    std::optional<double> most;
};

VoucherFormError checkVoucherForm(const VoucherForm& form, int places);

// The amount of the field as a posting takes it: the typed number at the
// shop's decimals (money::typedAmount), none for a text that is no number.
std::optional<double> voucherAmount(const QString& amountText, int places);

} // namespace suppliers
