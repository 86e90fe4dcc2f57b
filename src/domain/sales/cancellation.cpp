#include "domain/sales/cancellation.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/cashbox/journal.h"
#include "domain/catalogue/stockchange.h"
#include "domain/sales/repostreversal.h"
#include "domain/sales/salemoney.h"

#include <algorithm>

namespace sales {
namespace {

// The invoice is not found live: returned or cancelled meanwhile, or on a
// page of `fact` that no longer reads.
Failure notLive(SqlDb& db, qint64 factId)
{
    return db.notFoundIn({QStringLiteral("fact")},
                         Failure::ofKey(QStringLiteral("Returnedfact"), QStringLiteral("invoice %1 is not live").arg(factId)));
}

// `state` of a cancelled invoice.
constexpr int cancelledState = 2;

// Puts the goods back and keeps each line as it was sold.
int keepLines(SqlDb& db, qint64 factId)
{
    const Rows lines = db.readData(QStringLiteral("SELECT product_id, product_name, product_price, product_tax, "
                                                  "price_total, product_quantity FROM saledprod WHERE fact_id = ? "
                                                  "ORDER BY rowid"),
                                   {factId})
                           .value();
    for (const Row& l : lines) {
        const qint64 productId = l.integer(QStringLiteral("product_id"));
        const double quantity = money::safeDouble(l.value(QStringLiteral("product_quantity")), 0);
        catalogue::restock(db, productId, quantity).value();
        db.insertData(QStringLiteral("INSERT INTO canceldsla (fact_id, product_id, product_name, product_price, "
                                     "product_tax, price_total, product_quantity) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {factId, productId, l.value(QStringLiteral("product_name")),
                       l.value(QStringLiteral("product_price")),
                       money::safeDouble(l.value(QStringLiteral("product_tax")), 0),
                       l.value(QStringLiteral("price_total")), doubleronded::doubleronded(3, quantity)})
            .value();
    }
    db.deleteData(QStringLiteral("DELETE FROM saledprod WHERE fact_id = ?"), {factId}).value();
    return int(lines.size());
}

} // namespace

CancelClass cancelClassOf(qint64 factType, double paye)
{
    switch (factType) {
    case 2:
    case 3:
    case 5:
        return CancelClass::Paid;
    case 4:
        if (paye == 0)
            return CancelClass::Credit;
        return paye > 0 ? CancelClass::PaidCredit : CancelClass::None;
    default:
        return CancelClass::None;
    }
}

Result<CancelCandidate> fahsshop(SqlDb& db, qint64 factId)
{
    auto rows = db.readData(QStringLiteral("SELECT fact_id, fact_type, paye, total FROM fact WHERE fact_id = ? AND state = 0"),
                            {factId});
    if (!rows)
        return rows.failure();
    CancelCandidate c;
    if (rows.value().isEmpty())
        return c;
    const Row& r = rows.value().first();
    c.factId = r.integer(QStringLiteral("fact_id"));
    c.paye = money::safeDouble(r.value(QStringLiteral("paye")), 0);
    c.total = money::safeDouble(r.value(QStringLiteral("total")), 0);
    c.cancelClass = cancelClassOf(r.integer(QStringLiteral("fact_type")), c.paye);
    return c;
}

Status leaveLive(SqlDb& db, qint64 factId, int state)
{
    auto changed =
        db.updateData(QStringLiteral("UPDATE fact SET state = ? WHERE fact_id = ? AND state = 0"), {state, factId});
    if (!changed)
        return changed.failure();
    if (changed.value() != 1)
        return notLive(db, factId);
    return {};
}

QString cancelJournalNote(qint64 factId)
{
    return S::cancelledInvoiceJournal() + QString::number(factId);
}

Result<CancelPosted> cancelInvoice(SqlDb& db, const Cancellation& in)
{
    return db.transaction([&](Tx& tx) -> Result<CancelPosted> {
        SqlDb& d = tx.db();
        const QDateTime at = moment::now();
        const QString date = moment::dateText(at);
        const QString time = moment::timeText(at);
        // One press, one cancellation.
        leaveLive(d, in.factId, cancelledState).value();
        // The invoice as it stands now, under the write lock: a payment made
        // since the confirmation opened counts.
        const Row h = d.readData(QStringLiteral("SELECT fact_type, paye, rest, amil_id, returner FROM fact "
                                                "WHERE fact_id = ?"),
                                 {in.factId})
                          .value()
                          .value(0);
        CancelPosted out;
        const double paye = money::safeDouble(h.value(QStringLiteral("paye")), 0);
        const double rest = money::safeDouble(h.value(QStringLiteral("rest")), 0);
        const double change = std::max(0.0, money::safeDouble(h.value(QStringLiteral("returner")), 0));
        const qint64 clientId = h.integer(QStringLiteral("amil_id"));
        out.cancelClass = cancelClassOf(h.integer(QStringLiteral("fact_type")), paye);
        if (out.cancelClass == CancelClass::None)
            throw FailureError(notLive(d, in.factId));

        if (rest < 0) {
            const double surplus = money::roundHalfAwayFromZero(in.places, -rest - change);
            if (surplus > 0)
                out.fromBalance = takeBackSurplus(d, in.factId, clientId, surplus, in.places).value();
        }

        // A credit invoice: what the client's balance paid when it was
        // posted, and what came to it from the account since (vouchers,
        // other invoices' surplus), go back onto the balance; the box gives
        // back only what was paid at the counter.
        double kept = money::roundHalfAwayFromZero(in.places, paye - change);
        // What came to it from the account: the vouchers' rows on it go.
        bool fromAccount = false;
        if (out.cancelClass == CancelClass::Credit || out.cancelClass == CancelClass::PaidCredit) {
            const PostingPayments posted = postingPaymentsOf(d, in.factId).value();
            kept = money::roundHalfAwayFromZero(in.places, std::clamp(posted.paidAtCounter, 0.0, std::max(0.0, paye)));
            const double account = money::roundHalfAwayFromZero(in.places, paye - kept);
            out.toBalance = giveBackToAccount(d, in.factId, clientId, posted.creditUsed, account).value();
            fromAccount = out.cancelClass == CancelClass::PaidCredit;
        } else if (clientId != 0) {
            // A cash, card or cheque invoice posted again after money came
            // to it from the account keeps that money as paid: it goes back
            // onto the balance as on a credit invoice, and the box gives
            // back only the rest.
            const double account = std::clamp(
                money::roundHalfAwayFromZero(in.places, paidFromElsewhere(d, in.factId).value()), 0.0,
                std::max(0.0, kept));
            if (account > 0) {
                kept = money::roundHalfAwayFromZero(in.places, kept - account);
                out.toBalance = giveBackToAccount(d, in.factId, clientId, 0.0, account).value();
                fromAccount = true;
            }
        }

        // What stayed in the box of what was paid: the change went back out.
        if (kept > 0 && in.cashBoxOn && cashbox::netOf(d, cashbox::Kind::Fact, in.factId).value().rows > 0) {
            cashbox::post(d, {cashbox::Kind::CancelFact, cashbox::Direction::Out, kept, date, time,
                              cancelJournalNote(in.factId), in.factId},
                          in.places)
                .value();
            out.refunded = kept;
        }

        if (fromAccount)
            d.deleteData(QStringLiteral("DELETE FROM tasdidfact WHERE fact_id = ?"), {in.factId}).value();

        out.lines = keepLines(d, in.factId);
        return out;
    });
}

} // namespace sales
