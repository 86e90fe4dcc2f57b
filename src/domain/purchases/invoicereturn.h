#pragma once

#include "base/result.h"
#include "domain/purchases/returnrecords.h"

#include <QString>

class SqlDb;

// The return of a whole purchase invoice to its supplier: the invoice is
// marked returned, its lines move to the return's records and their goods
// leave the stock (services keep none), and what the shop had paid on it
// comes back, into the cash box or onto the supplier's account. What is
// still owed on it leaves the supplier's debt by itself: the invoice is no
// longer live.
namespace purchases {

// The cash-box choice when the return dialog opens: on only while the
// switch `isOn1` is on and the purchase's payment left the cash box (a
// "factb" journal row of the invoice).
Result<bool> refundToBoxByDefault(SqlDb& db, qint64 factbId, bool cashBoxOn);

// Whether the dialog may change the choice: not while `isOn1` is off, when
// nothing can come back into the cash box.
inline bool choiceOpen(bool cashBoxOn)
{
    return cashBoxOn;
}

struct PurchaseReturnInput {
    qint64 factbId = 0;
    bool toCashBox = false; // the dialog's choice
    bool cashBoxOn = false; // `isOn1`
    QString date;           // the return date, "yyyy-MM-dd"; its time is the moment of posting
    QString note;           // the journal row's cause
    int places = 2;         // the shop's decimals
};

struct PurchaseReturnPosted {
    qint64 fbrId = 0;   // the return's number, from its insert
    double amount = 0;  // what came back: the return's `total`
    RefundTarget target = RefundTarget::None;
    double toCashBox = 0; // of it, what came into the cash box
    double toAccount = 0; // and what went onto the supplier's account (`rasrec` lowered, an "rfb" voucher)
};

// Where the money goes: into the box only with the choice on and `isOn1`
// on; otherwise onto the account of the invoice's supplier, when it has
// one; otherwise nowhere. Nothing moves for an amount of 0.
RefundTarget refundTargetOf(int places, bool toCashBox, bool cashBoxOn, qint64 supplierId, double amount);

// Posts the return in one unit of work. The invoice is read again inside
// it and marked returned only from live: one returned or cancelled
// meanwhile, here or on another workstation, is refused with `Returnedfact`
// and nothing is written. The amount is what the shop paid and kept: `paye`
// less a surplus that paid the supplier's older invoices or went onto its
// balance (a `rest` below 0), which stays where it went. Into the cash box
// comes back at most what the purchase took out of it (takenFromBox), never
// the part of the supplier's debt set against the invoice (coveredByDebt);
// what of the amount does not come into the box goes onto the supplier's
// account, as the account choice puts it all. Stock, cash box and balance
// change by relative updates.
Result<PurchaseReturnPosted> returnPurchaseInvoice(SqlDb& db, const PurchaseReturnInput& input);

} // namespace purchases
