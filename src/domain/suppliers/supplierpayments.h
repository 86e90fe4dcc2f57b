#pragma once

#include "base/result.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/parties/suppliercodes.h"

#include <QList>
#include <QString>

class SqlDb;

// The payments of the settlement screen: money the shop pays a supplier on
// its open credit purchase invoices, each with one payment voucher
// (`sandmo`, `sand_type` 2) and one `tasdidfactb` row per invoice paid,
// naming the voucher. `type_daf` is 1 cash, 2 card, 3 cheque, as the
// readers decode it. Cash moves the box only when the workstation's switch
// for supplier amounts (`isOn1`) is on.
namespace suppliers {

// Pay-all: one amount spread over the open invoices, oldest first.
struct PayAll {
    qint64 supplierId = 0;
    double amount = 0; // as typed; taken at the shop's decimals
    codes::Method method = codes::Method::Cash;
    QString statement;
    QString date; // the voucher date "yyyy-MM-dd": voucher, payment rows and journal row
    QString time; // "HH:mm:ss", the moment of the payment
    int places = 2;
    bool boxSwitch = false; // `isOn1`
    // The tick "add the rest to the supplier's balance": an amount above
    // what is owed is refused without it.
    bool excessToBalance = false;
    // The invoices the money reaches: open credit invoices here; the
    // purchase screen's payment reaches open invoices of every type.
    parties::SpreadScope scope = parties::SpreadScope::CreditOnly;
    // What is owed counts the balance `rasrec` too (the purchase screen
    // offers the open credit invoices plus the balance): within that, what
    // the invoices do not take lowers the balance without the tick.
    bool balanceCounts = false;
};

// Pay-one: part or all of one open invoice.
struct PayOne {
    qint64 supplierId = 0;
    qint64 invoiceId = 0; // `factb_id`
    double amount = 0;
    codes::Method method = codes::Method::Cash;
    QString statement;
    QString date; // the payment date "yyyy-MM-dd"
    QString time;
    int places = 2;
    bool boxSwitch = false;
};

struct PaymentPosted {
    qint64 voucher = 0; // the new `sand_id`
    double amount = 0;  // as stored, at the shop's decimals
    QList<parties::InvoicePayment> payments; // oldest first
    double excess = 0;  // what lowered the balance `rasrec` (pay-all)
};

// Posts a pay-all in one unit of work, all of it or nothing. What is owed
// is read inside the unit over the open credit invoices (`rest` above 0),
// with the balance when `balanceCounts`; the spread takes the smaller of
// the amount and what its invoices owe, and only what they leave lowers
// `rasrec`. An excess over what is owed without the tick is
// refused ("paymentAboveDebt": another workstation paid meanwhile), as are
// an amount not above 0 ("InvalidAmountEntered") or too large
// ("amountTooLarge") and a supplier that is gone ("supplierNotFound").
// The voucher has `fid` 1; the journal row says "rfa".
Result<PaymentPosted> payAll(SqlDb& db, const PayAll& payment);

// Posts a pay-one in one unit of work: the invoice's `rest` falls and its
// `paye` rises by the amount in one conditional update that never takes
// the rest below 0 (compared at the shop's decimals). Refuses an amount
// above the rest as it stands now ("InvalidAmountEntered"), an invoice that
// is no longer an open credit invoice of the supplier ("invoiceNotOpen"),
// and what payAll refuses. The voucher has `fid` = the invoice's number;
// the journal row carries the statement.
Result<PaymentPosted> payOne(SqlDb& db, const PayOne& payment);

} // namespace suppliers
