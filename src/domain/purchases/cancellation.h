#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

// The cancellation of a purchase invoice: its lines are copied into
// `canceldbey` and leave `buyprod`, its goods leave the stock again
// (services keep none, the stock may go below 0), the header stays with
// `state` 2 and all its amounts, and the money the purchase took out comes
// back. The invoice's own payment rows, the surpluses it paid to older
// invoices and the supplier's vouchers stay as they are: a cancelled
// invoice drops out of every reading of live invoices, and with it out of
// the debt. What the invoice received from the supplier's account becomes
// the supplier's debt (below).
namespace purchases {

// `newbuyscrre.fahasbey`: what a cancellation of the invoice means.
enum class CancelCode {
    NotLive = 0,   // no such invoice, or it is returned or cancelled
    PaidTerm = 1,  // a term invoice paid off (`rest` 0)
    OpenTerm = 2,  // a term invoice with something still owed
    Other = 3,     // cash, card, cheque, or a term invoice paid beyond its total
};

struct CancelClass {
    CancelCode code = CancelCode::NotLive;
    qint64 factbId = 0;
    double total = 0;
    double paye = 0;
    double rest = 0;
};

// The live invoice `factbId` and its code (`NotLive` when there is none).
Result<CancelClass> fahasbey(SqlDb& db, qint64 factbId);

struct CancelInput {
    qint64 factbId = 0;
    bool cashBoxOn = false; // `isOn1`
    int places = 2;         // the shop's decimals
};

struct CancelPosted {
    CancelCode code = CancelCode::NotLive;
    double toCashBox = 0;   // what came back into the cash box
    double toBalance = 0;   // what went back onto the supplier's debt (`rasrec` lowered)
};

// The journal row's cause of a cancellation.
QString cancelCause(qint64 factbId);

// Posts the cancellation in one unit of work, its journal row stamped with
// the moment it is posted (moment::now). The invoice is read and
// classified again inside it and marked cancelled only from live: one
// returned or cancelled meanwhile is refused with `Returnedfact`, nothing
// written. With `isOn1` on, the cash box gets back what this invoice's own
// "factb" journal rows took out of it, at most its `total` (a cash, card
// or cheque invoice) or its `paye` (a term invoice): a card or cheque
// purchase, or one saved while the box was not kept, took nothing. The
// part of a term invoice's `paye` that the supplier's debt covered when it
// was saved (its "bsd" payment rows) goes back onto that debt, and so does
// what reached it from the account (vouchers, other invoices' surplus: of a
// term invoice its `paye` beyond its "bs" and "bsd" rows, of any other the
// payments that stayed on it when it was posted again, less the surplus it
// spread, which stays where it went), whose voucher rows and surplus links
// on the invoice then go.
Result<CancelPosted> cancelPurchaseInvoice(SqlDb& db, const CancelInput& input);

} // namespace purchases
