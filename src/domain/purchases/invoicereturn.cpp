#include "domain/purchases/invoicereturn.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/suppliercodes.h"
#include "domain/purchases/records.h"
#include "domain/returns/returnrecords.h"
#include "domain/suppliers/supplierbalance.h"
#include "domain/suppliers/supplierpostings.h"

#include <algorithm>

namespace purchases {
namespace {

// The voucher of a refund onto the supplier's account: a payment of method
// code 3, tied to the invoice by `fid`.
constexpr int refundVoucherMethod = 3;

// The invoice is not found live: returned or cancelled meanwhile, or on a
// page of `factb` that no longer reads.
Failure notLive(SqlDb& db, qint64 factbId)
{
    return db.notFoundIn({QStringLiteral("factb")},
                         Failure::ofKey(QStringLiteral("Returnedfact"), QStringLiteral("purchase %1 is not live").arg(factbId)));
}

// Marks the invoice returned, only from live: exactly one row changes.
void markReturned(SqlDb& db, qint64 factbId)
{
    const int changed = db.updateData(QStringLiteral("UPDATE factb SET state = ? WHERE factb_id = ? AND state = ?"),
                                      {suppliers::codes::returned, factbId, suppliers::codes::live})
                            .value();
    if (changed != 1)
        throw FailureError(notLive(db, factbId));
}

// Moves the invoice's lines to the return, their goods out of stock. The
// lines carry the invoice's number, as every reader expects of a whole
// invoice's return.
void moveLines(SqlDb& db, qint64 factbId)
{
    takeBackLines(db, factbId, [&](const BoughtLine& l) {
        insertReturnLine(db, ReturnKind::WholeInvoice, factbId,
                         {l.productId, l.productName, l.unitCost, l.costTotal, money::cutTowardZero(3, l.quantity)})
            .value();
    });
}

} // namespace

Result<bool> refundToBoxByDefault(SqlDb& db, qint64 factbId, bool cashBoxOn)
{
    if (!cashBoxOn)
        return false;
    auto net = cashbox::netOf(db, cashbox::Kind::Factb, factbId);
    if (!net)
        return net.failure();
    return net.value().rows > 0;
}

RefundTarget refundTargetOf(int places, bool toCashBox, bool cashBoxOn, qint64 supplierId, double amount)
{
    if (!(money::roundOnDecimalText(places, amount) > 0))
        return RefundTarget::None;
    if (toCashBox && cashBoxOn)
        return RefundTarget::CashBox;
    return supplierId != 0 ? RefundTarget::SupplierAccount : RefundTarget::None;
}

Result<PurchaseReturnPosted> returnPurchaseInvoice(SqlDb& db, const PurchaseReturnInput& in)
{
    const QString date = pos::arabicToEnglishNumbers(in.date);
    return db.transaction([&](Tx& tx) -> Result<PurchaseReturnPosted> {
        SqlDb& d = tx.db();
        const QString time = moment::timeNow();
        markReturned(d, in.factbId);
        // What decides the refund is read now, under the write lock.
        const PurchaseSummary s = [&] {
            const Row r = d.readData(QStringLiteral("SELECT paye, rest, moard_id, fact_type FROM factb WHERE factb_id = ?"),
                                     {in.factbId})
                              .value()
                              .value(0);
            PurchaseSummary out;
            out.paye = money::safeDouble(r.value(QStringLiteral("paye")), 0);
            out.rest = money::safeDouble(r.value(QStringLiteral("rest")), 0);
            out.amilid = r.integer(QStringLiteral("moard_id"));
            out.type = int(r.integer(QStringLiteral("fact_type")));
            return out;
        }();
        QString name;
        if (s.amilid != 0) {
            name = d.readData(QStringLiteral("SELECT resc_name FROM resc WHERE resc_num = ?"), {s.amilid})
                       .value()
                       .value(0)
                       .text(QStringLiteral("resc_name"));
        }
        // The invoice's payment rows, read before the surplus links below go.
        const Row paid =
            d.readData(QStringLiteral("SELECT (SELECT TOTAL(amount) FROM tasdidfactb WHERE factb_id = ?1 AND byn = ?2) AS screen, "
                                      "(SELECT TOTAL(amount) FROM tasdidfactb WHERE factb_id = ?1 AND byn IS NOT ?2) AS others, "
                                      "(SELECT TOTAL(amount) FROM tasdidfactb WHERE factb_id = ?1 AND sandid <> 0) "
                                      "+ (SELECT TOTAL(amount) FROM tasdidfactbfromfact WHERE factb_id = ?1) AS account"),
                       {in.factbId, codes::paidAtPosting})
                .value()
                .value(0);
        PurchaseReturnPosted out;
        out.amount = returns::refundOf(s.paye, s.rest);
        out.target = refundTargetOf(in.places, in.toCashBox, in.cashBoxOn, s.amilid, out.amount);
        out.fbrId = insertReturnHeader(d, {in.factbId, out.amount, s.amilid, name, date, time, out.target}).value();
        moveLines(d, in.factbId);

        // Into the box comes back only what the purchase took out of it; the
        // rest of what was paid (the supplier's debt set against the
        // invoice, payments made otherwise) goes onto the supplier's account.
        if (out.target == RefundTarget::CashBox) {
            const double covered = coveredByDebt(d, in.factbId, in.places).value();
            const double taken = takenFromBox(d, in.factbId).value();
            out.toCashBox = money::roundOnDecimalText(
                in.places, std::clamp(std::min(out.amount - covered, taken), 0.0, out.amount));
            if (s.amilid != 0)
                out.toAccount = money::roundOnDecimalText(in.places, out.amount - out.toCashBox);
        } else if (out.target == RefundTarget::SupplierAccount) {
            out.toAccount = out.amount;
        }
        if (out.toCashBox > 0) {
            cashbox::moveBox(d, out.toCashBox,
                             {out.toCashBox, date, time, cashbox::typeIn, in.note,
                              cashbox::typeName(cashbox::Kind::Refactb), in.factbId},
                             in.places)
                .value();
        }
        if (out.toAccount > 0) {
            suppliers::addToBalance(d, s.amilid, -out.toAccount).value();
            suppliers::insertVoucher(d, {suppliers::codes::payment,
                                         refundVoucherMethod, out.toAccount, s.amilid, date,
                                         time, suppliers::codes::refundStatement, in.factbId})
                .value();
        }
        // What the return leaves with the supplier beyond what the rows that
        // stay on its statement show: the supplier's position moves by the
        // refund onto its account (and what was still owed), while its
        // statement loses the invoice's own rows (of a cash purchase what
        // its account paid less its surplus, of a term purchase what it
        // asked less what the purchase screen paid) and gains what the
        // refund voucher moves beyond the payment rows that stay. Of a cash
        // purchase paid beyond its total out of the box that is the surplus
        // that stays where it went; of one paid by another invoice's surplus
        // (a link that goes), below 0, that surplus, which the other
        // invoice's row already shows.
        double left = 0;
        if (s.amilid != 0 && (s.type == int(codes::PayType::Cash) || s.type == int(codes::PayType::Term))) {
            const double screen = paid.real(QStringLiteral("screen"));
            const double others = paid.real(QStringLiteral("others"));
            const double account = paid.real(QStringLiteral("account"));
            const bool cash = s.type == int(codes::PayType::Cash);
            const double ownRows = cash ? account - std::max(0.0, -s.rest) : s.paye + s.rest - screen;
            const double owedBefore = cash ? 0.0 : std::max(0.0, s.rest);
            left = money::roundOnDecimalText(in.places, out.toAccount + owedBefore - ownRows
                                                                     - std::max(0.0, out.toAccount - others));
        }
        keepLeftOnAccount(d, in.factbId, left).value();
        // The surplus of other invoices that paid this one came back with
        // its paid amount: their links go, so that posting such an invoice
        // again takes that part from the balance, where it now is.
        d.deleteData(QStringLiteral("DELETE FROM tasdidfactbfromfact WHERE factb_id = ?"), {in.factbId}).value();
        return out;
    });
}

} // namespace purchases
