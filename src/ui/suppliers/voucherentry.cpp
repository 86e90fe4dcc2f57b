/*
 * Runs the form check on the dialog's texts and turns its result into true or false, with a
 * message at the amount or the statement for the cases that have one.
 */
#include "ui/suppliers/voucherentry.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/suppliers/voucherform.h"
#include "ui/parties/paymentdialog.h"

namespace voucherentry {

bool passes(PaymentDialog& dialog, std::optional<double> most)
{
    // The check returns one error per call, so with both fields empty one of them is marked, not
    // both.
    switch (suppliers::checkVoucherForm({dialog.amountText(), dialog.statement(), most}, pos::decimalplaces)) {
    case suppliers::VoucherFormError::AmountMissing:
        dialog.showAmountError(S::fillfield());
        return false;
    case suppliers::VoucherFormError::StatementMissing:
        dialog.showStatementError(S::fillfield());
        return false;
    case suppliers::VoucherFormError::NotANumber:
        return false;
    case suppliers::VoucherFormError::AmountInvalid:
        dialog.showAmountError(S::InvalidAmountEntered());
        return false;
    case suppliers::VoucherFormError::AmountBelowPlaces:
        dialog.showAmountBelowPlaces(pos::decimalplaces);
        return false;
    case suppliers::VoucherFormError::None:
        break;
    }
    return true;
}

} // namespace voucherentry
