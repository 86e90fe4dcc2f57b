/*
 * Fits the client screens to the balance code shared with the other parties: the list's filter
 * becomes a balance sign, and a filled dialog becomes one posting. The form check works on the
 * typed text, while saveOperation takes an amount already parsed and does not run that check
 * itself.
 */
#include "domain/clients/balanceoperation.h"

#include "domain/cashbox/boxoperation.h"
#include "domain/parties/partybalances.h"
#include "domain/parties/partyvouchers.h"

namespace clients {

parties::BalanceSign signOf(MenuAction filter)
{
    // settings, about, logout.
    static constexpr parties::BalanceSign signs[] = {parties::BalanceSign::Positive, parties::BalanceSign::Negative,
                                                     parties::BalanceSign::Any};
    // Indexed by the enum's number, so the array must keep the order of MenuAction: `about` is 1
    // and gives Negative.
    return signs[int(filter)];
}

Result<Rows> balanceRows(SqlDb& db, const QString& text, MenuAction filter)
{
    return parties::balanceRows(db, parties::Party::Client, text, signOf(filter));
}

OperationFormError checkOperationForm(const QString& amountText, const QString& statement, int places)
{
    if (!cashbox::typedAmount(amountText))
        return OperationFormError::Amount;
    // Reached only by an amount valid as typed, which lets "0.004" at 2 places get its own message
    // instead of the general one.
    if (!cashbox::typedAmount(amountText, places))
        return OperationFormError::AmountBelowPlaces;
    if (statement.trimmed().isEmpty())
        return OperationFormError::Statement;
    return OperationFormError::None;
}

bool movesCashBox(const BalanceOperation& op)
{
    return op.boxSwitch && op.method == BalanceMethod::Cash;
}

Result<OperationPosted> saveOperation(SqlDb& db, const BalanceOperation& in)
{
    auto posted = parties::postBalanceOperation(db, parties::clientVouchers(), in.operation,
                                                {in.clientId, in.amount, int(in.method), movesCashBox(in), in.statement,
                                                 in.date, {}, in.places, QStringLiteral("balance operation")});
    if (!posted)
        return posted.failure();
    // The amount comes from the posting, not from the input, since it may have been cut.
    return OperationPosted{posted.value().voucher, posted.value().time, posted.value().amount};
}

} // namespace clients
