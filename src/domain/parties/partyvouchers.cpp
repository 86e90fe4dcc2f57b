#include "domain/parties/partyvouchers.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/openinvoices.h"
#include "domain/parties/partybalances.h"
#include "domain/parties/partytables.h"
#include "domain/posting/postingguard.h"

#include <cmath>

namespace parties {
namespace {

// One voucher posting: the checks that need no data before anything is
// opened (the amount as the side takes it, a party number that can exist),
// then one unit of work stamped with the side's time, on a party that still
// exists, in which `steps` write the rest; a failing step rolls it all back.
template <typename Steps>
Result<VoucherPosted> posted(SqlDb& db, const VoucherSide& side, const VoucherPosting& in, Steps steps)
{
    auto amount = posting::postedAmount(in.amount, in.places, in.what);
    if (!amount)
        return amount.failure();
    if (in.partyId <= 0) {
        const PartyTable& t = partyTableOf(side.party);
        return Failure::ofKey(t.notFound, QStringLiteral("%1 %2").arg(t.what).arg(in.partyId));
    }
    const QString date = pos::arabicToEnglishNumbers(in.date);
    return db.transaction([&](Tx& tx) -> Result<VoucherPosted> {
        SqlDb& d = tx.db();
        VoucherPosted out;
        out.amount = amount.value();
        out.time = side.stampsNow ? moment::timeNow() : pos::arabicToEnglishNumbers(in.time);
        side.exists(d, in.partyId).value();
        if (Status ok = steps(d, date, out); !ok)
            return ok.failure();
        return out;
    });
}

cashbox::Direction directionOf(VoucherKind kind)
{
    return kind == VoucherKind::Receipt ? cashbox::Direction::In : cashbox::Direction::Out;
}

// The journal row of a voucher that moves the box.
void intoJournal(SqlDb& db, const VoucherSide& side, VoucherKind kind, const VoucherPosting& in,
                 const VoucherPosted& out, const QString& date, const QString& note)
{
    if (!in.movesBox)
        return;
    cashbox::post(db, {side.journal, directionOf(kind), out.amount, date, out.time, note, out.voucher}, in.places)
        .value();
}

qint64 insertPaying(SqlDb& db, const VoucherSide& side, VoucherKind kind, const VoucherPosting& in,
                    const VoucherPosted& out, const QString& date, qint64 fid)
{
    return insertVoucher(db, side, {int(kind), in.typeDaf, out.amount, in.partyId, date, out.time, in.statement, fid})
        .value();
}

Spread spreadOf(const VoucherSide& side, const VoucherPosting& in, const VoucherPosted& out, const QString& date)
{
    return voucherSpread(side.party, in.partyId, out.amount, out.voucher, date, out.time, in.statement, in.places);
}

// The paying money spread over the open invoices of `scope`, and what they
// leave put on the balance with the side's sign.
void spreadWithLeftOver(SqlDb& db, const VoucherSide& side, const VoucherPosting& in, const QString& date,
                        VoucherPosted& out, SpreadScope scope)
{
    Spread spread = spreadOf(side, in, out, date);
    spread.scope = scope;
    const SpreadOutcome spreadOut = spreadOverOpenInvoices(db, spread).value();
    out.payments = spreadOut.payments;
    out.left = spreadOut.left;
    if (out.left > 0)
        addToBalance(db, side.party, in.partyId, side.leftOverSign * out.left).value();
}

} // namespace

const VoucherSide& clientVouchers()
{
    static const VoucherSide side{
        Party::Client,
        QStringLiteral("sandam"),
        QStringLiteral("amil_id"),
        cashbox::Kind::Sandam,
        posting::checkClientExists,
        VoucherKind::Receipt,
        1,     // what is left raises `rasif`
        true,  // stamped now
        QStringLiteral("clientPaymentAboveDebt"),
        QString(), // the statement on a pay-all's journal row
        false,     // a pay-one voucher has `fid` 1
        false,
    };
    return side;
}

const VoucherSide& supplierVouchers()
{
    static const VoucherSide side{
        Party::Supplier,
        QStringLiteral("sandmo"),
        QStringLiteral("resc_num"),
        cashbox::Kind::Sandmo,
        posting::checkSupplierExists,
        VoucherKind::Payment,
        -1,    // what is left lowers `rasrec`
        false, // the screen's time
        QStringLiteral("paymentAboveDebt"),
        QStringLiteral("rfa"),
        true, // a pay-one voucher names its invoice
        true,
    };
    return side;
}

Result<qint64> insertVoucher(SqlDb& db, const VoucherSide& side, const VoucherRow& v)
{
    return db.insertData(QStringLiteral("INSERT INTO %1 (sand_type, type_daf, mlgh, %2, date, time, byn, fid) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(side.vouchers, side.voucherParty),
                         {v.sandType, v.typeDaf, v.mlgh, v.partyId, v.date, v.time, v.byn, v.fid});
}

Result<VoucherPosted> postBalanceOperation(SqlDb& db, const VoucherSide& side, VoucherKind kind,
                                           const VoucherPosting& in)
{
    const bool paying = kind == side.paying;
    return posted(db, side, in, [&](SqlDb& d, const QString& date, VoucherPosted& out) -> Status {
        if (!paying)
            addToBalance(d, side.party, in.partyId, -side.leftOverSign * out.amount).value();
        out.voucher = insertPaying(d, side, kind, in, out, date, balanceOperationVoucher);
        intoJournal(d, side, kind, in, out, date, in.statement);
        if (paying)
            spreadWithLeftOver(d, side, in, date, out, SpreadScope::CreditOnly);
        return {};
    });
}

Result<VoucherPosted> postPayAll(SqlDb& db, const VoucherSide& side, const VoucherPosting& in,
                                 const PayAllPosting& all)
{
    return posted(db, side, in, [&](SqlDb& d, const QString& date, VoucherPosted& out) -> Status {
        double owing = openRest(d, side.party, in.partyId).value();
        if (all.balanceCounts) {
            const PartyTable& t = partyTableOf(side.party);
            owing += d.readData(QStringLiteral("SELECT TOTAL(%1) AS balance FROM %2 WHERE %3 = ?")
                                    .arg(t.balance, t.table, t.number),
                                {in.partyId})
                         .value()
                         .value(0)
                         .real(QStringLiteral("balance"));
        }
        const double owed = money::roundOnDecimalText(in.places, owing);
        if (money::roundOnDecimalText(in.places, out.amount - owed) > 0 && !all.excessToBalance)
            return Failure::ofKey(side.aboveDebtKey,
                                  QStringLiteral("%1 %2 above the debt %3").arg(in.what).arg(out.amount).arg(owed));

        out.voucher = insertPaying(d, side, side.paying, in, out, date, settleScreenVoucher);
        spreadWithLeftOver(d, side, in, date, out, all.scope);
        intoJournal(d, side, side.paying, in, out, date, side.payAllNote.isEmpty() ? in.statement : side.payAllNote);
        return {};
    });
}

Result<VoucherPosted> postPayOne(SqlDb& db, const VoucherSide& side, const VoucherPosting& in, qint64 invoiceId)
{
    return posted(db, side, in, [&](SqlDb& d, const QString& date, VoucherPosted& out) -> Status {
        // The invoice as it stands now: still an open credit invoice of the
        // party, and still owing at least the amount.
        restToPay(d, side.party, in.partyId, invoiceId, out.amount, in.places).value();

        out.voucher = insertPaying(d, side, side.paying, in, out, date,
                                   side.payOneNamesInvoice ? invoiceId : settleScreenVoucher);
        // The one invoice through the spread: paid off at the shop's
        // decimals, its rest ends exactly 0, whatever noise it carried.
        Spread spread = spreadOf(side, in, out, date);
        spread.onlyInvoice = invoiceId;
        const SpreadOutcome spreadOut = spreadOverOpenInvoices(d, spread).value();
        if (side.payOneWholeOnInvoice && (spreadOut.payments.size() != 1 || spreadOut.left > 0))
            return Failure::ofKey(QStringLiteral("InvalidAmountEntered"),
                                  QStringLiteral("%1 rest changed").arg(in.what));
        out.payments = spreadOut.payments;
        intoJournal(d, side, side.paying, in, out, date, in.statement);
        return {};
    });
}

} // namespace parties
