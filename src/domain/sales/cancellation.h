#pragma once

#include "base/result.h"

#include <QString>

#include <optional>

class SqlDb;

// The cancellation of a live sales invoice: its goods go back into stock
// (services keep none), its lines are kept in `canceldsla`, the money it
// moved is taken back, and the invoice is marked cancelled (`state` 2) with
// its header kept as it was.
namespace sales {

// What a cancellation of the invoice would take back, by which the
// confirmation is worded (`Shop.fahsshop`).
enum class CancelClass {
    None = 0,          // no live invoice of that number, or none of a cancellable kind
    Credit = 4,        // a credit invoice nothing was paid on
    PaidCredit = 5,    // a credit invoice partly paid
    Paid = 6,          // cash, card or cheque
};

// The class of a live invoice's payment type and paid amount: cash (5),
// card (3) and cheque (2) are Paid; credit (4) is Credit when nothing was
// paid and PaidCredit when more than 0 was; anything else is None.
CancelClass cancelClassOf(qint64 factType, double paye);

// The live invoice `factId` as the confirmation shows it.
struct CancelCandidate {
    CancelClass cancelClass = CancelClass::None;
    qint64 factId = 0;
    double paye = 0;  // what was handed over, change included
    double total = 0; // the invoice's total: what a paid invoice gives back
};

// Reads the live invoice and classifies it; a number with no live invoice
// (returned, cancelled, or never written) is None.
Result<CancelCandidate> fahsshop(SqlDb& db, qint64 factId);

struct Cancellation {
    qint64 factId = 0;
    bool cashBoxOn = false; // the switch `isOn` as the screen last read it
    int places = 2;         // the shop's decimals
};

struct CancelPosted {
    CancelClass cancelClass = CancelClass::None; // as the invoice stood when it was cancelled
    double refunded = 0;      // what left the cash box
    double fromBalance = 0;   // what left the client's balance (an overpaid sale's surplus)
    double toBalance = 0;     // what went onto it (a credit invoice's money from the account)
    int lines = 0;            // lines kept in `canceldsla`
};

// Cancels the invoice in one unit of work, all of it or nothing. It starts
// by marking the invoice cancelled from live, which must change exactly one
// row: an invoice cancelled or returned meanwhile, here or on another
// workstation, is refused with "Returnedfact" and nothing is written. Then,
// from the invoice as it stands:
// - an overpaid invoice (rest below 0) takes back its surplus: the older
//   invoices it paid owe that again and what no link accounts for (less the
//   change handed back) leaves the client's balance;
// - a credit invoice gives back onto the client's balance what that
//   balance paid when it was posted and what came to it from the account
//   since (vouchers, other invoices' surplus: its `paye` beyond the amount
//   paid at the counter); the links of that surplus go, so that it counts
//   as the balance it now is;
// - a cash, card or cheque invoice of a client, posted again after money
//   came to it from the account, gives that money (paidFromElsewhere) back
//   onto the balance in the same way;
// - when something stayed in the cash box (what was paid less the change
//   handed back; of a credit invoice, what was paid at the counter), the
//   switch is on and the sale wrote a "fact" journal row, that amount goes
//   out of the box with one "cancelfact" journal row;
// - a partly paid credit invoice, and one that gave money back onto the
//   balance, loses its payment rows (`tasdidfact`); the vouchers among them
//   stay, their amount now the client's balance;
// - every line's goods go back into stock (services none), each line is
//   kept in `canceldsla`, and the lines are deleted.
Result<CancelPosted> cancelInvoice(SqlDb& db, const Cancellation& cancellation);

// Moves live invoice `factId` to `state` (1 returned, 2 cancelled) in one
// conditional update that must change exactly one row: an invoice that is
// no longer live, here or on another workstation, fails with "Returnedfact"
// so that one invoice is taken back once.
Status leaveLive(SqlDb& db, qint64 factId, int state);

// The journal reason of the money a cancellation takes out of the box.
QString cancelJournalNote(qint64 factId);

} // namespace sales
