#include "domain/parties/checkoutparty.h"

#include "data/sqldb.h"
#include "domain/parties/partytables.h"
#include "domain/posting/postingguard.h"

namespace parties {

Result<SettledParty> settleParty(SqlDb& db, Party party, const CheckoutParty& request)
{
    const PartyTable& t = partyTableOf(party);
    SettledParty out;
    if (request.typedName.isEmpty()) {
        if (request.keepPickedWhenEmpty)
            out.id = request.pickedId;
        return out;
    }
    if (request.pickedId != 0) {
        // A picked supplier must still exist; a client's pick is taken as it is.
        if (party == Party::Supplier)
            if (Status live = posting::checkSupplierExists(db, request.pickedId); !live)
                return live.failure();
        out.id = request.pickedId;
        return out;
    }

    auto existing =
        db.readData(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 1").arg(t.number, t.table, t.name),
                    {request.typedName});
    if (!existing)
        return existing.failure();
    if (!existing.value().isEmpty()) {
        out.id = existing.value().first().integer(t.number);
        out.foundByName = true;
        return out;
    }
    if (!request.mayAdd) {
        out.refused = true;
        return out;
    }
    auto id = addByName(db, party, request.typedName, request.newBalance);
    if (!id)
        return id.failure();
    out.id = id.value();
    out.created = true;
    return out;
}

Result<qint64> addByName(SqlDb& db, Party party, const QString& name, double balance)
{
    const PartyTable& t = partyTableOf(party);
    return db.insertData(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, 0)")
                             .arg(t.table, t.name, t.balance, t.debt),
                         {name, balance});
}

} // namespace parties
