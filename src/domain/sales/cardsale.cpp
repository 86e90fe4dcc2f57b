#include "domain/sales/cardsale.h"

#include "data/sqldb.h"
#include "domain/clients/checkoutclient.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/cashsale.h"
#include "domain/sales/creditsale.h"
#include "domain/sales/invoiceheader.h"
#include "domain/sales/linewriter.h"

#include <optional>

namespace sales {

Result<SalePosted> postCardSale(SqlDb& db, const SaleInput& in, const SaleAmounts& a)
{
    if (a.rest > 0)
        return Failure::ofText(paidLessText);
    if (a.rest < 0)
        return Failure::ofText(paidNotLessText);

    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        std::optional<StoredInvoice> edited;
        if (in.editedFactId != 0)
            edited = loadLiveInvoice(d, in.editedFactId).value();

        const clients::SettledClient client =
            clients::settleClient(d, {in.pickedClientId, in.clientName, clients::EmptyName::NoClient, 0.0,
                                      in.mayAddClient})
                .value();

        SalePosted out;
        out.clientId = client.id;
        out.clientCreated = client.created;
        out.clientRefused = client.refused;
        out.total = a.total;
        out.tax = a.tax;
        out.paid = in.paid;
        out.headerDiscount = in.headerDiscount;
        if (client.id != 0 && !client.created)
            out.balanceBefore = clients::clientBalance(d, client.id).value().balance + (edited ? edited->rest : 0.0);

        const HeaderValues header{a.total, in.paid, 0.0, int(in.payType), client.id, in.date, in.time,
                                  a.discount, a.tax, in.note, in.userId, 0.0};
        out.factId = writeHeader(d, edited, header, in.places).value();
        writeLines(d, in.lines, {out.factId, client.id, in.date, in.time, edited ? edited->lines : QList<StoredLine>()})
            .value();

        out.balanceAfter = clients::clientBalance(d, client.id).value().balance;
        return out;
    });
}

} // namespace sales
