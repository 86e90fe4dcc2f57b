/*
 * Decides from a lookup table how a purchase is posted or why it is refused. decide turns the rest
 * into a sign, finds the row for that sign and payment type, then applies the row's supplier and
 * surplus-box conditions. refusalFailure turns a refusal into the failure handed back, and
 * refusalOf recovers the refusal by comparing key and text.
 */
#include "domain/purchases/branches.h"

#include "base/money.h"

namespace purchases {
namespace {

using codes::PayType;

const QString supplierRequiredKey = QStringLiteral("purchaseSupplierRequired");
const QString surplusBoxKey = QStringLiteral("purchaseSurplusBoxNeeded");
const QString overpaidKey = QStringLiteral("purchaseOverpaid");

} // namespace

RestSign signOf(int places, double rest)
{
    // Rounded before the comparison so that a remainder too small for the money's decimals counts
    // as settled: at 2 places 0.004 becomes 0, and a cash purchase passes as exact.
    const double atPlaces = money::roundOnDecimalText(places, rest);
    if (atPlaces > 0)
        return RestSign::Owed;
    if (atPlaces < 0)
        return RestSign::Overpaid;
    return RestSign::Settled;
}

const QList<BranchRule>& branchTable()
{
    // Each payment type listed has one row for each of the three signs, so the order of rows does
    // not affect which one decide finds. A payment type added later needs its own three rows.
    static const QList<BranchRule> table{
        {PayType::Term, RestSign::Owed, Branch::Term, Refusal::None, true, false},
        {PayType::Term, RestSign::Settled, Branch::Refused, Refusal::PaidAtLeast, false, false},
        {PayType::Term, RestSign::Overpaid, Branch::Refused, Refusal::PaidAtLeast, false, false},
        {PayType::Cash, RestSign::Settled, Branch::CashExact, Refusal::None, false, false},
        {PayType::Cash, RestSign::Owed, Branch::Refused, Refusal::PaidBelow, false, false},
        {PayType::Cash, RestSign::Overpaid, Branch::CashOverpaid, Refusal::None, true, true},
        {PayType::Card, RestSign::Settled, Branch::Card, Refusal::None, false, false},
        {PayType::Card, RestSign::Owed, Branch::Refused, Refusal::PaidBelow, false, false},
        {PayType::Card, RestSign::Overpaid, Branch::Refused, Refusal::Overpaid, false, false},
        {PayType::Cheque, RestSign::Settled, Branch::Cheque, Refusal::None, false, false},
        {PayType::Cheque, RestSign::Owed, Branch::Refused, Refusal::PaidBelow, false, false},
        {PayType::Cheque, RestSign::Overpaid, Branch::Refused, Refusal::Overpaid, false, false},
        {PayType::Order, RestSign::Owed, Branch::Order, Refusal::None, false, false},
        {PayType::Order, RestSign::Settled, Branch::Order, Refusal::None, false, false},
        {PayType::Order, RestSign::Overpaid, Branch::Order, Refusal::None, false, false},
    };
    return table;
}

Decision decide(PayType type, int places, double rest, bool hasSupplier, bool surplusBox)
{
    const RestSign sign = signOf(places, rest);
    for (const BranchRule& rule : branchTable()) {
        if (rule.type != type || rule.sign != sign)
            continue;
        if (rule.branch == Branch::Refused)
            return {Branch::Refused, rule.refusal};
        // Tested before the surplus box, so an overpaid cash purchase lacking both is refused for
        // the supplier first.
        if (rule.needsSupplier && !hasSupplier)
            return {Branch::Refused, Refusal::SupplierRequired};
        if (rule.needsSurplusBox && !surplusBox)
            return {Branch::Refused, Refusal::SurplusBoxNeeded};
        return {rule.branch, Refusal::None};
    }
    // Reached only when the table has no row for the payment type and sign; the purchase is then
    // refused, not posted.
    return {Branch::Refused, Refusal::PaidBelow};
}

Failure refusalFailure(Refusal refusal)
{
    switch (refusal) {
    case Refusal::PaidBelow:
        return Failure::ofText(paidBelowText);
    case Refusal::PaidAtLeast:
        return Failure::ofText(paidAtLeastText);
    case Refusal::SupplierRequired:
        return Failure::ofKey(supplierRequiredKey);
    case Refusal::SurplusBoxNeeded:
        return Failure::ofKey(surplusBoxKey);
    case Refusal::Overpaid:
        return Failure::ofKey(overpaidKey);
    case Refusal::None:
        break;
    }
    return Failure::technical(QStringLiteral("no refusal"));
}

Refusal refusalOf(const Failure& failure)
{
    // A refusal left out of this list would come back as None, and two sharing both key and text
    // would both come back as the earlier one.
    for (Refusal r : {Refusal::PaidBelow, Refusal::PaidAtLeast, Refusal::SupplierRequired, Refusal::SurplusBoxNeeded,
                      Refusal::Overpaid}) {
        const Failure f = refusalFailure(r);
        if (f.key == failure.key && f.text == failure.text)
            return r;
    }
    return Refusal::None;
}

} // namespace purchases
