/*
 * Gathers a quote's header, lines, client and shop settings into one record through separate
 * reads; a read that fails throws, and catchFailure turns that into the returned failure.
 */
#include "domain/sales/quotedocumentdata.h"

#include "data/sqldb.h"

namespace sales {

Result<SaleRecord> loadQuoteDocument(SqlDb& db, qint64 quoteId)
{
    return catchFailure([&] {
        const Rows header = db.readData(QStringLiteral("SELECT * FROM bonc WHERE bon_id = ?"), {quoteId}).value();
        if (header.isEmpty())
            throw FailureError(Failure::ofKey(QStringLiteral("invoiceNotFound"), QStringLiteral("quote %1").arg(quoteId)));
        SaleRecord record;
        record.header = header.first();
        record.lines =
            db.readData(QStringLiteral("SELECT * FROM bonlist WHERE bon_id = ? ORDER BY rowid"), {quoteId}).value();
        const qint64 clientId = record.header.integer(QStringLiteral("amil_id"));
        // A quote without a client, or whose client row has since gone, still loads: `client` then
        // just stays as it was default-made.
        if (clientId != 0) {
            const Rows client =
                db.readData(QStringLiteral("SELECT * FROM amil WHERE amil_num = ?"), {clientId}).value();
            if (!client.isEmpty())
                record.client = client.first();
        }
        record.shop = settings::load(db).value();
        return record;
    });
}

} // namespace sales
