/*
 * Packs the posted amounts into the success dialog's map, where the tax entry is a fixed 0.0, not
 * the tax member.
 */
#include "domain/sales/saleinput.h"

namespace sales {

QVariantMap SalePosted::saleValues() const
{
    return {
        {QStringLiteral("total"), total},
        {QStringLiteral("rest"), rest},
        {QStringLiteral("tax"), 0.0},
        {QStringLiteral("madfoa"), paid},
        {QStringLiteral("rimis"), headerDiscount},
        {QStringLiteral("rasidkabla"), balanceBefore},
        {QStringLiteral("rasidbaada"), balanceAfter},
    };
}

} // namespace sales
