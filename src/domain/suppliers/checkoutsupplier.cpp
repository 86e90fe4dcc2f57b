/*
 * Turns the supplier field of a purchase into a supplier number. An empty field ends with no
 * supplier even when a number was picked; a picked number goes before the typed name; then comes
 * an exact name match, and last a new row.
 */
#include "domain/suppliers/checkoutsupplier.h"

#include "data/sqldb.h"
#include "domain/posting/postingguard.h"

namespace suppliers {

Result<SettledSupplier> settleSupplier(SqlDb& db, const CheckoutSupplier& request)
{
    SettledSupplier out;
    if (request.typedName.isEmpty())
        return out;
    if (request.pickedId != 0) {
        if (Status live = posting::checkSupplierExists(db, request.pickedId); !live)
            return live.failure();
        out.id = request.pickedId;
        return out;
    }

    // When several rows share the name the lowest number wins: of 4 and 9, 4 is taken.
    auto existing = db.readData(QStringLiteral("SELECT resc_num FROM resc WHERE resc_name = ? ORDER BY resc_num LIMIT 1"),
                                {request.typedName});
    if (!existing)
        return existing.failure();
    if (!existing.value().isEmpty()) {
        out.id = existing.value().first().integer(QStringLiteral("resc_num"));
        out.foundByName = true;
        return out;
    }
    // A missing permission gives a successful result with the flag set, not a Failure, so callers
    // must test `refused`.
    if (!request.mayAddSupplier) {
        out.refused = true;
        return out;
    }
    auto id = db.insertData(QStringLiteral("INSERT INTO resc (resc_name, rasrec, resdmm) VALUES (?, 0, 0)"),
                            {request.typedName});
    if (!id)
        return id.failure();
    out.id = id.value();
    out.created = true;
    return out;
}

} // namespace suppliers
