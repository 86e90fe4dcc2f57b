#include "domain/parties/checkoutparty.h"

#include "data/sqldb.h"
#include "domain/parties/partytables.h"
#include "domain/posting/postingguard.h"

namespace parties {
namespace {

// What the checkouts of the two sides do differently.
struct CheckoutSide {
    QString debt; // the debt column of a new party: `dmm`, `resdmm`
    // Tests that a picked party still exists; none takes the pick as it is.
    Status (*pickedLive)(SqlDb& db, qint64 id) = nullptr;
};

const CheckoutSide& checkoutSideOf(Party party)
{
    static const CheckoutSide client{QStringLiteral("dmm")};
    static const CheckoutSide supplier{QStringLiteral("resdmm"), posting::checkSupplierExists};
    return party == Party::Client ? client : supplier;
}

} // namespace

Result<SettledParty> settleParty(SqlDb& db, Party party, const CheckoutParty& request)
{
    const CheckoutSide& side = checkoutSideOf(party);
    const PartyTable& t = partyTableOf(party);
    SettledParty out;
    if (request.typedName.isEmpty()) {
        if (request.keepPickedWhenEmpty)
            out.id = request.pickedId;
        return out;
    }
    if (request.pickedId != 0) {
        if (side.pickedLive)
            if (Status live = side.pickedLive(db, request.pickedId); !live)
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
                             .arg(t.table, t.name, t.balance, checkoutSideOf(party).debt),
                         {name, balance});
}

} // namespace parties
