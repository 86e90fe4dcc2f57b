/*
 * Moves the money around a sale between payment rows, client balances, older invoices and the cash
 * box. insertPayment marks a posting's rows with sandid 0, and postingPaymentsOf later splits them
 * by their byn text into counter money and credit used. Its counter part feeds elsewhereOf, on
 * which paidFromElsewhere and keepPaidFromElsewhere both rest. giveBackToAccount, useClientCredit,
 * spreadSurplus and receiveCash each work inside db.transaction, so that the several changes of
 * one step belong together.
 */
#include "domain/sales/salemoney.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/clients/clientbalance.h"
#include "domain/parties/elsewhere.h"
#include "domain/parties/openinvoicespread.h"
#include "domain/sales/salecodes.h"

#include <algorithm>

namespace sales {
namespace {

const QString factJournal = QStringLiteral("fact");
// `byn` of the payment row of the amount paid at the counter on a credit sale.
const QString paidAtCounterNote = QStringLiteral("ss");
const QString changeReason = QStringLiteral("return fo amil");

// A missing client is a failure here, not a balance of 0, so that callers do not go on to update a
// row that is not there.
Result<double> storedBalance(SqlDb& db, qint64 clientId)
{
    auto rows = db.readData(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {clientId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return db.notFoundIn({QStringLiteral("amil")},
            Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(clientId)));
    return money::safeDouble(rows.value().first().value(QStringLiteral("rasif")), 0);
}

} // namespace

int priceLevelOf(int priceMode, int priceLevel)
{
    // A mode other than 0, 1 or 2 gives level 3, so the result stays within 1 to 3 whatever is
    // stored.
    if (priceMode != 0)
        return priceMode == 1 ? 1 : priceMode == 2 ? 2 : 3;
    return priceLevel >= 1 && priceLevel <= 3 ? priceLevel : 1;
}

Status recordPriceLevel(SqlDb& db, qint64 clientId, int level)
{
    if (clientId == 0)
        return {};
    auto done = db.updateData(QStringLiteral("UPDATE amil SET lastprix = ? WHERE amil_num = ?"), {level, clientId});
    if (!done)
        return done.failure();
    return {};
}

Status insertPayment(SqlDb& db, const Payment& p)
{
    // The fixed sandid 0 is what postingPaymentsOf selects by; another value would make
    // elsewhereOf count the row as money from elsewhere.
    auto done = db.insertData(QStringLiteral("INSERT INTO tasdidfact (fact_id, amount, date, time, sandid, byn) "
                                             "VALUES (?, ?, ?, ?, 0, ?)"),
                              {p.factId, p.amount, p.date, p.time, p.byn});
    if (!done)
        return done.failure();
    return {};
}

Result<PostingPayments> postingPaymentsOf(SqlDb& db, qint64 factId)
{
    // TOTAL gives 0 where SUM would give null, so an invoice without payment rows reads as two
    // zeros. COALESCE lets a row with a null byn count as credit used; a plain comparison with
    // null would leave it out of both sums.
    auto rows = db.readData(QStringLiteral("SELECT TOTAL(CASE WHEN byn = ? THEN amount END) AS counter, "
                                           "TOTAL(CASE WHEN COALESCE(byn, '') <> ? THEN amount END) AS credit "
                                           "FROM tasdidfact WHERE fact_id = ? AND sandid = 0"),
                            {paidAtCounterNote, paidAtCounterNote, factId});
    if (!rows)
        return rows.failure();
    // An aggregate without GROUP BY returns one row even when nothing matches, so first() has a
    // row to read.
    const Row& r = rows.value().first();
    return PostingPayments{r.real(QStringLiteral("credit")), r.real(QStringLiteral("counter"))};
}

namespace {

using parties::Elsewhere;

// What reached sales invoice `factId` from elsewhere; its posting paid what
// the counter took.

Result<Elsewhere> elsewhereOf(SqlDb& db, qint64 factId)
{
    auto rows = db.readData(QStringLiteral("SELECT fact_type, paye, "
                                           "(SELECT TOTAL(amount) FROM tasdidfact WHERE fact_id = ? AND COALESCE(sandid, 0) <> 0) "
                                           "+ (SELECT TOTAL(amount) FROM tasdidfactfromfact WHERE fact_id = ?) AS kept "
                                           "FROM fact WHERE fact_id = ?"),
                            {factId, factId, factId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return Elsewhere{};
    const Row& r = rows.value().first();
    const double linked = r.real(QStringLiteral("kept"));
    // Outside credit sales the linked rows alone are counted. A credit invoice also hands over its
    // paye and the counter's part, since some of what it was paid may have no row.
    if (r.integer(QStringLiteral("fact_type")) != codes::credit)
        return parties::elsewhereOf(linked, false, 0, 0);
    auto posted = postingPaymentsOf(db, factId);
    if (!posted)
        return posted.failure();
    return parties::elsewhereOf(linked, true, money::safeDouble(r.value(QStringLiteral("paye")), 0),
                                posted.value().paidAtCounter);
}

} // namespace

Result<double> paidFromElsewhere(SqlDb& db, qint64 factId)
{
    auto parts = elsewhereOf(db, factId);
    if (!parts)
        return parts.failure();
    return parts.value().all;
}

Result<double> keepPaidFromElsewhere(SqlDb& db, qint64 factId, const QString& date, const QString& time, int places)
{
    // keepElsewhere gets the measuring as a function bound to this invoice, because how the parts
    // are found differs from the general work of keeping them.
    return parties::keepElsewhere(
        db, parties::Party::Client, factId, [&](SqlDb& d) { return elsewhereOf(d, factId); },
        money::roundHalfAwayFromZero, date, time, places);
}

Result<double> giveBackToAccount(SqlDb& db, qint64 factId, qint64 clientId, double creditUsed, double fromAccount,
                                 Links links)
{
    return db.transaction([&](Tx& tx) -> Result<double> {
        SqlDb& d = tx.db();
        // Must stay in the same unit of work as the credit below: a link left beside a credited
        // balance would account for the same money twice.
        if (links == Links::Drop)
            d.deleteData(QStringLiteral("DELETE FROM tasdidfactfromfact WHERE fact_id = ?"), {factId}).value();
        // Each part is floored at 0 by itself, so a negative one cannot eat into the other: 30 and
        // -5 give back 30, not 25.
        const double back = std::max(0.0, creditUsed) + std::max(0.0, fromAccount);
        if (back > 0 && clientId != 0)
            clients::creditBalance(d, clientId, back).value();
        // Without a client there is no balance to credit, so the answer is 0 even when back is
        // above 0.
        return clientId != 0 ? back : 0.0;
    });
}

Result<CreditUse> useClientCredit(SqlDb& db, qint64 clientId, double rest, int places)
{
    return db.transaction([&](Tx& tx) -> Result<CreditUse> {
        const double balance = storedBalance(tx.db(), clientId).value();
        CreditUse use{rest, 0};
        if (!(balance > 0))
            return use;
        // Takes the smaller of the two, so the credit used does not push a positive balance below
        // 0.
        use.used = balance >= rest ? rest : balance;
        use.rest = money::roundHalfAwayFromZero(places, rest - use.used);
        // Subtracts from the stored value instead of writing back a figure computed from the
        // earlier read.
        tx.db()
            .updateData(QStringLiteral("UPDATE amil SET rasif = ") + sqlfunctions::atShopPlaces(QStringLiteral("rasif - ?"))
                            + QStringLiteral(" WHERE amil_num = ?"),
                        {use.used, clientId})
            .value();
        return use;
    });
}

Result<double> spreadSurplus(SqlDb& db, const Surplus& s)
{
    return db.transaction([&](Tx& tx) -> Result<double> {
        SqlDb& d = tx.db();
        // The value is not used. The lookup must come before the spread, because an UPDATE matches
        // no row for a missing client and the remainder would go nowhere.
        storedBalance(d, s.clientId).value();
        parties::Spread spread;
        spread.party = parties::Party::Client;
        spread.partyId = s.clientId;
        spread.amount = s.amount;
        spread.places = s.places;
        spread.link = parties::SpreadLink::SourceInvoice;
        spread.linkId = s.factId;
        // Keeps the overpaid invoice from receiving its own surplus; the same number is also the
        // link's source.
        spread.skipInvoice = s.factId;
        spread.date = s.date;
        spread.time = s.time;
        // The sale's amounts are at the shop's decimals: so is what remains.
        const double left =
            money::roundHalfAwayFromZero(s.places, parties::spreadOverOpenInvoices(d, spread).value().left);
        // Runs even when nothing is left, as it also records the price level. A surplus of 100
        // over open invoices of 30 and 50 adds 20; COALESCE is needed because null plus 20 would
        // stay null.
        d.updateData(QStringLiteral("UPDATE amil SET rasif = ")
                         + sqlfunctions::atShopPlaces(QStringLiteral("COALESCE(rasif, 0) + ?"))
                         + QStringLiteral(", lastprix = ? WHERE amil_num = ?"),
                     {left, s.priceLevel, s.clientId})
            .value();
        return left;
    });
}

Status receiveCash(SqlDb& db, const CashIn& c)
{
    return db.transaction([&](Tx& tx) {
        // Money in and change out are two moves, not one net move: 120 paid with 20 change raises
        // the box by 100 and journals 120 and 20.
        if (c.paid > 0)
            cashbox::moveBox(tx.db(), c.paid, {c.paid, c.date, c.time, 1, c.note, factJournal, c.factId}, c.places).value();
        // The box moves by the negative amount, while the journal row holds the change as a
        // positive one.
        if (c.change > 0)
            cashbox::moveBox(tx.db(), -c.change, {c.change, c.date, c.time, 2, changeReason, factJournal, c.factId},
                             c.places)
                .value();
    });
}

} // namespace sales
