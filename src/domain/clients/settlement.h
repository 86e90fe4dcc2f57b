#pragma once

#include "base/result.h"
#include "domain/clients/balanceoperation.h"
#include "domain/parties/openinvoicespread.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

// The payments of a client's settle screen: money the client hands over
// against the open credit invoices, each with one receipt voucher (`sandam`,
// `sand_type` 1, `fid` 1) and one `tasdidfact` row per invoice paid, naming
// the voucher. Cash goes into the box only when the workstation's switch
// for client money (`isOn`) is on.
namespace clients {

// The payment methods of the settle screen, as it stores them in `type_daf`:
// the numbering of every voucher of `fid` 1 (the counter's debt settlement
// too), so that the reports read one numbering (clients::codes::methodOf).
// Files written before keep their codes. The balance operations number
// theirs otherwise (BalanceMethod).
enum class SettlementMethod {
    Cash = 1,
    Card = 2,
    Cheque = 3,
};

// The first field of a payment dialog that stops a save: the amount (empty,
// a lone ".", no number, not above 0 once taken at the shop's decimals
// (money::typedAmount), or above `atMost` there when given: the rest of the one invoice paid), else the
// statement (empty or blanks only).
OperationFormError checkPaymentForm(const QString& amountText, const QString& statement,
                                    std::optional<double> atMost = std::nullopt, int places = 2);

// Pay-all: one amount spread over the client's open credit invoices.
struct PayAll {
    qint64 clientId = 0;
    double amount = 0; // as typed, at full precision: the voucher's `mlgh`
    SettlementMethod method = SettlementMethod::Cash;
    QString statement;
    QString date; // the screen's payment date "yyyy-MM-dd": voucher, payment rows, journal row
    int places = 2;
    bool boxSwitch = false; // `isOn`
    // The tick "add the rest of the payment to the client's balance": an
    // amount above what is owed is refused without it.
    bool excessToBalance = false;
};

// Pay-one: part or all of one open credit invoice.
struct PayOne {
    qint64 clientId = 0;
    qint64 invoiceId = 0; // `fact_id`
    double amount = 0;
    SettlementMethod method = SettlementMethod::Cash;
    QString statement;
    QString date;
    int places = 2;
    bool boxSwitch = false;
};

struct PaymentPosted {
    qint64 voucher = 0; // the new `sand_id`
    QString time;       // "HH:mm:ss": the moment of the posting, on every row it wrote
    QList<parties::InvoicePayment> payments; // oldest first
    double toBalance = 0; // what raised the client's `rasif` (pay-all)
    double amount = 0;    // as posted: the typed amount at the shop's decimals
};

// Whether the payment moves the cash box.
bool movesCashBox(bool boxSwitch, SettlementMethod method);

// What the client owes on the invoices a pay-all reaches (the sum of `rest`
// over the open credit invoices), read now: the settle screen's total
// remaining (`_TasdidfactsState.xxxx`), whatever its search.
Result<double> openCreditRest(SqlDb& db, qint64 clientId);

// Every posting below stamps its rows with the moment it is written
// (moment::now), whatever time the screen was opened at.
//
// Posts a pay-all in one unit of work, all of it or nothing. What is owed
// is read inside the unit, so that a payment made meanwhile on another
// workstation counts: the money is spread over the invoices as they stand,
// and what they do not take raises `rasif`. An amount above that debt (at
// the shop's decimals) without the tick is refused ("clientPaymentAboveDebt"),
// as are an amount not above 0 ("InvalidAmountEntered") or too large to
// keep its last decimal ("amountTooLarge") and a client that is gone
// ("clientNotFound").
Result<PaymentPosted> payAll(SqlDb& db, const PayAll& payment);

// Posts a pay-one in one unit of work: the voucher, the invoice paid through
// the one spread limited to it, the box. The invoice is read inside the
// unit: one that is no longer an open credit invoice of the client
// ("invoiceNotOpen") or whose rest is now below the amount at the shop's
// decimals ("InvalidAmountEntered") is refused, with what payAll refuses.
Result<PaymentPosted> payOne(SqlDb& db, const PayOne& payment);

} // namespace clients
