#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/parties/suppliercodes.h"

#include <QList>
#include <QString>

class SqlDb;

// The supplier balance operations of the opening-balances screen: money
// that moves between the shop and one supplier outside any purchase, each
// with its voucher (`sandmo`, `fid` 0). "له" credits the supplier: the
// balance `rasrec` rises by the amount (a receipt voucher). "عليه" debits
// the supplier: the amount pays the supplier's open credit invoices first,
// oldest first, and what is left lowers the balance (a payment voucher).
namespace suppliers {

// The filter of the opening-balances list.
enum class BalanceFilter {
    All,      // "الكل": every supplier
    Credit,   // "له": the shop owes the supplier, `rasrec` above 0
    Debit,    // "عليه": the supplier owes the shop, `rasrec` below 0
};

// The suppliers whose name contains `text` (a bound contains-pattern)
// allowed by `filter`, in ascending number: `resc_num`, `resc_name` and
// `rasrec`. A balance of exactly 0 is listed only under All.
Result<Rows> balanceRows(SqlDb& db, const QString& text, BalanceFilter filter);

enum class OperationKind {
    Credit = codes::receipt, // "له": a receipt voucher, the balance rises
    Debit = codes::payment,  // "عليه": a payment voucher, open invoices then the balance
};

struct SupplierOperation {
    qint64 supplierId = 0; // `resc_num`
    OperationKind kind = OperationKind::Credit;
    codes::Method method = codes::Method::Cash;
    // The dialog's own cash-box switch; it counts only for cash, and the
    // workstation's switches are not consulted.
    bool boxSwitch = true;
    double amount = 0;  // as typed; taken at the shop's decimals
    QString statement;  // `byn`, and `couse` of the journal row
    QString date;       // the operation date "yyyy-MM-dd"
    QString time;       // "HH:mm:ss", the moment of the save
    int places = 2;     // the shop's decimal places
};

// Whether the operation moves the cash box.
bool movesCashBox(const SupplierOperation& operation);

struct OperationPosted {
    qint64 voucher = 0; // the new `sand_id`
    double amount = 0;  // as stored, at the shop's decimals
    // The invoices a debit paid, oldest first, and what it left for the
    // balance (lowered by it).
    QList<parties::InvoicePayment> payments;
    double left = 0;
};

// Posts the operation in one unit of work, all of it or nothing. The
// balance, the invoices and the cash box change by relative updates and the
// open invoices are read inside the unit, so operations posted at the same
// time on two workstations both count. Refuses, writing nothing, an amount
// that is not above 0 at the shop's decimals ("InvalidAmountEntered") or too
// large to keep its last decimal ("amountTooLarge"), and a supplier that is
// gone ("supplierNotFound").
//
// Credit: the balance raised, the voucher (`sand_type` 1), and for cash with
// the switch on a "sandmo" journal row of money in with the box.
// Debit: the voucher (`sand_type` 2), the journal row of money out, the
// spread over the open credit invoices (one `tasdidfactb` row per invoice
// paid, naming the voucher), and what is left taken off the balance.
// `type_daf` keeps this path's own numbering: 3 cash, 2 card, 1 cheque.
Result<OperationPosted> saveOperation(SqlDb& db, const SupplierOperation& operation);

} // namespace suppliers
