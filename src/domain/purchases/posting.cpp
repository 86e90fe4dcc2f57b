/*
 * Posts a purchase basket as an invoice or an order and moves the money that goes with it.
 * savePurchase checks the input, then in one transaction loads the edited invoice, settles the
 * supplier, takes the old money back, works out what is owed and lets decide choose the branch
 * that rules the payment rows and the cash box. confirmAndprint takes a shorter path, with the
 * whole total paid in cash. The order of steps matters: the old lines are loaded before
 * writeHeader deletes them, and the header is written before the rows that carry its id.
 */
#include "domain/purchases/posting.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/posting/postingguard.h"
#include "domain/purchases/branches.h"
#include "domain/purchases/purchaselines.h"
#include "domain/purchases/reversal.h"
#include "domain/purchases/supplierchoice.h"
#include "domain/sales/saleamounts.h"
#include "domain/suppliers/checkoutsupplier.h"
#include "domain/suppliers/supplierbalance.h"
#include "domain/suppliers/supplierpostings.h"

#include <optional>

namespace purchases {
namespace {

using codes::PayType;

struct Header {
    double total = 0;
    // All that counts as paid: the money handed over now, what is kept from elsewhere and the
    // supplier's debt set against the invoice. It can therefore be more than what leaves the cash
    // box.
    double paid = 0; // `paye`
    // Below 0 on an overpaid cash purchase, where it holds the surplus.
    double rest = 0;
    int factType = 5;
    qint64 supplierId = 0;
    QString date;
    QString time;
    double discount = 0;
    QVariant note; // `byn`; none leaves it out of a new header
};

Result<qint64> writeHeader(SqlDb& db, const std::optional<StoredPurchase>& edited, const Header& h, int places)
{
    for (double value : {h.total, h.paid, h.rest, h.discount}) {
        if (Status ok = posting::checkAmount(places, value, QStringLiteral("purchase header")); !ok)
            return ok.failure();
    }
    if (!edited)
        return db.insertData(QStringLiteral("INSERT INTO factb (total, paye, rest, fact_type, moard_id, date, time, "
                                            "rimis, tax, byn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                             {h.total, h.paid, h.rest, h.factType, h.supplierId, h.date, h.time, h.discount, h.note});
    // An update overwrites the earlier note, so a missing one is written as an empty text; a new
    // header stores null instead.
    const QVariant note = h.note.isNull() ? QVariant(QStringLiteral("")) : h.note;
    // The condition on `state` makes the update prove that the invoice is still live. When no row
    // changes, the posting stops before the old lines are deleted.
    auto changed = db.updateData(QStringLiteral("UPDATE factb SET total = ?, paye = ?, rest = ?, fact_type = ?, "
                                                "moard_id = ?, date = ?, time = ?, rimis = ?, tax = 0, byn = ? "
                                                "WHERE factb_id = ? AND state = 0"),
                                 {h.total, h.paid, h.rest, h.factType, h.supplierId, h.date, h.time, h.discount, note,
                                  edited->id});
    if (!changed)
        return changed.failure();
    if (changed.value() != 1)
        return Failure::ofKey(QStringLiteral("invoiceNotLive"), QStringLiteral("purchase invoice %1").arg(edited->id));
    // The new lines come later from writeLines, which is also given the old ones, so the caller
    // must have loaded those before this delete.
    auto removed = db.deleteData(QStringLiteral("DELETE FROM buyprod WHERE factb_id = ?"), {edited->id});
    if (!removed)
        return removed.failure();
    return edited->id;
}

// A term invoice can get two of these rows in one posting, one for debt set against it and one for
// money paid; `byn` tells them apart.
Status insertPayment(SqlDb& db, qint64 id, double amount, const PurchaseInput& in, const QString& byn)
{
    auto done = db.insertData(QStringLiteral("INSERT INTO tasdidfactb (factb_id, date, time, amount, sandid, byn) "
                                             "VALUES (?, ?, ?, ?, 0, ?)"),
                              {id, in.date, in.time, amount, byn});
    if (!done)
        return done.failure();
    return {};
}

Status payOut(SqlDb& db, qint64 id, double amount, const QString& reason, const PurchaseInput& in)
{
    // Written as a negated test so that a NaN amount is turned away along with 0 and negative
    // ones.
    if (!in.cashBoxOn || !(amount > 0))
        return {};
    auto done = cashbox::post(db, {cashbox::Kind::Factb, cashbox::Direction::Out, amount, in.date, in.time, reason, id},
                               in.places);
    if (!done)
        return done.failure();
    return {};
}

// What the supplier's debt to the shop (`rasrec` below 0) takes of `rest`;
// the balance rises by as much.
double setDebtAgainst(SqlDb& db, qint64 supplierId, double rest, int places)
{
    // A missing row or an unreadable balance counts as 0, and then nothing is set against the
    // invoice.
    const Rows rows = db.readData(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {supplierId}).value();
    const double rasrec = rows.isEmpty() ? 0.0 : money::safeDouble(rows.first().value(QStringLiteral("rasrec")), 0);
    if (!(rasrec < 0))
        return 0;
    // The smaller of the debt and the rest is used. With `rasrec` -30 and a rest of 50 it is 30
    // and the balance rises to 0; with `rasrec` -80 it is 50 and the balance rises to -30.
    const double used = money::roundOnDecimalText(places, -rasrec >= rest ? rest : -rasrec);
    suppliers::addToBalance(db, supplierId, used).value();
    return used;
}

std::optional<StoredPurchase> editedOf(SqlDb& db, const PurchaseInput& in)
{
    // An id of 0 means a new purchase, and the empty result is what takeBack and writeHeader test
    // to tell the two cases apart.
    if (in.editedId == 0)
        return std::nullopt;
    return loadLivePurchase(db, in.editedId).value();
}

// The money of the edited invoice taken back; gives what stays on it from
// elsewhere.
double takeBack(SqlDb& db, const std::optional<StoredPurchase>& edited, const PurchaseInput& in)
{
    if (!edited)
        return 0;
    const double kept = keepPaidFromElsewhere(db, *edited, in.date, in.time, in.places).value();
    checkfacts(db, *edited, in.places).value();
    return kept;
}

double balanceOf(SqlDb& db, qint64 supplierId, qint64 editedId)
{
    return supplierId == 0 ? 0.0 : getdin(db, supplierId, editedId).value();
}

// The supplier's balance before the posting, its row's read proving the
// supplier still there ("supplierNotFound" when it is gone).
double provedBalance(SqlDb& db, qint64 supplierId, qint64 editedId)
{
    if (supplierId == 0)
        return 0.0;
    const SupplierBalance read = supplierBalance(db, supplierId, editedId).value();
    // Thrown because a plain double leaves no room for a failure. The function belongs inside a
    // transaction callback, where the throw ends the posting before its later steps.
    if (!read.found)
        throw FailureError(db.notFoundIn({QStringLiteral("resc")},
                                         Failure::ofKey(QStringLiteral("supplierNotFound"),
                                                        QStringLiteral("supplier %1 no longer exists").arg(supplierId))));
    return read.balance;
}

Result<PurchasePosted> postOrder(SqlDb& db, const PurchaseInput& in, double total)
{
    return db.transaction([&](Tx& tx) -> Result<PurchasePosted> {
        SqlDb& d = tx.db();
        // No balance is read for an order, so unlike in savePurchase the caller does not promise
        // to prove the picked supplier itself.
        const suppliers::SettledSupplier supplier =
            suppliers::settleSupplier(d, {in.pickedSupplierId, in.supplierName, in.mayAddSupplier}).value();
        PurchasePosted out;
        out.order = true;
        out.total = total;
        out.supplierId = supplier.id;
        out.supplierCreated = supplier.created;
        out.supplierRefused = supplier.refused;
        out.savedNumber = d.insertData(QStringLiteral("INSERT INTO bonc2 (total, amil_id, time) VALUES (?, ?, ?)"),
                                       {total, supplier.id, in.orderDate})
                              .value();
        writeOrderLines(d, out.savedNumber, in.lines).value();
        return out;
    });
}

} // namespace

// Each line is cut before it is added, so the total equals the sum of the cut line amounts. At two
// decimals, two lines of 1.999 give 1.99 + 1.99 = 3.98, where rounding the plain sum would give
// 4.00. The last rounding clears the binary residue of the additions.
double basketTotal(int places, const QList<BasketLine>& lines)
{
    double sum = 0;
    for (const BasketLine& l : lines)
        sum += money::cutTowardZero(places, l.cost() * l.quantity());
    return money::roundOnDecimalText(places, sum);
}

Status checkInput(const PurchaseInput& in)
{
    if (Status ok = checkLines(in.places, in.lines); !ok)
        return ok;
    const double total = basketTotal(in.places, in.lines);
    for (const auto& [value, what] : {std::pair{in.paid, "paid"}, std::pair{in.discount, "discount"},
                                      std::pair{total, "total"}}) {
        if (Status ok = posting::checkAmount(in.places, value, QLatin1String(what)); !ok)
            return ok;
    }
    // The difference is rounded before the test, so a discount equal to the total is not refused
    // over a binary residue. At two decimals and a total of 10, a discount of 10 passes and 10.01
    // does not.
    if (in.paid < 0 || in.discount < 0 || money::roundOnDecimalText(in.places, in.discount - total) > 0)
        return Failure::ofKey(QStringLiteral("saleAmountInvalid"),
                              QStringLiteral("paid %1, discount %2, total %3").arg(in.paid).arg(in.discount).arg(total));
    return {};
}

Result<PurchasePosted> savePurchase(SqlDb& db, const PurchaseInput& typed)
{
    // The amount paid is written at the shop's decimals whoever calls.
    PurchaseInput in = typed;
    in.paid = money::typedAmount(in.places, typed.paid);
    if (Status ok = checkInput(in); !ok)
        return ok.failure();
    const int places = in.places;
    const double total = basketTotal(places, in.lines);
    if (in.payType == PayType::Order)
        return postOrder(db, in, total);

    return db.transaction([&](Tx& tx) -> Result<PurchasePosted> {
        SqlDb& d = tx.db();
        const std::optional<StoredPurchase> edited = editedOf(d, in);
        // `pickedProvedByCaller` rests on provedBalance below, which fails when the supplier's row
        // is gone. Dropping that call would leave a picked id unproved.
        const suppliers::SettledSupplier supplier =
            suppliers::settleSupplier(d, {.pickedId = in.pickedSupplierId,
                                          .typedName = in.supplierName,
                                          .mayAdd = in.mayAddSupplier,
                                          .pickedProvedByCaller = true})
                .value();

        PurchasePosted out;
        out.total = total;
        out.paid = in.paid;
        out.discount = in.discount;
        out.supplierId = supplier.id;
        out.supplierCreated = supplier.created;
        out.supplierRefused = supplier.refused;
        // Read before takeBack changes any money. A supplier made a moment ago has no history, so
        // 0 is used without a read.
        out.balanceBefore = supplier.created ? 0.0 : provedBalance(d, supplier.id, in.editedId);

        const double kept = takeBack(d, edited, in);
        // Kept money counts like money paid now: a total of 100, a discount of 10, 20 paid and 15
        // kept leave 55 owed.
        double rest = sales::restOwed(places, total, in.discount, in.paid + kept);
        const Decision decision = decide(in.payType, places, rest, supplier.id != 0, in.surplusToBalance);
        // By now a supplier may have been made and the old money taken back. Returning the failure
        // from inside the callback is what undoes both.
        if (decision.branch == Branch::Refused) {
            if (decision.refusal == Refusal::SupplierRequired && supplier.refused)
                return Failure::ofKey(QStringLiteral("Notacess"), QStringLiteral("may not add suppliers"));
            return refusalFailure(decision.refusal);
        }

        double paye = in.paid + kept;
        double debtUsed = 0;
        // The debt moves from the rest to the paid side, so their sum stays the same. With a total
        // of 100, a discount of 10, 20 paid and a supplier debt of 30, the rest falls from 70 to
        // 40 and `paye` rises from 20 to 50.
        if (decision.branch == Branch::Term && supplier.id != 0) {
            debtUsed = setDebtAgainst(d, supplier.id, rest, places);
            paye += debtUsed;
            rest -= debtUsed;
        }
        // These branches store the invoice as settled, so its rest is written as exactly 0.
        if (decision.branch == Branch::CashExact || decision.branch == Branch::Card ||
            decision.branch == Branch::Cheque)
            rest = 0;
        out.rest = money::roundOnDecimalText(places, rest);

        const Header header{total, money::roundOnDecimalText(places, paye), out.rest, int(in.payType), supplier.id,
                            in.date, in.time, in.discount, in.note};
        const qint64 id = writeHeader(d, edited, header, places).value();
        out.savedNumber = id;

        switch (decision.branch) {
        case Branch::Term:
            // Only the part really used gets a row; the cash box is left out because no money
            // changes hands.
            if (debtUsed > 0)
                insertPayment(d, id, debtUsed, in, codes::debtSetAgainst).value();
            if (in.paid > 0) {
                insertPayment(d, id, in.paid, in, codes::paidAtPosting).value();
                payOut(d, id, in.paid, codes::termPaymentReason + QString::number(id), in).value();
            }
            break;
        case Branch::CashOverpaid:
            // The rest is negative here, so its sign is turned to give the surplus. A total of 100
            // with 120 paid has a rest of -20: 20 is spread and the cash box pays out the full
            // 120.
            suppliers::spreadPurchaseSurplus(d, supplier.id, id, -out.rest, in.date, in.time, places).value();
            payOut(d, id, in.paid, in.note, in).value();
            break;
        case Branch::CashExact:
            payOut(d, id, in.paid, in.note, in).value();
            break;
        // Card and cheque purchases end here: they write no payment row and take nothing from the
        // cash box.
        default:
            break;
        }

        writeLines(d, id, in.lines, edited ? edited->lines : QList<StoredPurchaseLine>()).value();
        // A new invoice paid whole leaves the supplier's balance as it was.
        const bool balanceKept = !edited && !supplier.created
            && (decision.branch == Branch::CashExact || decision.branch == Branch::Card
                || decision.branch == Branch::Cheque);
        // Otherwise read again after all the writes, with no invoice id passed, so it reflects
        // this posting.
        out.balanceAfter = balanceKept ? out.balanceBefore : balanceOf(d, supplier.id, 0);
        return out;
    });
}

Result<PurchasePosted> confirmAndprint(SqlDb& db, const PurchaseInput& in)
{
    PurchaseInput input = in;
    // Cleared in the copy used for the check, so amounts left in the screen's fields cannot refuse
    // a posting that ignores them.
    input.paid = 0;
    input.discount = 0;
    if (Status ok = checkInput(input); !ok)
        return ok.failure();
    const int places = in.places;
    const double total = basketTotal(places, in.lines);

    return db.transaction([&](Tx& tx) -> Result<PurchasePosted> {
        SqlDb& d = tx.db();
        const std::optional<StoredPurchase> edited = editedOf(d, in);
        const double kept = takeBack(d, edited, in);
        const double balanceBefore = provedBalance(d, in.pickedSupplierId, 0);
        // The cash box pays only what the kept money does not cover: a total of 80 with 30 kept
        // pays out 50, while the header stores 80 as paid. Kept money above the total is refused,
        // as this path has no surplus to spread.
        const double paid = money::roundOnDecimalText(places, total - kept);
        if (paid < 0)
            return refusalFailure(Refusal::Overpaid);

        PurchasePosted out;
        out.total = total;
        out.paid = paid;
        out.supplierId = in.pickedSupplierId;
        out.balanceBefore = balanceBefore;
        // The note stays out of the header, yet payOut below still uses it as the reason in the
        // cash journal.
        const Header header{total, total, 0.0, int(PayType::Cash), in.pickedSupplierId, in.date, in.time, 0.0, {}};
        const qint64 id = writeHeader(d, edited, header, places).value();
        out.savedNumber = id;
        payOut(d, id, paid, in.note, in).value();
        writeLines(d, id, in.lines, edited ? edited->lines : QList<StoredPurchaseLine>()).value();
        out.balanceAfter = out.balanceBefore;
        return out;
    });
}

} // namespace purchases
