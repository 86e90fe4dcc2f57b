#include "domain/purchases/cancellation.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/suppliercodes.h"
#include "domain/purchases/records.h"
#include "domain/purchases/returnrecords.h"
#include "domain/suppliers/supplierbalance.h"

#include <algorithm>

namespace purchases {
namespace {

CancelCode codeOf(int factType, double rest)
{
    if (factType != suppliers::codes::creditInvoice || rest < 0)
        return CancelCode::Other;
    return rest == 0 ? CancelCode::PaidTerm : CancelCode::OpenTerm;
}

bool isTerm(CancelCode code)
{
    return code == CancelCode::PaidTerm || code == CancelCode::OpenTerm;
}

// What was paid of the invoice on the purchase screen when it was posted
// on term (its "bs" rows).
double paidOnThePurchaseScreen(SqlDb& db, qint64 factbId)
{
    return db.readData(QStringLiteral("SELECT TOTAL(amount) AS paid FROM tasdidfactb "
                                      "WHERE factb_id = ? AND sandid = 0 AND byn = ?"),
                       {factbId, codes::paidAtPosting})
        .value()
        .value(0)
        .real(QStringLiteral("paid"));
}

// What reached the invoice from the supplier's account and stays on it: its
// voucher payments and the surplus of other invoices.
double paidFromTheAccount(SqlDb& db, qint64 factbId)
{
    return db.readData(QStringLiteral("SELECT (SELECT TOTAL(amount) FROM tasdidfactb WHERE factb_id = ? AND sandid <> 0) "
                                      "+ (SELECT TOTAL(amount) FROM tasdidfactbfromfact WHERE factb_id = ?) AS paid"),
                       {factbId, factbId})
        .value()
        .value(0)
        .real(QStringLiteral("paid"));
}

// Copies the invoice's lines into `canceldbey`, their goods out of stock.
void moveLines(SqlDb& db, qint64 factbId)
{
    takeBackLines(db, factbId, [&](const BoughtLine& l) {
        db.insertData(QStringLiteral("INSERT INTO canceldbey (factb_id, product_id, product_name, product_cost, "
                                     "cost_total, product_quantity) VALUES (?, ?, ?, ?, ?, ?)"),
                      {factbId, l.productId, l.productName, l.unitCost, l.costTotal, money::cutTowardZero(3, l.quantity)})
            .value();
    });
}

} // namespace

Result<CancelClass> fahasbey(SqlDb& db, qint64 factbId)
{
    auto rows = db.readData(QStringLiteral("SELECT fact_type, total, paye, rest FROM factb WHERE factb_id = ? AND state = ?"),
                            {factbId, suppliers::codes::live});
    if (!rows)
        return rows.failure();
    CancelClass c;
    if (rows.value().isEmpty())
        return c;
    const Row& r = rows.value().first();
    c.factbId = factbId;
    c.code = codeOf(int(r.integer(QStringLiteral("fact_type"))), money::safeDouble(r.value(QStringLiteral("rest")), 0));
    c.total = money::safeDouble(r.value(QStringLiteral("total")), 0);
    c.paye = money::safeDouble(r.value(QStringLiteral("paye")), 0);
    c.rest = money::safeDouble(r.value(QStringLiteral("rest")), 0);
    return c;
}

QString cancelCause(qint64 factbId)
{
    return QStringLiteral("إلغاء فاتورة شراء %1").arg(factbId);
}

Result<CancelPosted> cancelPurchaseInvoice(SqlDb& db, const CancelInput& in)
{
    return db.transaction([&](Tx& tx) -> Result<CancelPosted> {
        SqlDb& d = tx.db();
        const QDateTime at = moment::now();
        const QString date = moment::dateText(at);
        const QString time = moment::timeText(at);
        const CancelClass c = fahasbey(d, in.factbId).value();
        if (c.code == CancelCode::NotLive)
            return d.notFoundIn({QStringLiteral("factb")}, Failure::ofKey(QStringLiteral("Returnedfact"),
                                                                          QStringLiteral("purchase %1 is not live").arg(in.factbId)));
        const int changed = d.updateData(QStringLiteral("UPDATE factb SET state = ? WHERE factb_id = ? AND state = ?"),
                                         {suppliers::codes::cancelled, in.factbId, suppliers::codes::live})
                                .value();
        if (changed != 1)
            return d.notFoundIn({QStringLiteral("factb")}, Failure::ofKey(QStringLiteral("Returnedfact"),
                                                                          QStringLiteral("purchase %1 changed").arg(in.factbId)));

        CancelPosted out;
        out.code = c.code;
        const double paid = isTerm(c.code) ? std::max(0.0, c.paye) : c.total;
        if (in.cashBoxOn) {
            out.toCashBox = std::min(paid, takenFromBox(d, in.factbId).value());
            if (money::roundOnDecimalText(in.places, out.toCashBox) > 0) {
                cashbox::moveBox(d, out.toCashBox,
                                 {out.toCashBox, date, time, cashbox::typeIn, cancelCause(in.factbId),
                                  cashbox::typeName(cashbox::Kind::CancelFactb), in.factbId},
                                 in.places)
                    .value();
            } else {
                out.toCashBox = 0;
            }
        }
        const qint64 supplierId =
            d.readData(QStringLiteral("SELECT moard_id FROM factb WHERE factb_id = ?"), {in.factbId})
                .value()
                .value(0)
                .integer(QStringLiteral("moard_id"));
        double left = 0;
        if (supplierId != 0) {
            // What the supplier's debt covered of a term invoice, and what
            // reached the invoice from the supplier's account (vouchers,
            // other invoices' surplus), the supplier owes again. Of a term
            // invoice that is its `paye` beyond what was paid on the
            // purchase screen and the debt covered; of any other, the
            // payments that stayed on it when it was posted again, less the
            // surplus it spread with them, which stays where it went.
            const bool term = isTerm(c.code);
            const double covered = term ? coveredByDebt(d, in.factbId, in.places).value() : 0.0;
            const double received = term ? std::max(0.0, c.paye) - covered - paidOnThePurchaseScreen(d, in.factbId)
                                         : paidFromTheAccount(d, in.factbId) - std::max(0.0, -c.rest);
            const double fromAccount = std::max(0.0, money::roundOnDecimalText(in.places, received));
            // The surplus beyond what the account paid was paid on the
            // purchase screen: it stays where it went, with the supplier.
            if (!term)
                left = std::max(0.0, money::roundOnDecimalText(in.places, -received));
            out.toBalance = money::roundOnDecimalText(in.places, covered + fromAccount);
            if (out.toBalance > 0)
                suppliers::addToBalance(d, supplierId, -out.toBalance).value();
            // That money is the supplier's debt now, no longer a payment on
            // this invoice: the vouchers' rows on it and the links of other
            // invoices' surplus go, so that cancelling such a voucher, or
            // posting such an invoice again, takes it from the balance.
            if (fromAccount > 0) {
                d.deleteData(QStringLiteral("DELETE FROM tasdidfactb WHERE factb_id = ? AND sandid <> 0"), {in.factbId})
                    .value();
                d.deleteData(QStringLiteral("DELETE FROM tasdidfactbfromfact WHERE factb_id = ?"), {in.factbId}).value();
            }
        }
        keepLeftOnAccount(d, in.factbId, left).value();
        moveLines(d, in.factbId);
        return out;
    });
}

} // namespace purchases
