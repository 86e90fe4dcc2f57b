/*
 * Decides which party row a checkout posts against, trying in turn an empty field, a picked
 * number, an exact name match and, last, an insert through addByName. The first step that applies
 * returns, so the later ones can rely on a name being typed and nothing being picked. sameNamed
 * lists the candidates when the name lookup finds more than one.
 */
#include "domain/parties/checkoutparty.h"

#include "data/sqldb.h"
#include "domain/parties/partyregister.h"
#include "domain/parties/partytables.h"
#include "domain/posting/postingguard.h"

namespace parties {

// A missing add permission is not a failure: the result succeeds with `refused` set and `id` 0, so
// a caller must test it before posting.
Result<SettledParty> settleParty(SqlDb& db, Party party, const CheckoutParty& request)
{
    const PartyTable& t = partyTableOf(party);
    SettledParty out;
    // A field of blanks only names no party: none is found or made by it.
    if (request.typedName.trimmed().isEmpty()) {
        if (request.keepPickedWhenEmpty)
            out.id = request.pickedId;
        return out;
    }
    // The pick wins over the typed text, which is not compared with the picked party's name.
    if (request.pickedId != 0) {
        // A picked supplier must still exist; a client's pick is taken as it is.
        if (party == Party::Supplier && !request.pickedProvedByCaller)
            if (Status live = posting::checkSupplierExists(db, request.pickedId); !live)
                return live.failure();
        out.id = request.pickedId;
        return out;
    }

    // Two rows are enough to tell a unique name from a shared one.
    auto existing =
        db.readData(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 2").arg(t.number, t.table, t.name),
                    {request.typedName});
    if (!existing)
        return existing.failure();
    // Two parties of the typed name: which one is meant is the user's to
    // say (sameNamed), never the lower number's.
    if (existing.value().size() > 1)
        return Failure::ofKey(QStringLiteral("partyNameShared"),
                              QStringLiteral("%1 parties named \"%2\"").arg(t.table, request.typedName));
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
    if (name.trimmed().isEmpty())
        return Failure::ofKey(QStringLiteral("partyNameBlank"), QStringLiteral("%1 without a name").arg(t.table));
    // Only table and column names are put into the text; the name and balance are bound, so a
    // quote in a name cannot break the statement.
    return db.insertData(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, 0)")
                             .arg(t.table, t.name, t.balance, t.debt),
                         {name, balance});
}

Result<Rows> sameNamed(SqlDb& db, Party party, const QString& name)
{
    // The aliases give both kinds of party the same column names.
    const Register& r = party == Party::Client ? clientRegister() : supplierRegister();
    return db.readData(QStringLiteral("SELECT %1 AS id, %2 AS name, %3 AS phone, COALESCE(%4, 0) AS balance FROM %5 "
                                      "WHERE %2 = ? ORDER BY %1")
                           .arg(r.number, r.name, r.phone, r.balance, r.table),
                       {name});
}

} // namespace parties
