/*
 * Keeps the counter's client panel in ShopState. A search change refills the rows and then the
 * exact-name flag, which together with the text decides whether the add button shows. Adding goes
 * through one transaction and then lists again by the same name. A pick copies the client's
 * figures into the state and ends by pricing the cart from them.
 */
#include "domain/counter/clientpick.h"

#include "base/pos.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/clients/clientnames.h"
#include "domain/counter/pricing.h"
#include "domain/counter/shopstate.h"
#include "domain/parties/checkoutparty.h"

namespace counter {
namespace {

const QString columns = QStringLiteral("SELECT amil_num, amil_name, amil_number, prix FROM amil");

// Just one blank counts as no search. Two blanks go through the LIKE branch and find names that
// hold two blanks in a row.
bool listsEveryClient(const QString& text)
{
    return text.isEmpty() || text == QLatin1String(" ");
}

} // namespace

Status getcleints(SqlDb& db, ShopState& state, const QString& text)
{
    // Emptied before the read, so a failed search can't leave the rows of an earlier text on show.
    state.clientRows.clear();
    auto rows = listsEveryClient(text)
                    ? db.readData(columns)
                    : db.readData(columns + QStringLiteral(" WHERE ") + likepattern::contains(QStringLiteral("amil_name")),
                                  {likepattern::anywhere(text)});
    if (!rows)
        return rows.failure();
    state.clientRows = std::move(rows).value();
    return {};
}

Status clientSearchChanged(SqlDb& db, ShopState& state, const QString& text)
{
    if (Status listed = getcleints(db, state, text); !listed)
        return listed;
    auto exists = clients::calculateElementCount(db, text);
    if (!exists)
        return exists.failure();
    state.clientExists = exists.value();
    return {};
}

bool addButtonShown(const ShopState& state, const QString& text)
{
    // The flag belongs to the last search that succeeded, so clientSearchChanged has to run for
    // this text first.
    return !state.clientExists && !text.trimmed().isEmpty();
}

bool mayAddClient()
{
    return account::allowed(pos::salison27);
}

Result<ClientAdded> addPanelClient(SqlDb& db, ShopState& state, const QString& name, bool mayAdd)
{
    if (!mayAdd)
        return ClientAdded::NotPermitted;
    if (name.trimmed().isEmpty())
        return Failure::technical(QStringLiteral("no client name to add"));
    auto added = db.transaction([&](Tx& tx) -> Result<ClientAdded> {
        // Tested inside the unit of work: another workstation may have made
        // the client since the button was shown.
        if (clients::calculateElementCount(tx.db(), name).value())
            return ClientAdded::Existing;
        parties::addByName(tx.db(), parties::Party::Client, name).value();
        return ClientAdded::Added;
    });
    if (!added)
        return added;
    if (Status listed = getcleints(db, state, name); !listed)
        return listed.failure();
    return added;
}

Status pickClient(SqlDb& db, ShopState& state, const Row& client)
{
    state.clientPanelOpen = false;
    state.counterClientId = client.integer(QStringLiteral("amil_num"));
    state.idamil = state.counterClientId;
    state.amilname = client.text(QStringLiteral("amil_name"));
    state.priceMode = int(client.integer(QStringLiteral("prix")));
    state.priceLevel = state.priceMode;
    // The pricing gets nothing but the state, so the client's mode must be stored there before
    // this call.
    return priceLinesByClientMode(db, state);
}

} // namespace counter
