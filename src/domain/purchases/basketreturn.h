#pragma once

#include "base/result.h"
#include "domain/purchases/basketline.h"
#include "domain/purchases/invoicereturn.h"

#include <QList>
#include <QString>

class SqlDb;

// The return of a basket of products to a supplier, without their invoice:
// the purchase screen in return mode becomes one return with invoice 0,
// the goods leave the stock (services keep none), and the basket's total
// comes back into the cash box or onto the supplier's account, where it
// first pays what the shop still owes on the supplier's live invoices.
namespace purchases {

struct BasketReturnInput {
    QList<BasketLine> lines; // the basket, in basket order
    int places = 2;               // decimal places of money
    qint64 supplierId = 0;        // the supplier picked, 0 = none
    QString supplierName;         // the supplier field as it reads
    bool toCashBox = false;       // the dialog's switch
    QString date;                 // the return date; its time is the moment of posting
    QString note;                 // the journal row's cause
};

// Whether Save may post: the money must reach the cash box or a supplier.
bool reachesSomeone(bool toCashBox, qint64 supplierId);

// Posts the basket in one unit of work; its amount is the basket's total
// (basketTotal: each line cut to the shop's decimals). Refused, writing
// nothing: what a purchase refuses of its lines (checkLines: an empty
// basket, a quantity not above 0, a cost that cannot be kept), neither the switch on nor a
// supplier picked (`returnNeedsSupplier`), a supplier that is gone
// (`supplierNotFound`). The return's lines and journal row carry the number
// its header's insert gave. Credited to the account, the amount pays the
// supplier's live invoices of every payment type, oldest first, with no
// payment row, and what is left lowers the balance `rasrec`.
Result<PurchaseReturnPosted> returnPurchaseBasket(SqlDb& db, const BasketReturnInput& input);

} // namespace purchases
