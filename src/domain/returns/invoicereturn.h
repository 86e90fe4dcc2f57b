#pragma once

#include "base/result.h"
#include "domain/returns/returnrecords.h"

#include <QString>

class SqlDb;

// The return of a whole sales invoice: the invoice is marked returned, its
// lines move to the return's records, its goods go back into stock
// (services keep none), and what the shop kept of it goes back to the
// customer, out of the cash box or onto the client's account.
namespace returns {

// Where the money goes back by default when the return dialog opens: out of
// the cash box, unless the invoice has a client and either the sale put no
// money into the cash box ("fact" journal rows) or the switch `isOn` is off.
Result<bool> deductByDefault(SqlDb& db, qint64 factId, qint64 clientId, bool cashBoxOn);

struct InvoiceReturnInput {
    qint64 factId = 0;
    // On: the money goes back out of the cash box (only counted there when
    // `cashBoxOn`); off: onto the client's account. Always on for an invoice
    // without a client.
    bool deduct = true;
    bool cashBoxOn = false; // the switch `isOn` as the screen last read it
    QString date;           // the return date, "yyyy-MM-dd"; its time is the moment of posting
    QString note;           // the journal row's reason
    int places = 2;         // the shop's decimals
};

struct ReturnPosted {
    qint64 frId = 0;       // the return's number, from the insert
    double amount = 0;     // what was given back: the return's `total`
    bool deducted = false; // given back out of the cash box (counted there or not)
    RefundMode mode = RefundMode::None;
    double creditBack = 0; // what of the client's balance the sale had used, back onto it
};

// Posts the return in one unit of work. The invoice is read again inside
// it: one returned or cancelled meanwhile, here or on another workstation,
// is refused with `Returnedfact` and nothing is written. The amount given
// back is refundOf(paye, rest) as the invoice holds them now; its payment
// rows and the links of its own surplus to other invoices stay as they are.
// What the client's balance paid of a credit sale (its payment rows of no
// voucher other than the amount paid) goes back onto that balance whichever
// way the amount goes, and the return records it (`creditback`) for its
// undo. The links by which other invoices' surplus paid it go: that money
// went back with its paid amount. Stock, balance and cash box change by
// relative updates.
Result<ReturnPosted> returnInvoice(SqlDb& db, const InvoiceReturnInput& input);

} // namespace returns
