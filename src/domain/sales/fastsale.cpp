/*
 * Posts the cart as a cash sale paid in full, working on a copy of the input whose payment fields
 * it sets itself. The amounts are computed and checked before the transaction opens. Inside it,
 * money that reached an edited invoice from elsewhere is taken off the cash due, and then the
 * header, lines and cash box are written in that order.
 */
#include "domain/sales/fastsale.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/clients/clientbalance.h"
#include "domain/posting/postingguard.h"
#include "domain/sales/creditsale.h"
#include "domain/sales/linewriter.h"
#include "domain/sales/postingsteps.h"
#include "domain/sales/salemoney.h"

namespace sales {

Result<SalePosted> postFastSale(SqlDb& db, const SaleInput& input)
{
    SaleInput in = input;
    in.payType = PayType::Cash;
    in.headerDiscount = 0;
    // The total is computed once to set the payment, then all amounts are computed again so that
    // they reflect that payment. The type and the discount must be set before both.
    in.paid = saleAmounts(in).total;
    const SaleAmounts a = saleAmounts(in);
    if (Status ok = checkInput(in, a); !ok)
        return ok.failure();

    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        const std::optional<StoredInvoice> edited = editedInvoice(d, in);
        const qint64 client = in.pickedClientId;
        posting::checkClientExists(d, client).value();
        // What reached an invoice posted again from elsewhere stays paid:
        // the box takes only the rest of the total.
        const double kept =
            edited ? keepPaidFromElsewhere(d, edited->factId, in.date, in.time, in.places).value() : 0.0;
        // A total of 100 with 30 kept asks 70 of the box; a total of 20 with 30 kept gives -10 and
        // is refused below.
        const double cash = money::roundHalfAwayFromZero(in.places, a.total - kept);
        if (cash < 0)
            return Failure::ofText(paidNotLessText);
        SalePosted out = postedOf(in, a, {client});
        out.balanceBefore = balanceBefore(d, {client}, edited);

        // The header's paid amount is the whole total, not the cash taken, because the kept money
        // counts as paid too.
        const HeaderValues header{a.total, a.total, 0.0, int(PayType::Cash), client, in.date, in.time, a.discount,
                                  a.tax, edited ? in.note : QString(), in.userId, 0.0};
        out.factId = writeHeader(d, edited, header, in.places).value();
        writeLines(d, in.lines, lineJob(in, out.factId, client, edited)).value();
        if (in.cashBoxOn)
            receiveCash(d, {out.factId, cash, 0.0, in.note, in.date, in.time, in.places}).value();

        out.balanceAfter = clients::clientBalance(d, client).value().balance;
        return out;
    });
}

} // namespace sales
