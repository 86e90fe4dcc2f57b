#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

// The supplier list: finding suppliers by name and deleting a supplier that
// nothing refers to.
namespace suppliers {

// Every supplier whose name contains `text` (Latin letters without regard
// to case; a typed "%" or "_" is a letter like any other), in ascending number,
// with the columns the list shows: `resc_num`, `resc_name`, `resc_number`.
// An empty text gives every supplier.
Result<Rows> readSuppliers(SqlDb& db, const QString& text);

// What keeps a supplier from being deleted, in the order it is looked for.
enum class DeleteBlock {
    None,
    Invoice, // a live purchase invoice, of any payment type
    Voucher, // a supplier voucher of any kind
    Return,  // a purchase return, whatever became of it
    Order,   // a purchase order made out to the supplier
    Balance, // a balance `rasrec` that is not 0 at the shop's decimal places
};

// The delete guard for supplier `supplierId`; `places` are the shop's
// decimal places. Returned and cancelled invoices do not block a delete;
// their `moard_id` keeps the number.
Result<DeleteBlock> deleteBlock(SqlDb& db, qint64 supplierId, int places);

// Deletes supplier `supplierId` in one unit of work that runs the guard
// again first; gives the block that stopped it, or None once deleted.
// Fails with "supplierDeletedElsewhere" when the supplier is already gone.
Result<DeleteBlock> deleteSupplier(SqlDb& db, qint64 supplierId, int places);

} // namespace suppliers
