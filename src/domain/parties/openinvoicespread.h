#pragma once

#include "base/result.h"
#include "domain/parties/party.h"

#include <QList>
#include <QString>

class SqlDb;

// Money spread over a party's open invoices, oldest first: each invoice is
// paid in full while the money lasts, the last one reached in part. One
// routine for both kinds of party, whose tables differ only in their names:
// a client's sales invoices (`fact`, paid by `tasdidfact` rows) and a
// supplier's purchase invoices (`factb`, paid by `tasdidfactb` rows). Every
// path that brings money onto an account spreads it here: the balance
// operations and the settlement screens of both parties, the surplus of an
// overpaid sale or purchase, the counter's debt settlement and the basket
// returns credited to the account.
//
// The spread changes only the invoices (`paye` up, `rest` down, by relative
// updates) and records each payment; what is left over is the caller's: most
// put it on the party's balance.
namespace parties {

// Which invoices the money may reach: always live (`state` 0), owing
// something (`rest` above 0) and of the party.
enum class SpreadScope {
    CreditOnly, // credit invoices only (`fact_type` 4): vouchers and surpluses
    AnyType,    // every payment type: a basket return credited to the account
};

// What records each payment on an invoice.
enum class SpreadLink {
    Voucher,       // a payment row (`tasdidfact`/`tasdidfactb`) naming the voucher (`sandid`), with the statement
    SourceInvoice, // a link row (`tasdidfactfromfact`/`tasdidfactbfromfact`) naming the overpaid invoice
    None,          // nothing beyond the invoice itself
    // Nothing on a credit (term) invoice, whose paid amount beyond its
    // posting's rows is known to have come from elsewhere; on an invoice of
    // another payment type (a cash invoice open again once the surplus that
    // had paid it went back), a kept-share row, so that the share is not
    // taken for money paid at the counter: a basket return credited to the
    // account.
    KeptShareOnCash,
};

// `sandid` and `byn` of the payment row that keeps what reached an invoice
// without a row of its own (a basket return's share; what an invoice posted
// again keeps): no voucher has this number, and the posting's own rows
// (`sandid` 0) are not it. The same on both parties' payment tables.
inline constexpr qint64 keptShareMark = -1;
inline const QString keptShareNote = QStringLiteral("kept");

struct Spread {
    Party party = Party::Supplier;
    qint64 partyId = 0; // `amil_num` or `resc_num`
    // The money to spread, as the caller takes it (supplier vouchers at the
    // shop's decimals, client receipts as typed).
    double amount = 0;
    // The shop's decimal places: a payment is compared with an invoice's
    // rest at this many decimals, so that binary noise neither leaves a
    // crumb owing on an invoice paid in full nor pays a crumb.
    int places = 2;
    SpreadScope scope = SpreadScope::CreditOnly;
    SpreadLink link = SpreadLink::None;
    qint64 linkId = 0;      // the voucher `sand_id`, or the overpaid invoice's number
    qint64 skipInvoice = 0; // an invoice the money must not reach (the overpaid one), 0 for none
    qint64 onlyInvoice = 0; // the one invoice the money may reach (a payment on one invoice), 0 for all
    QString date;           // "yyyy-MM-dd" of the payment rows
    QString time;           // "HH:mm:ss"
    QString byn;            // the statement of a voucher's payment rows
};

// The spread of a voucher's money: credit invoices only, each payment
// recorded by a payment row naming the voucher, with its date, time and
// statement.
Spread voucherSpread(Party party, qint64 partyId, double amount, qint64 voucher, const QString& date,
                     const QString& time, const QString& statement, int places);

// The spread of a basket return credited to the party's account: the
// party's open invoices of every payment type, a kept-share row on a cash
// invoice open again (SpreadLink::KeptShareOnCash), no voucher.
Spread basketReturnSpread(Party party, qint64 partyId, double amount, const QString& date, const QString& time,
                          int places);

// One invoice reached.
struct InvoicePayment {
    qint64 invoiceId = 0;
    double amount = 0;    // what it took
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
// amount that is 0 or less at the shop's decimals, or not finite, reaches
// no invoice. An invoice whose rest is 0 at the shop's decimals (binary
// noise) is closed on the way without a payment row.
Result<SpreadOutcome> spreadOverOpenInvoices(SqlDb& db, const Spread& spread);

// What the party owes on the invoices a spread of that scope would reach
// (the sum of their `rest`), read now: the most a spread can take.
Result<double> openRest(SqlDb& db, Party party, qint64 partyId, SpreadScope scope = SpreadScope::CreditOnly,
                        qint64 skipInvoice = 0);

} // namespace parties
