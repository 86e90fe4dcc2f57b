/*
 * Posts a sale that leaves a debt on a named client, and carries the figures of a ceiling refusal
 * through the failure's text. Inside one transaction the client is settled and held to the ceiling
 * before any credit is drawn; the client's credit then lowers the rest, and the header, payment
 * rows, lines and cash follow with that result. ceilingDetail writes the refusal's figures and
 * ceilingFiguresOf parses them back, so the two must change together.
 */
#include "domain/sales/creditsale.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/linewriter.h"
#include "domain/sales/postingsteps.h"
#include "domain/sales/salemoney.h"

#include <QRegularExpression>

namespace sales {
namespace {

// The refusal's detail, read back by ceilingFiguresOf.
const QRegularExpression ceilingPattern(QStringLiteral(
    "^client -?\\d+ owes (\\S+) before the sale and (\\S+) after it, ceiling (\\S+)$"));

// The wording must match ceilingPattern word for word, or the figures can no longer be read back.
QString ceilingDetail(qint64 clientId, const CeilingFigures& f)
{
    return QStringLiteral("client %1 owes %2 before the sale and %3 after it, ceiling %4")
        .arg(clientId)
        .arg(money::decimalText(f.owed), money::decimalText(f.after), money::decimalText(f.ceiling));
}

} // namespace

std::optional<CeilingFigures> ceilingFiguresOf(const Failure& failure)
{
    if (failure.key != QLatin1String("Theclienthasexceededhim"))
        return std::nullopt;
    const QRegularExpressionMatch m = ceilingPattern.match(failure.detail);
    if (!m.hasMatch())
        return std::nullopt;
    // The text names the ceiling last but the struct holds it second, hence captures 1, 3, 2.
    return CeilingFigures{m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()};
}

Result<SalePosted> postCreditSale(SqlDb& db, const SaleInput& in, const SaleAmounts& a)
{
    // The negated form also refuses a rest that is NaN.
    if (!(a.rest > 0))
        return Failure::ofText(paidNotLessText);
    if (in.clientName.isEmpty())
        return Failure::ofKey(QStringLiteral("clientNameRequired"));

    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        const std::optional<StoredInvoice> edited = editedInvoice(d, in);
        clients::ClientBalance opening;
        const clients::SettledClient client = settleSaleClient(d, in, clients::EmptyName::NoClient, 0.0, &opening);
        if (client.refused)
            return Failure::ofKey(QStringLiteral("Notacess"), QStringLiteral("may not add clients"));

        // A client typed by name is held to its ceiling like one picked:
        // typing the name must not open more credit than picking it.
        const clients::ClientBalance before = client.created ? clients::clientBalance(d, client.id).value() : opening;
        // The old posting's rest is added back so that the debt being replaced does not count
        // beside the new one: a balance of -50 with an old rest of 50 gives 0.
        const double balance = before.balance + (edited ? edited->rest : 0.0);
        const double ceiling = before.creditLimit.value_or(0.0);
        // A negative balance is debt, so subtracting it raises the figure: a rest of 80 on a
        // balance of -50 gives 130, refused under a ceiling of 100. On a balance of 30 it gives 50
        // and passes. Reaching the ceiling exactly is allowed, and a ceiling of 0 or none set
        // means no limit.
        const double after = money::roundHalfAwayFromZero(in.places, a.rest - balance);
        if (ceiling > 0 && after > ceiling)
            return Failure::ofKey(QStringLiteral("Theclienthasexceededhim"),
                                  ceilingDetail(client.id, {money::denoised(in.places, -balance), ceiling, after}));

        // The old posting's payment rows go before the client's credit is
        // used, so that only they are deleted.
        if (edited)
            deletePaymentRows(d, edited->factId).value();
        // For an edited invoice, deletePaymentRows has just put back what the old posting drew
        // from the balance, so that money can be used again here.
        const CreditUse credit = useClientCredit(d, client.id, a.rest, in.places).value();

        SalePosted out = postedOf(in, a, client);
        // What the client's credit paid is no longer owed, so the result and the header both take
        // credit.rest instead of a.rest.
        out.rest = credit.rest;
        out.balanceBefore = client.created ? 0.0 : balance;

        const HeaderValues header{a.total, a.headerPaid(in), credit.rest, int(PayType::Credit), client.id, in.date, in.time,
                                  a.discount, a.tax, in.note, in.userId, 0.0};
        out.factId = writeHeader(d, edited, header, in.places, PaymentRows::AlreadyDeleted).value();

        // Both payment rows carry the number the header was given.
        if (credit.used > 0)
            insertPayment(d, {out.factId, credit.used, in.date, in.time, in.note}).value();
        if (in.paid > 0)
            insertPayment(d, {out.factId, in.paid, in.date, in.time, QStringLiteral("ss")}).value();

        writeLines(d, in.lines, lineJob(in, out.factId, client.id, edited)).value();
        if (in.cashBoxOn)
            receiveCash(d, {out.factId, in.paid, 0.0, in.note, in.date, in.time, in.places}).value();

        out.balanceAfter = clients::clientBalance(d, client.id).value().balance;
        return out;
    });
}

} // namespace sales
