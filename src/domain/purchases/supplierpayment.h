#pragma once

#include "base/result.h"
#include "domain/suppliers/supplierpayments.h"
#include "domain/parties/debtpaymentform.h"

#include <QString>

class SqlDb;

// The supplier payment of the purchase screen (F5): the supplier picked by
// name, what the shop owes it, and one payment voucher spread over the
// supplier's open invoices of every payment type, oldest first, through the
// settlement's pay-all. What the shop owes counts the open credit invoices
// and the balance `rasrec`; an amount beyond it is taken only when the shop
// allows the balance addition (`ison11`) and the add-remaining switch is on.
namespace purchases {

// The picker's balance of supplier `supplierId` (`getdin` of the purchase
// screen): minus the rest of its open credit invoices, minus `rasrec`;
// below 0 while the shop owes the supplier. An invoice the purchase screen
// is editing counts as every other invoice of its own supplier, and never
// for another. A supplier without a row fails.
Result<double> supplierBalance(SqlDb& db, qint64 supplierId);

// Whether the picker offers the payment: only while the shop owes.
inline bool offersPayment(double balance)
{
    return balance < 0;
}

// What the payment form holds when Payment is pressed.
struct SupplierPaymentForm {
    qint64 supplierId = 0;
    double total = 0;  // what the shop owes: the picker's balance with its sign turned
    int method = 1;    // parties::DebtMethod: 1 cash, 2 card, 3 cheque
    QString amountText;
    QString statement;
    QString date;      // the voucher date, "yyyy-MM-dd"
    bool excessAccepted = false; // the add-remaining switch
};

// The form's checks (parties::checkDebtPayment): an excess passes only
// with `ison11` and the switch on.
parties::DebtFormError checkPaymentForm(const SupplierPaymentForm& form, bool ison11, int places);

// Posts the payment in one unit of work, all of it or nothing, after the
// checks above (a refused form is "fillfield", or the excess text), stamped
// with the moment it is posted (moment::now), not the purchase screen's
// time. `cashBoxOn`: `isOn1`, which lets a cash payment out of the box.
Result<suppliers::PaymentPosted> saveSupplierPayment(SqlDb& db, const SupplierPaymentForm& form, bool cashBoxOn,
                                                     bool ison11, int places);

} // namespace purchases
