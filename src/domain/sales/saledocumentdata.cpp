/*
 * Gathers what an invoice's print needs in four reads: header, lines, client and shop settings.
 * The header comes first because it proves that the invoice exists and names the client. A read
 * that fails ends the load with its failure, so no half-filled record is returned.
 */
#include "domain/sales/saledocumentdata.h"

#include "data/sqldb.h"

namespace sales {

Result<Rows> getsto(SqlDb& db)
{
    return db.readData(QStringLiteral("SELECT * FROM iadadat"));
}

Result<SaleRecord> loadSaleDocument(SqlDb& db, qint64 factId)
{
    auto header = db.readData(QStringLiteral("SELECT * FROM fact WHERE fact_id = ?"), {factId});
    if (!header)
        return header.failure();
    if (header.value().isEmpty())
        return db.notFoundIn({QStringLiteral("fact")},
                             Failure::ofKey(QStringLiteral("invoiceNotFound"), QStringLiteral("invoice %1").arg(factId)));
    SaleRecord record;
    record.header = header.value().first();

    // The left join keeps a line whose product row is gone, with a null price_unit; an inner join
    // would drop it from the print.
    auto lines = db.readData(QStringLiteral("SELECT s.*, p.price_unit FROM saledprod s "
                                            "LEFT JOIN products2 p ON p.product_id = s.product_id "
                                            "WHERE s.fact_id = ? ORDER BY s.rowid"),
                             {factId});
    if (!lines)
        return lines.failure();
    record.lines = lines.value();

    const qint64 clientId = record.header.integer(QStringLiteral("amil_id"));
    if (clientId != 0) {
        auto client = db.readData(QStringLiteral("SELECT * FROM amil WHERE amil_num = ?"), {clientId});
        if (!client)
            return client.failure();
        // A client that no longer exists leaves the field empty, and the invoice still loads.
        if (!client.value().isEmpty())
            record.client = client.value().first();
    }

    auto shop = settings::load(db);
    if (!shop)
        return shop.failure();
    record.shop = shop.value();
    return record;
}

} // namespace sales
