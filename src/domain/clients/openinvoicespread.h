#pragma once

#include "base/result.h"

#include <QList>
#include <QString>

class SqlDb;

// Money a client hands over, spread over the client's open sales invoices,
// oldest first: each invoice is paid in full while the money lasts, the last
// one reached in part. Every client path that brings money onto the
// account spreads it here: a receipt voucher of the balance operations or
// the settle screen, the surplus of an overpaid sale, the debt settlement
// of the counter and a basket return credited to the client.
//
// The spread changes only the invoices (`paye` up, `rest` down, by relative
// updates) and writes the link of each payment; what is left over is the
// caller's: most add it to the client's balance (creditBalance).
namespace clients {

// Which invoices the money may reach: live (`state` 0), owing something
// (`rest` above 0), and of the client, always.
enum class SpreadScope {
    CreditOnly, // credit invoices only (`fact_type` 4): receipts and surpluses
    AnyType,    // every payment type: a basket return credited to the client
};

// What records each payment on an invoice.
enum class SpreadLink {
    Voucher,       // a `tasdidfact` row carrying the voucher's number (`sandid`) and the statement
    SourceInvoice, // a `tasdidfactfromfact` row naming the overpaid invoice (`fromfact_id`)
    None,          // nothing beyond the invoice itself
};

struct Spread {
    qint64 clientId = 0;
    // The money to spread, at full precision (a typed amount is never cut).
    double amount = 0;
    // The shop's decimal places: a payment is compared with an invoice's
    // rest at this many decimals, so that binary noise neither leaves a
    // crumb owing on an invoice paid in full nor pays a crumb.
    int places = 2;
    SpreadScope scope = SpreadScope::CreditOnly;
    SpreadLink link = SpreadLink::None;
    qint64 linkId = 0;  // the voucher `sand_id`, or the overpaid invoice's `fact_id`
    qint64 skipInvoice = 0; // an invoice the money must not reach (the overpaid one), 0 for none
    QString date;       // "yyyy-MM-dd" of the payment rows
    QString time;       // "HH:mm:ss"
    QString byn;        // the statement of a voucher's payment rows
};

// One invoice reached.
struct InvoicePayment {
    qint64 factId = 0;
    double amount = 0; // what it took
    bool settled = false; // its rest is 0 now
};

struct SpreadOutcome {
    QList<InvoicePayment> payments; // in the order paid, oldest first
    // What no invoice took: above 0 only when the money outlasted every open
    // invoice; the exact remainder of the amount, or 0 when what is left is
    // 0 at the shop's decimals.
    double left = 0;
};

// Spreads the money inside one unit of work (joining the caller's, whose
// immediate transaction keeps the open invoices as read until it ends).
// For each invoice in ascending number, with d = left - rest at the shop's
// decimals: d above 0 pays it in full and goes on with d; d equal to 0 pays
// it in full and stops; d below 0 pays it the money left and stops. An
// amount of 0 or less, or one that is not finite, reaches no invoice.
Result<SpreadOutcome> spreadOverOpenInvoices(SqlDb& db, const Spread& spread);

// Adds `amount` (signed) to client `clientId`'s balance `rasif` in one
// relative update; fails with "clientNotFound" when the client row is gone,
// so that no money is lost without a word.
Status creditBalance(SqlDb& db, qint64 clientId, double amount);

} // namespace clients
