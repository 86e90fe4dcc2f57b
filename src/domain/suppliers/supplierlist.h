#pragma once

#include "domain/parties/partyregister.h"

// The supplier list (the reads of every party list, on `resc`): the name
// search with `resc_num`, `resc_name` and `resc_number`; the delete guard,
// which a live purchase invoice, a voucher, a purchase return, a purchase
// order or a balance `rasrec` that is not 0 stops (returned and cancelled
// invoices keep their `moard_id` and do not); the delete, which fails with
// "supplierDeletedElsewhere" when the supplier is already gone.
namespace suppliers {

using parties::DeleteBlock;

inline constexpr parties::ListRead readSuppliers{&parties::supplierRegister};
inline constexpr parties::DeleteRule deleteBlock{&parties::supplierRegister};
inline constexpr parties::PartyDelete deleteSupplier{&parties::supplierRegister};

} // namespace suppliers
