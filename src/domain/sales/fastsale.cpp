#include "domain/sales/fastsale.h"

#include "data/sqldb.h"
#include "domain/clients/clientbalance.h"
#include "domain/sales/invoiceheader.h"
#include "domain/sales/linewriter.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/salemoney.h"

#include <optional>

namespace sales {

Result<SalePosted> postFastSale(SqlDb& db, const SaleInput& input)
{
    SaleInput in = input;
    in.payType = PayType::Cash;
    in.headerDiscount = 0;
    in.paid = saleAmounts(in).total;
    const SaleAmounts a = saleAmounts(in);
    if (Status ok = checkInput(in, a); !ok)
        return ok.failure();

    return db.transaction([&](Tx& tx) -> Result<SalePosted> {
        SqlDb& d = tx.db();
        std::optional<StoredInvoice> edited;
        if (in.editedFactId != 0)
            edited = loadLiveInvoice(d, in.editedFactId).value();
        const qint64 client = in.pickedClientId;

        SalePosted out;
        out.clientId = client;
        out.total = a.total;
        out.tax = a.tax;
        out.paid = a.total;
        if (client != 0)
            out.balanceBefore = clients::clientBalance(d, client).value().balance + (edited ? edited->rest : 0.0);

        const HeaderValues header{a.total, a.total, 0.0, int(PayType::Cash), client, in.date, in.time, a.discount,
                                  a.tax, edited ? in.note : QString(), in.userId, 0.0};
        out.factId = writeHeader(d, edited, header, in.places).value();
        writeLines(d, in.lines, {out.factId, client, in.date, in.time, edited ? edited->lines : QList<StoredLine>()})
            .value();
        if (in.cashBoxOn)
            receiveCash(d, {out.factId, a.total, 0.0, in.note, in.date, in.time}).value();

        out.balanceAfter = clients::clientBalance(d, client).value().balance;
        return out;
    });
}

} // namespace sales
