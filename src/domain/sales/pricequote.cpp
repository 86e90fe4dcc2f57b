#include "domain/sales/pricequote.h"

#include "data/sqldb.h"
#include "domain/clients/checkoutclient.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/linewriter.h"

namespace sales {

Result<SalePosted> postQuote(SqlDb& db, const SaleInput& in, const SaleAmounts& a)
{
    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        const clients::SettledClient client =
            clients::settleClient(d, {in.pickedClientId, in.clientName, clients::EmptyName::NoClient, 0.0,
                                      in.mayAddClient})
                .value();

        SalePosted out;
        out.clientId = client.id;
        out.clientCreated = client.created;
        out.clientRefused = client.refused;
        out.total = a.total;
        out.paid = in.paid;
        out.rest = a.rest;
        out.headerDiscount = in.headerDiscount;
        if (client.id != 0 && !client.created)
            out.balanceBefore = clients::clientBalance(d, client.id).value().balance;

        // `time` holds the date and `date` the time: the quotations report
        // selects a period on `time`.
        out.factId = d.insertData(QStringLiteral("INSERT INTO bonc (total, time, date, amil_id) VALUES (?, ?, ?, ?)"),
                                  {a.total, in.date, in.time, client.id})
                         .value();
        writeQuoteLines(d, out.factId, in.lines).value();

        out.balanceAfter = clients::clientBalance(d, client.id).value().balance;
        return out;
    });
}

} // namespace sales
