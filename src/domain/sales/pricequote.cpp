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
        const clients::SettledClient client = settleSaleClient(d, in, clients::EmptyName::NoClient);
        SalePosted out = postedOf(in, a, client);
        out.tax = 0;
        out.balanceBefore = balanceBefore(d, client, std::nullopt);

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
