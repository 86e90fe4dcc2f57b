/*
 * Loads the vouchers of clients or suppliers for the list, narrows and pages them, and cancels
 * single ones. One table description per kind of party supplies the table and column names, so
 * both kinds share the same queries. The list is built in two passes, vouchers first and then
 * their payments, which are attached by voucher number. Filtering and paging work on positions in
 * that list and leave the rows untouched. Cancelling does not use the loaded list: it reads
 * everything again inside one transaction before it writes.
 */
#include "domain/vouchers/vouchers.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/cashbox/journal.h"
#include "domain/clients/clientbalance.h"
#include "domain/suppliers/supplierbalance.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace cashbox {
namespace {

// The tables and columns of one kind of party.
struct Tables {
    QString vouchers;     // sandam / sandmo
    QString voucherParty; // amil_id / resc_num
    QString parties;      // amil / resc
    QString partyKey;     // amil_num / resc_num
    QString partyName;
    QString partyAddress;
    QString partyPhone;
    QString payments;     // tasdidfact / tasdidfactb
    QString invoiceKey;   // fact_id / factb_id
    QString invoices;     // fact / factb
    // The journal kind the voucher's own cash row carries, used to look that row up; `cancelKind`
    // is the one its reversal is written with.
    Kind cashKind;
    Kind cancelKind;
    QString partyGone;    // the failure key of a missing party
};

// Both descriptions are static, so the returned reference stays valid for the whole run. They are
// filled by position: a new field in `Tables` needs its value at the same place in both. These
// names go into the SQL text itself, while values are bound.
const Tables& tablesOf(Party party)
{
    static const Tables client{QStringLiteral("sandam"),      QStringLiteral("amil_id"),     QStringLiteral("amil"),
                               QStringLiteral("amil_num"),    QStringLiteral("amil_name"),   QStringLiteral("amil_address"),
                               QStringLiteral("amil_number"), QStringLiteral("tasdidfact"),  QStringLiteral("fact_id"),
                               QStringLiteral("fact"),        Kind::Sandam,                  Kind::CancelSandam,
                               QStringLiteral("clientNotFound")};
    static const Tables supplier{QStringLiteral("sandmo"),      QStringLiteral("resc_num"),    QStringLiteral("resc"),
                                 QStringLiteral("resc_num"),    QStringLiteral("resc_name"),   QStringLiteral("resc_address"),
                                 QStringLiteral("resc_number"), QStringLiteral("tasdidfactb"), QStringLiteral("factb_id"),
                                 QStringLiteral("factb"),       Kind::Sandmo,                  Kind::CancelSandmo,
                                 QStringLiteral("supplierNotFound")};
    return party == Party::Client ? client : supplier;
}

// Cancellation compares with this value alone, so any other type, a missing one included, is
// treated as a payment.
constexpr int receiptType = 1;

double amountOf(const Row& row, const QString& key)
{
    return money::safeDouble(row.value(key), 0);
}

// Expects a row read with all its columns, since the invoice key is looked up by the name the
// party's table gives it.
VoucherPayment paymentOf(const Row& r, const Tables& t)
{
    VoucherPayment p;
    p.id = r.integer(QStringLiteral("id"));
    p.invoiceId = r.integer(t.invoiceKey);
    p.amount = amountOf(r, QStringLiteral("amount"));
    p.date = r.text(QStringLiteral("date"));
    p.time = r.text(QStringLiteral("time"));
    p.byn = r.text(QStringLiteral("byn"));
    return p;
}

} // namespace

QString unknownPartyName()
{
    return S::clientPriceUnset();
}

Result<VoucherRows> loadVouchers(SqlDb& db, Party party)
{
    const Tables& t = tablesOf(party);
    const bool supplier = party == Party::Supplier;
    // The supplier's two extra columns go at the end of the select list, so cells 0 to 10 mean the
    // same for both kinds and 11 and 12 are read for suppliers only.
    const QString extra = supplier ? QStringLiteral(", v.type_daf, v.fid") : QString();
    VoucherRows out;
    struct PartyTexts {
        QString name, address, phone;
    };
    QHash<qint64, PartyTexts> partyTexts;
    // The left join keeps vouchers whose party record is gone. The falling order of `sand_id` is
    // more than display order: the payment lookup below depends on it.
    Status vouchers = db.streamData(
        QStringLiteral("SELECT v.sand_id, v.sand_type, v.date, v.time, v.mlgh, v.%1, v.byn, p.%3, p.%4, p.%5, p.%6%2 "
                       "FROM %7 v LEFT JOIN %8 p ON p.%3 = v.%1 ORDER BY v.sand_id DESC")
            .arg(t.voucherParty, extra, t.partyKey, t.partyName, t.partyAddress, t.partyPhone, t.vouchers, t.parties),
        {}, [&](const sqliteraw::Cells& c) {
            VoucherRow v;
            v.party = party;
            v.sandId = c.integer(0);
            v.type = int(c.integer(1));
            v.date = c.text(2);
            v.time = c.text(3);
            v.amount = money::safeDouble(c.value(4), 0);
            v.partyId = c.integer(5);
            v.byn = c.text(6);
            // Cell 7 is the party's key from the joined table, not the voucher's own column, so it
            // is null exactly when no party matched.
            v.partyFound = !c.isNull(7);
            // A party's texts are read once and shared by all its vouchers.
            auto known = partyTexts.constFind(v.partyId);
            if (known == partyTexts.constEnd()) {
                known = partyTexts.insert(v.partyId, {v.partyFound ? c.text(8) : unknownPartyName(), c.text(9), c.text(10)});
            }
            v.partyName = known->name;
            v.partyAddress = known->address;
            v.partyPhone = known->phone;
            if (supplier) {
                v.typeDaf = c.integer(11);
                v.fid = c.integer(12);
            }
            out.append(std::move(v));
            return true;
        });
    if (!vouchers)
        return vouchers.failure();
    if (out.isEmpty())
        return out;

    // The list is in falling voucher numbers (each number once) and the
    // payments come in rising ones: each payment's voucher is found from
    // the last one found, stepping down the list, or by a search when the
    // payments come in another order.
    qsizetype last = out.size() - 1;
    // Tries the last position found and the one before it, which covers further payments of the
    // same voucher and the step to the next number. For vouchers 9, 7, 4, 2 and payments of 2, 2
    // and 7, the first two are found at position 3; 7 is at neither 3 nor 2, so the search finds
    // it at 1.
    const auto positionOf = [&](qint64 sandId) -> qsizetype {
        for (qsizetype i = last; i >= 0 && i >= last - 1; --i) {
            if (out.at(i).sandId == sandId)
                return last = i;
        }
        // The list falls, so the comparison is turned round: the search stops at the first number
        // not above `sandId`, which still has to be tested for equality.
        const auto at = std::lower_bound(out.cbegin(), out.cend(), sandId,
                                         [](const VoucherRow& v, qint64 id) { return v.sandId > id; });
        if (at == out.cend() || at->sandId != sandId)
            return -1;
        return last = at - out.cbegin();
    };
    // Every payment row of a voucher of this kind, by a sub-select: no list
    // of numbers in the statement and no limit on their count.
    Status payments = db.streamData(
        QStringLiteral("SELECT sandid, id, %1, amount, date, time, byn FROM %2 WHERE sandid IN (SELECT sand_id FROM %3) "
                       "ORDER BY sandid, date DESC")
            .arg(t.invoiceKey, t.payments, t.vouchers),
        {}, [&](const sqliteraw::Cells& c) {
            // A payment whose voucher the first query did not deliver is passed over, which keeps
            // a position of -1 from being used as an index.
            const qsizetype at = positionOf(c.integer(0));
            if (at < 0)
                return true;
            VoucherPayment p;
            p.id = c.integer(1);
            p.invoiceId = c.integer(2);
            p.amount = money::safeDouble(c.value(3), 0);
            p.date = c.text(4);
            p.time = c.text(5);
            p.byn = c.text(6);
            VoucherRow& v = out[at];
            // Added up before the payment is moved into the list, as `p` must not be read
            // afterwards.
            v.totalPaid += p.amount;
            v.facts.append(std::move(p));
            return true;
        });
    if (!payments)
        return payments.failure();
    return out;
}

Result<VoucherRows> getallsandsAdvanced(SqlDb& db)
{
    return loadVouchers(db, Party::Client);
}

Result<VoucherRows> getallsandrescAdvanced(SqlDb& db)
{
    return loadVouchers(db, Party::Supplier);
}

// Gives positions, not copies, so the result is valid only for the same unchanged `rows`. The
// search text is not trimmed: blanks in it count.
QList<int> filterVouchers(const VoucherRows& rows, const QString& search)
{
    QList<int> out;
    out.reserve(rows.size());
    if (search.isEmpty()) {
        for (int i = 0; i < rows.size(); ++i)
            out.append(i);
        return out;
    }
    const QString needle = search.toLower();
    QString number;
    for (int i = 0; i < rows.size(); ++i) {
        const VoucherRow& v = rows[i];
        number.setNum(v.sandId);
        // The number matches anywhere in its digits: "12" keeps vouchers 12, 112 and 120.
        if (number.contains(needle) || v.partyName.contains(needle, Qt::CaseInsensitive))
            out.append(i);
    }
    return out;
}

// Rounds up in whole numbers: 20 vouchers give 29 / 10 = 2 pages, 21 give 30 / 10 = 3.
int voucherPageCount(int count)
{
    return count <= 0 ? 0 : (count + vouchersPerPage - 1) / vouchersPerPage;
}

// The last page may be short: of 25 positions, page 2 starts at 20 and gives 5, and page 3 would
// start at 30 and gives an empty list. A page left over from a longer list therefore shows nothing
// instead of reading past the end.
QList<int> voucherPage(const QList<int>& filtered, int page)
{
    const int from = page * vouchersPerPage;
    if (page < 0 || from >= filtered.size())
        return {};
    return filtered.mid(from, vouchersPerPage);
}

Result<bool> hasCashRow(SqlDb& db, Party party, qint64 sandId)
{
    auto net = netOf(db, tablesOf(party).cashKind, sandId);
    if (!net)
        return net.failure();
    return net.value().rows > 0;
}

// Reads and checks come first, then the cash box, the balance, the invoices and finally the
// voucher. The order of the reads matters: the payment rows must be in memory before they are
// deleted, because they give both the balance part and the amounts the invoices get back.
Result<VoucherCancelled> cancelVoucher(SqlDb& db, const VoucherCancellation& in)
{
    const Tables& t = tablesOf(in.party);
    return db.transaction([&](Tx& tx) -> Result<VoucherCancelled> {
        SqlDb& d = tx.db();
        const Rows found = d.readData(QStringLiteral("SELECT sand_type, mlgh, %1 AS party_id FROM %2 WHERE sand_id = ?")
                                          .arg(t.voucherParty, t.vouchers),
                                      {in.sandId})
                               .value();
        if (found.isEmpty())
            return d.notFoundIn({t.vouchers}, Failure::ofKey(QStringLiteral("voucherGone"),
                                                             QStringLiteral("voucher %1").arg(in.sandId)));
        const Row& voucher = found.first();
        const qint64 partyId = voucher.integer(QStringLiteral("party_id"));
        const double amount = amountOf(voucher, QStringLiteral("mlgh"));
        const bool receipt = voucher.integer(QStringLiteral("sand_type")) == receiptType;
        // Tested before any write, because without the party there is no balance to move back.
        const bool partyThere =
            !d.readData(QStringLiteral("SELECT 1 AS live FROM %1 WHERE %2 = ?").arg(t.parties, t.partyKey), {partyId})
                 .value()
                 .isEmpty();
        if (!partyThere)
            return d.notFoundIn({t.parties}, Failure::ofKey(t.partyGone, QStringLiteral("party %1 of voucher %2")
                                                                             .arg(partyId)
                                                                             .arg(in.sandId)));

        // The payment rows as they are now, not as a list once read them.
        QList<VoucherPayment> payments;
        for (const Row& r : d.readData(QStringLiteral("SELECT * FROM %1 WHERE sandid = ? ORDER BY date DESC, id")
                                           .arg(t.payments),
                                       {in.sandId})
                                .value())
            payments.append(paymentOf(r, t));
        double paid = 0;
        for (const VoucherPayment& p : payments)
            paid += p.amount;

        VoucherCancelled out;
        // What went to the balance and not to invoices: a voucher of 100 with payments of 30 and
        // 50 leaves 20.
        out.balancePart = amount - paid;

        // The journal is asked again here, inside the transaction, so the switch alone moves no
        // money when the voucher has no cash row.
        if (in.cashBack && netOf(d, t.cashKind, in.sandId).value().rows > 0) {
            // The box gets the whole amount back, not just the balance part, since the money that
            // paid invoices is reversed too. The direction is opposite to the voucher's, and the
            // date and time are brought to English digits before they are stored.
            post(d, {t.cancelKind, receipt ? Direction::Out : Direction::In, amount, pos::arabicToEnglishNumbers(in.date),
                     pos::arabicToEnglishNumbers(in.time), QString(), in.sandId},
                 in.places)
                .value();
            out.cashMoved = true;
        }

        // Which way the balance moves back, and whether the voucher paid
        // invoices that now owe again.
        double balanceChange = 0;
        bool reopens = false;
        // For a supplier payment of 100 that paid 80 on invoices, the balance rises by 20 and the
        // invoices take back the 80. A client payment gives back its full amount and reopens
        // nothing, so its payment rows play no part in the change.
        if (in.party == Party::Client) {
            balanceChange = receipt ? -out.balancePart : amount;
            reopens = receipt;
        } else {
            balanceChange = receipt ? -out.balancePart : out.balancePart;
            reopens = !receipt;
        }
        if (in.party == Party::Client)
            clients::creditBalance(d, partyId, balanceChange).value();
        else
            suppliers::addToBalance(d, partyId, balanceChange).value();

        if (reopens) {
            for (const VoucherPayment& p : payments) {
                // The amount is bound twice, once added to `rest` and once taken from `paye`, so
                // the two move by the same sum. Working from the stored values keeps other
                // payments made on the invoice since then. An invoice that is gone matches no row
                // and adds 0 to the count.
                out.invoicesReopened += d.updateData((QStringLiteral("UPDATE %1 SET rest = ")
                                                          + sqlfunctions::atShopPlaces(QStringLiteral("rest + ?"))
                                                          + QStringLiteral(", paye = ")
                                                          + sqlfunctions::atShopPlaces(QStringLiteral("paye - ?"))
                                                          + QStringLiteral(" WHERE %2 = ?"))
                                                         .arg(t.invoices, t.invoiceKey),
                                                     {p.amount, p.amount, p.invoiceId})
                                            .value();
            }
            // Only vouchers that reopen invoices remove their payment rows; with the rows left
            // behind, those invoices would still show payments by a voucher that is gone.
            d.deleteData(QStringLiteral("DELETE FROM %1 WHERE sandid = ?").arg(t.payments), {in.sandId}).value();
        }

        // Deleted exactly once, else everything above goes back.
        const int deleted =
            d.deleteData(QStringLiteral("DELETE FROM %1 WHERE sand_id = ?").arg(t.vouchers), {in.sandId}).value();
        // A failure returned at this point comes after the writes, so it has to undo the cash row,
        // the balance and the invoices as well.
        if (deleted != 1)
            return d.notFoundIn({t.vouchers},
                                Failure::ofKey(QStringLiteral("voucherGone"),
                                               QStringLiteral("voucher %1: %2 rows deleted").arg(in.sandId).arg(deleted)));
        return out;
    });
}

} // namespace cashbox
