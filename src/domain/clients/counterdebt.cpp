/*
 * Works out what a client owes at the counter and posts a payment against it. Balances are
 * negative for debt, so the code flips the sign to get the amount owed. tasdidamil checks the
 * amount and client, then in one transaction compares the payment with the current debt, inserts
 * the voucher, spreads the money over open invoices, credits what remains and enters cash in the
 * box. The voucher has to come first because the spread and the box entry both carry its id.
 */
#include "domain/clients/counterdebt.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/clients/clientbalance.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/parties/partyvouchers.h"
#include "domain/posting/postingguard.h"

#include <QDebug>

#include <cmath>
#include <optional>

namespace clients {
namespace {

// `fid` of a voucher that settles invoices.
constexpr int settlementVoucher = 1;

} // namespace

qint64 leftOutInvoice(SqlDb& db, qint64 clientId, qint64 editedFactId)
{
    if (editedFactId <= 0 || clientId <= 0)
        return 0;
    // The invoice must belong to this client and have state 0; otherwise leaving out its rest
    // would reduce a debt it is not part of.
    auto rows = db.readData(QStringLiteral("SELECT fact_id FROM fact WHERE fact_id = ? AND amil_id = ? AND state = 0"),
                            {editedFactId, clientId});
    if (!rows || rows.value().isEmpty())
        return 0;
    return editedFactId;
}

Result<double> counterBalance(SqlDb& db, qint64 clientId, qint64 editedFactId)
{
    auto read = clientBalance(db, clientId);
    if (!read)
        return read.failure();
    double balance = read.value().balance;
    if (leftOutInvoice(db, clientId, editedFactId) == 0)
        return balance;
    auto rows = db.readData(QStringLiteral("SELECT rest FROM fact WHERE fact_id = ? AND state = 0 AND rest > 0"),
                            {editedFactId});
    if (!rows)
        return rows.failure();
    // Adding the rest takes the invoice out of the debt: a balance of -500 with a rest of 200
    // becomes -300, so 300 is still owed. An invoice with nothing left to pay changes nothing.
    if (!rows.value().isEmpty())
        balance += money::safeDouble(rows.value().first().value(QStringLiteral("rest")), 0);
    return balance;
}

double counterDebtBalance(SqlDb& db, qint64 clientId, qint64 editedFactId)
{
    auto balance = counterBalance(db, clientId, editedFactId);
    // A 0 from here can mean a failed read as well as no debt, so it suits display only. The
    // posting calls counterBalance, which hands the failure on.
    if (!balance) {
        qWarning().noquote() << "counter debt balance:" << balance.failure().detail;
        return 0;
    }
    return balance.value();
}

Result<PaymentPosted> tasdidamil(SqlDb& db, const CounterDebtPayment& in)
{
    // The typed amount at the shop's decimals, as every voucher takes it.
    const auto taken = posting::postedAmount(in.amount, in.places, QStringLiteral("debt payment"));
    if (!taken)
        return taken.failure();
    const double amount = taken.value();
    if (in.clientId <= 0)
        return Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(in.clientId));
    const QString date = pos::arabicToEnglishNumbers(in.date);

    return db.transaction([&](Tx& tx) -> Result<PaymentPosted> {
        SqlDb& d = tx.db();
        // One time is taken for the whole posting, so the voucher, the invoice payments and the
        // cash box entry carry the same moment.
        const QString time = moment::timeNow();
        posting::checkClientExists(d, in.clientId).value();
        // What the client owes now, read under the write lock: a payment
        // another workstation took since the form opened counts.
        const double owed = -counterBalance(d, in.clientId, in.skipInvoice).value();
        // The difference is rounded before the test, so a trace of floating-point error does not
        // refuse an exact payment: at 2 places, 300 against 299.999999 rounds to 0 and passes.
        if (!in.excessToBalance && money::roundOnDecimalText(in.places, amount - owed) > 0)
            return Failure::ofKey(QStringLiteral("clientPaymentAboveDebt"),
                                  QStringLiteral("debt payment %1 above the debt %2").arg(amount).arg(owed));
        PaymentPosted out;
        out.time = time;
        out.amount = amount;
        // The voucher holds the full amount taken, even when part of it goes to the balance rather
        // than to invoices.
        out.voucher = d.insertData(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, "
                                                  "time, byn, fid) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {int(VoucherType::Receipt), int(in.method), amount, in.clientId, date, time,
                                    in.statement, settlementVoucher})
                          .value();

        // With the excess let through, the excess goes to the balance and
        // what was shown as owed is spread; otherwise the whole amount is.
        double toSpread = amount;
        // For 1200 paid on a shown debt of 1000, with "200" as the excess text, 200 is credited at
        // once and 1000 is spread.
        if (in.excessToBalance) {
            const double excess = pos::typedNumber(in.excessText).value_or(0);
            if (excess > 0) {
                creditBalance(d, in.clientId, excess).value();
                out.toBalance += excess;
            }
            toSpread = in.total;
        }

        parties::Spread s;
        s.party = parties::Party::Client;
        s.partyId = in.clientId;
        s.amount = toSpread;
        s.places = in.places;
        s.scope = parties::SpreadScope::CreditOnly;
        s.link = parties::SpreadLink::Voucher;
        // This ties each recorded invoice payment to the voucher inserted above.
        s.linkId = out.voucher;
        // The invoice being edited must not take money here, since its rest was also left out of
        // the debt compared above.
        s.skipInvoice = in.skipInvoice;
        s.date = date;
        s.time = time;
        s.byn = in.statement;
        const parties::SpreadOutcome spread = parties::spreadOverOpenInvoices(d, s).value();
        out.payments = spread.payments;
        // Money that found no open invoice is not lost: if 1000 is spread and the invoices take
        // 900, the other 100 is credited, on top of any excess already counted in `toBalance`.
        if (spread.left > 0) {
            creditBalance(d, in.clientId, spread.left).value();
            out.toBalance += spread.left;
        }

        // Card and cheque payments do not enter the box. Cash enters as the whole amount received,
        // not just the part spread over invoices.
        if (in.boxSwitch && in.method == parties::DebtMethod::Cash)
            cashbox::post(d, {cashbox::Kind::Sandam, cashbox::Direction::In, amount, date, time, in.statement,
                              out.voucher},
                          in.places)
                .value();
        return out;
    });
}

} // namespace clients
