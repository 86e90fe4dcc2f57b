#include "domain/sales/pricequote.h"

#include "data/sqldb.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/linewriter.h"
#include "domain/sales/postingsteps.h"

namespace sales {

Result<SalePosted> postQuote(SqlDb& db, const SaleInput& in, const SaleAmounts& a)
{
    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        clients::ClientBalance opening;
        const clients::SettledClient client = settleSaleClient(d, in, clients::EmptyName::NoClient, 0.0, &opening);
        SalePosted out = postedOf(in, a, client);
        out.tax = 0;
        out.balanceBefore = balanceBefore(client, opening, std::nullopt);

        // `time` holds the date and `date` the time: the quotations report
        // selects a period on `time`.
        out.factId = d.insertData(QStringLiteral("INSERT INTO bonc (total, time, date, amil_id) VALUES (?, ?, ?, ?)"),
                                  {a.total, in.date, in.time, client.id})
                         .value();
        writeQuoteLines(d, out.factId, in.lines).value();

        // A quotation moves no money: the client's balance stays.
        out.balanceAfter = client.created ? clients::clientBalance(d, client.id).value().balance : opening.balance;
        return out;
    });
}

} // namespace sales
