/*
 * Posts a sale whose payment covers the total exactly, in one transaction. The checks on the
 * remainder come first, then the edited invoice is looked up and the client settled, then the
 * header is written. The lines come last because they carry the number the header returns.
 */
#include "domain/sales/cardsale.h"

#include "data/sqldb.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/cashsale.h"
#include "domain/sales/creditsale.h"
#include "domain/sales/linewriter.h"
#include "domain/sales/postingsteps.h"

namespace sales {

Result<SalePosted> postCardSale(SqlDb& db, const SaleInput& in, const SaleAmounts& a)
{
    if (a.rest > 0)
        return Failure::ofText(paidLessText);
    if (a.rest < 0)
        return Failure::ofText(paidNotLessText);

    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        const std::optional<StoredInvoice> edited = editedInvoice(d, in);
        clients::ClientBalance opening;
        const clients::SettledClient client = settleSaleClient(d, in, clients::EmptyName::NoClient, 0.0, &opening);
        SalePosted out = postedOf(in, a, client);
        out.balanceBefore = balanceBefore(client, opening, edited);

        // Rest and change are written as 0.0: past the two checks above nothing is owed and
        // nothing is left to hand back.
        const HeaderValues header{a.total, a.headerPaid(in), 0.0, int(in.payType), client.id, in.date, in.time,
                                  a.discount, a.tax, in.note, in.userId, 0.0};
        out.factId = writeHeader(d, edited, header, in.places).value();
        writeLines(d, in.lines, lineJob(in, out.factId, client.id, edited)).value();

        // A new invoice paid whole leaves the client's balance as it was.
        out.balanceAfter = !edited && !client.created ? opening.balance
                                                       : clients::clientBalance(d, client.id).value().balance;
        return out;
    });
}

} // namespace sales
