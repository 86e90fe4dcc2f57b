#pragma once

#include "domain/parties/checkoutparty.h"

// The supplier a purchase posts for (parties::settleParty): `{picked
// supplier (idmom), the supplier field as typed, the suppliers-add
// permission}`. An empty field means no supplier; a picked supplier must
// still exist ("supplierNotFound"); a typed name finds the supplier of
// exactly that name or makes one (`resc_name` the name, `rasrec` 0,
// `resdmm` 0).
namespace suppliers {

using CheckoutSupplier = parties::CheckoutParty;
using SettledSupplier = parties::SettledParty;

inline Result<SettledSupplier> settleSupplier(SqlDb& db, const CheckoutSupplier& request)
{
    return parties::settleParty(db, parties::Party::Supplier, request);
}

} // namespace suppliers
