#pragma once

#include "base/result.h"
#include "domain/cashbox/journal.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/parties/voucherreprint.h"

#include <QList>
#include <QString>

class SqlDb;

// The voucher postings of the account screens, one code for the clients and
// the suppliers: the balance operations of the opening-balances screens and
// the pay-all and pay-one of the settle screens. Each posting is one unit of
// work, all of it or nothing: the voucher, the spread over the open invoices,
// the balance by relative updates and the cash journal row. Each side gives
// what tells its postings apart in its VoucherSide.
namespace parties {

using VoucherKind = voucherreprint::Kind;

struct VoucherSide {
    Party party = Party::Client;
    QString vouchers;     // the voucher table: `sandam`, `sandmo`
    QString voucherParty; // the party's number on it: `amil_id`, `resc_num`
    cashbox::Kind journal = cashbox::Kind::Unknown; // the kind of its cash journal rows
    // The party row still exists, read now, else the side's not-found key.
    Status (*exists)(SqlDb& db, qint64 partyId) = nullptr;
    // The money of a voucher that pays the party's open invoices: what a
    // client hands over (a receipt), what the shop pays a supplier (a
    // payment). A receipt is money into the box, a payment money out.
    VoucherKind paying = VoucherKind::Receipt;
    // The sign with which what the invoices leave of paying money goes to
    // the balance: a client's `rasif` rises (+1), a supplier's `rasrec`
    // falls (-1). A balance operation of the other kind moves the balance
    // by the whole amount with the opposite sign.
    int leftOverSign = 1;
    // The client's rows carry the moment of the posting (moment::now); the
    // supplier's the time the screen gives.
    bool stampsNow = false;
    // The refusal of a pay-all above what is owed without the tick.
    QString aboveDebtKey;
    // The journal row's note of a pay-all; empty: the statement.
    QString payAllNote;
    // `fid` of a pay-one voucher: the settle screen's 1 (client), or the
    // invoice paid (supplier).
    bool payOneNamesInvoice = false;
    // A pay-one whose spread did not take the whole amount on its one
    // invoice is refused ("InvalidAmountEntered") rather than posted.
    bool payOneWholeOnInvoice = false;
};

const VoucherSide& clientVouchers();
const VoucherSide& supplierVouchers();

// `fid` of a balance operation's voucher, and of a settle screen's pay-all.
inline constexpr qint64 balanceOperationVoucher = 0;
inline constexpr qint64 settleScreenVoucher = 1;

// One voucher row as a posting writes it.
struct VoucherRow {
    int sandType = 0; // VoucherKind
    int typeDaf = 0;  // the method, in the writer's numbering
    double mlgh = 0;
    qint64 partyId = 0;
    QString date;
    QString time;
    QString byn;
    qint64 fid = 0;
};

// Inserts the voucher in the side's table; gives its new `sand_id`.
Result<qint64> insertVoucher(SqlDb& db, const VoucherSide& side, const VoucherRow& voucher);

// What every voucher posting of the screens is given.
struct VoucherPosting {
    qint64 partyId = 0;
    double amount = 0; // as typed; posted at the shop's decimals
    int typeDaf = 0;   // the method's code, in the writer's numbering
    bool movesBox = false; // a cash payment with the box switch on
    QString statement;     // `byn`, and the journal row's note
    QString date;          // "yyyy-MM-dd" (Arabic-Indic digits allowed)
    QString time;          // "HH:mm:ss", unless the side stamps the moment
    int places = 2;        // the shop's decimal places
    QString what;          // the posting's name in the log's detail
};

struct VoucherPosted {
    qint64 voucher = 0; // the new `sand_id`
    QString time;       // the time on every row written
    double amount = 0;  // as posted
    QList<InvoicePayment> payments; // the invoices paid, oldest first
    double left = 0;    // what the invoices left, moved to the balance
};

// A balance operation of `kind`: the paying kind spreads over the open
// credit invoices and puts what they leave on the balance; the other kind
// moves the balance by the whole amount and touches no invoice. The
// voucher has `fid` 0; a cash one with the switch on writes a journal row.
Result<VoucherPosted> postBalanceOperation(SqlDb& db, const VoucherSide& side, VoucherKind kind,
                                           const VoucherPosting& in);

// A pay-all: the paying voucher (`fid` 1) spread over the open invoices of
// `scope`, what they leave on the balance. What is owed (the open credit
// invoices' rest, with the balance when `balanceCounts`) is read inside the
// unit; an amount above it without `excessToBalance` is refused with the
// side's key.
struct PayAllPosting {
    bool excessToBalance = false;
    SpreadScope scope = SpreadScope::CreditOnly;
    bool balanceCounts = false;
};
Result<VoucherPosted> postPayAll(SqlDb& db, const VoucherSide& side, const VoucherPosting& in,
                                 const PayAllPosting& all);

// A pay-one on open credit invoice `invoiceId`, read inside the unit
// (restToPay's refusals), paid through the spread limited to it.
Result<VoucherPosted> postPayOne(SqlDb& db, const VoucherSide& side, const VoucherPosting& in, qint64 invoiceId);

} // namespace parties
