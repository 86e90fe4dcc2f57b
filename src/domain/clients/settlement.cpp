#include "domain/clients/settlement.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/clients/clientbalance.h"
#include "domain/parties/openinvoices.h"
#include "domain/posting/postingguard.h"

#include <cmath>

namespace clients {
namespace {

// `fid` of a voucher written by the settle screen.
constexpr int settleScreenVoucher = 1;

// The checks that need no data, before anything is opened.
Status checkInput(double amount, int places, qint64 clientId, const char* what)
{
    if (!std::isfinite(amount) || !(amount > 0))
        return Failure::ofKey(QStringLiteral("InvalidAmountEntered"), QStringLiteral("%1 %2").arg(what).arg(amount));
    if (Status ok = posting::checkAmount(places, amount, QString::fromLatin1(what)); !ok)
        return ok;
    if (clientId <= 0)
        return Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(clientId));
    return {};
}

// The receipt voucher of a settle-screen payment; gives its number.
qint64 insertVoucher(SqlDb& db, qint64 clientId, SettlementMethod method, double amount, const QString& date,
                     const QString& time, const QString& statement)
{
    return db
        .insertData(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {int(VoucherType::Receipt), int(method), amount, clientId, date, time, statement,
                     settleScreenVoucher})
        .value();
}

parties::Spread voucherSpread(qint64 clientId, double amount, qint64 voucher, const QString& date,
                              const QString& time, const QString& statement, int places)
{
    return parties::voucherSpread(parties::Party::Client, clientId, amount, voucher, date, time, statement, places);
}

void intoBox(SqlDb& db, bool boxSwitch, SettlementMethod method, double amount, const QString& date,
             const QString& time, const QString& statement, qint64 voucher)
{
    if (!movesCashBox(boxSwitch, method))
        return;
    cashbox::post(db, {cashbox::Kind::Sandam, cashbox::Direction::In, amount, date, time, statement, voucher}).value();
}

} // namespace

OperationFormError checkPaymentForm(const QString& amountText, const QString& statement,
                                    std::optional<double> atMost, int places)
{
    const OperationFormError first = checkOperationForm(amountText, statement);
    if (first == OperationFormError::Amount)
        return first;
    if (atMost && money::roundOnDecimalText(places, *atMost - *pos::typedNumber(amountText)) < 0)
        return OperationFormError::Amount;
    return first;
}

bool movesCashBox(bool boxSwitch, SettlementMethod method)
{
    return boxSwitch && method == SettlementMethod::Cash;
}

Result<double> openCreditRest(SqlDb& db, qint64 clientId)
{
    return parties::openRest(db, parties::Party::Client, clientId);
}

Result<PaymentPosted> payAll(SqlDb& db, const PayAll& in)
{
    if (Status ok = checkInput(in.amount, in.places, in.clientId, "pay-all"); !ok)
        return ok.failure();
    const QString date = pos::arabicToEnglishNumbers(in.date);

    return db.transaction([&](Tx& tx) -> Result<PaymentPosted> {
        SqlDb& d = tx.db();
        const QString time = moment::timeNow();
        posting::checkClientExists(d, in.clientId).value();
        const double owed = openCreditRest(d, in.clientId).value();
        if (money::roundOnDecimalText(in.places, in.amount - owed) > 0 && !in.excessToBalance)
            return Failure::ofKey(QStringLiteral("clientPaymentAboveDebt"),
                                  QStringLiteral("pay-all %1 above the debt %2").arg(in.amount).arg(owed));

        PaymentPosted out;
        out.time = time;
        out.voucher = insertVoucher(d, in.clientId, in.method, in.amount, date, time, in.statement);
        const parties::SpreadOutcome spread = parties::spreadOverOpenInvoices(
                                         d, voucherSpread(in.clientId, in.amount, out.voucher, date, time,
                                                          in.statement, in.places))
                                         .value();
        out.payments = spread.payments;
        out.toBalance = spread.left;
        if (out.toBalance > 0)
            creditBalance(d, in.clientId, out.toBalance).value();
        intoBox(d, in.boxSwitch, in.method, in.amount, date, time, in.statement, out.voucher);
        return out;
    });
}

Result<PaymentPosted> payOne(SqlDb& db, const PayOne& in)
{
    if (Status ok = checkInput(in.amount, in.places, in.clientId, "pay-one"); !ok)
        return ok.failure();
    const QString date = pos::arabicToEnglishNumbers(in.date);

    return db.transaction([&](Tx& tx) -> Result<PaymentPosted> {
        SqlDb& d = tx.db();
        const QString time = moment::timeNow();
        posting::checkClientExists(d, in.clientId).value();
        // The invoice as it stands now: still an open credit invoice of the
        // client, and still owing at least the amount.
        parties::restToPay(d, parties::Party::Client, in.clientId, in.invoiceId, in.amount, in.places).value();

        PaymentPosted out;
        out.time = time;
        out.voucher = insertVoucher(d, in.clientId, in.method, in.amount, date, time, in.statement);
        parties::Spread spread = voucherSpread(in.clientId, in.amount, out.voucher, date, time, in.statement, in.places);
        spread.onlyInvoice = in.invoiceId;
        out.payments = parties::spreadOverOpenInvoices(d, spread).value().payments;
        intoBox(d, in.boxSwitch, in.method, in.amount, date, time, in.statement, out.voucher);
        return out;
    });
}

} // namespace clients
