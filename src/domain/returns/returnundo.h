#pragma once

#include "base/result.h"
#include "domain/returns/returnrecords.h"

#include <QString>

#include <optional>

class SqlDb;

// Undoing the return of a whole invoice: the invoice lives again with its
// lines, its goods leave the stock again, and the money the return gave back
// comes back the way it went out. The return and its lines are deleted.
namespace returns {

// The return of an invoice that can be undone.
struct LiveReturn {
    qint64 factId = 0;
    qint64 frId = 0;
    double total = 0;      // what the return gave back, and the undo takes back
    double creditBack = 0; // what of the client's balance the return gave back, taken again
    qint64 clientId = 0;   // the invoice's client, 0 for none
    RefundMode way = RefundMode::None;
};

// How return `frId` of invoice `factId` gave its money back: its stored
// mode, or for a return written before the mode was stored, its records:
// a "refact" journal row of the return means the cash box, a refund voucher
// ("rf") of the invoice the client's account, neither nothing.
Result<RefundMode> refundOfRecords(SqlDb& db, qint64 factId, qint64 frId);

// The number typed or scanned as an invoice number: the digits it holds
// (a scanned number padded with zeros reads as the number); none when it
// holds none or more than a number can.
std::optional<qint64> invoiceNumberOf(const QString& text);

// The return that undoing invoice `factId` would take back: only a number
// above 0 whose invoice is returned (`state` 1) and has a live return. None
// otherwise (a basket return belongs to no invoice).
Result<std::optional<LiveReturn>> findReturn(SqlDb& db, qint64 factId);

struct UndoInput {
    qint64 factId = 0;
    qint64 frId = 0;    // the return found when the dialog looked it up
    QString date;       // now: the date of the "rerefact" journal row
    QString time;       // now
    QString note;       // the journal row's reason
    int places = 2;     // the shop's decimals
};

struct UndoDone {
    double amount = 0;
    RefundMode way = RefundMode::None;
};

// Undoes the return in one unit of work, following its own records: a
// return out of the cash box puts the amount back in ("rerefact"), one onto
// the client's account takes it off the balance and deletes the refund
// voucher, one that moved nothing moves nothing; what of the client's
// balance the return gave back (`creditback`) comes off it again. The lines
// come back with no tax and no discount (a return keeps neither); services
// keep no stock. The
// return and the invoice are read again inside it: when the return is no
// longer live, or the invoice no longer returned, it is refused with
// `Returnedfact` and nothing is written.
Result<UndoDone> undoReturn(SqlDb& db, const UndoInput& input);

} // namespace returns
