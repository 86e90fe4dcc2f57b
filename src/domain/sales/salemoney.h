#pragma once

#include "base/result.h"
#include "domain/parties/openinvoicespread.h"

#include <QString>

class SqlDb;

// The money a sale moves besides its invoice: payment rows, the client's
// credit and balance, surpluses spread over older invoices, the cash box and
// its journal. Each step runs inside the posting's unit of work (joining
// it) and changes balances by relative updates.
namespace sales {

// The price level recorded in the client's `lastprix`: 1, 2 or 3 from the
// client's price mode; for mode 0 the counter's level when it is 1 to 3, else 1.
int priceLevelOf(int priceMode, int priceLevel);

// Records `level` as client `clientId`'s last price level; nothing for client 0.
Status recordPriceLevel(SqlDb& db, qint64 clientId, int level);

// One payment on a sales invoice (`tasdidfact`, `sandid` 0).
struct Payment {
    qint64 factId = 0;  // the invoice number the header insert gave
    double amount = 0;
    QString date;
    QString time;
    QString byn;        // the sale's note for credit used, "ss" for the amount paid
};
Status insertPayment(SqlDb& db, const Payment& payment);

// The payment rows the posting of sales invoice `factId` wrote (no
// voucher, `sandid` 0), by where their money came from: the client's
// balance used on a credit sale (`byn` the sale's note) and the amount paid
// at the counter ("ss"). The rows of vouchers that paid the invoice later
// are neither.
struct PostingPayments {
    double creditUsed = 0;
    double paidAtCounter = 0;
};
Result<PostingPayments> postingPaymentsOf(SqlDb& db, qint64 factId);

// What reached sales invoice `factId` from elsewhere since it was posted:
// the payment rows of vouchers (`sandid` not 0) and the surpluses of other
// invoices linked to it (`tasdidfactfromfact`); on a credit invoice, all
// its paid amount beyond what the counter took (a basket return's share has
// no row). Posting the invoice again keeps these rows and counts them as
// paid.
Result<double> paidFromElsewhere(SqlDb& db, qint64 factId);

// `sandid` of the payment row by which an invoice posted again keeps what
// reached it without a row of its own (a basket return's share of a credit
// invoice): no voucher has this number, and the invoice's posting rows
// (`sandid` 0) are not it.
inline constexpr qint64 keptShareMark = parties::keptShareMark;
// `byn` of that row.
inline const QString keptShareNote = parties::keptShareNote;

// paidFromElsewhere of invoice `factId`, about to be posted again, at
// `places`: what of it has no row of its own gets one (`sandid`
// keptShareMark, dated `date` `time`), so that it still counts as paid
// whatever payment type the invoice takes now, and when it is cancelled or
// posted again later. Joins the caller's unit of work.
Result<double> keepPaidFromElsewhere(SqlDb& db, qint64 factId, const QString& date, const QString& time, int places);

// The money that came to invoice `factId` from the client's account goes
// back onto client `clientId`'s balance as the invoice leaves the live ones:
// the balance the posting used (`creditUsed`), and `fromAccount` of what
// paid it since (vouchers, other invoices' surplus). The links by which other
// invoices' surplus paid it are deleted, so that cancelling or posting again
// such an invoice later takes that part from the balance, where it now is.
// Gives what went onto the balance. Joins the caller's unit of work.
//
// A return keeps the links (`Links::Keep`): it refunds what paid the invoice
// and moves nothing of it to the balance, and the statement and an undo of
// the return still need to know which part came from other invoices; the
// source invoice's own reversal later takes that part from the balance.
enum class Links { Drop, Keep };
Result<double> giveBackToAccount(SqlDb& db, qint64 factId, qint64 clientId, double creditUsed, double fromAccount,
                                 Links links = Links::Drop);

// What a positive client balance pays of a credit invoice.
struct CreditUse {
    double rest = 0; // still owed after the credit
    double used = 0; // taken from the balance: the amount of the credit-used payment row
};

// Lets client `clientId`'s balance, read here, pay `rest` first: a balance of
// 150 on 100 owed leaves rest 0 and a balance of 50; a balance of 40 leaves
// rest 60 and a balance of 0. A balance of 0 or below changes nothing.
Result<CreditUse> useClientCredit(SqlDb& db, qint64 clientId, double rest, int places);

struct Surplus {
    qint64 factId = 0;   // the overpaid invoice
    qint64 clientId = 0;
    double amount = 0;   // the surplus, above 0
    int priceLevel = 1;  // recorded with the balance
    QString date;
    QString time;
    int places = 2;
};

// Spreads the surplus over the client's other live credit invoices still
// owed, oldest first, each paid as far as the surplus goes and linked in
// `tasdidfactfromfact`; what remains is added to the client's balance, in
// the same update that records the price level. Gives the amount added to
// the balance. Fails when the client row does not exist: the surplus would
// be lost.
Result<double> spreadSurplus(SqlDb& db, const Surplus& surplus);

// Money a sale brings into the cash box, with its journal rows ("fact", the
// invoice's number): the amount paid in (when above 0) and the change handed
// back out (when above 0). The box moves by exactly what the rows record.
struct CashIn {
    qint64 factId = 0;
    double paid = 0;
    double change = 0;
    QString note;   // the journal reason of the money received
    QString date;
    QString time;
    int places = 2; // the shop's decimals
};
Status receiveCash(SqlDb& db, const CashIn& cash);

} // namespace sales
