/*
 * Keeps the supplier part of the screen state in step with the search text and the user's choice.
 * Typing and adding both go through getmoards, which refills the list, while choosing and clearing
 * change only the state and read nothing. The chosen name and idmom are set and cleared together.
 */
#include "domain/purchases/supplierpanel.h"

#include "data/sqldb.h"
#include "domain/parties/checkoutparty.h"
#include "domain/purchases/state.h"
#include "domain/suppliers/supplierlist.h"
#include "domain/suppliers/supplierrecord.h"

namespace purchases {

Status getmoards(SqlDb& db, NewBuyScreenState& state, const QString& text)
{
    const QString wanted = text == QLatin1String(" ") ? QString() : text;
    auto rows = suppliers::readSuppliers(db, wanted);
    if (!rows)
        return rows.failure();
    state.suppliers = rows.value();
    return {};
}

Status supplierSearchEdited(SqlDb& db, NewBuyScreenState& state, const QString& text)
{
    // The list is stored before the name check runs, so if that check fails the new rows stay
    // beside the previous supplierNameKnown.
    if (Status listed = getmoards(db, state, text); !listed)
        return listed;
    auto known = suppliers::calculateElementCount(db, text);
    if (!known)
        return known.failure();
    state.supplierNameKnown = known.value();
    return {};
}

Result<bool> addPanelSupplier(SqlDb& db, NewBuyScreenState& state, const QString& name, bool mayAdd)
{
    if (!mayAdd)
        return false;
    auto added = parties::addByName(db, parties::Party::Supplier, name);
    if (!added)
        return added.failure();
    // The add has already succeeded here, so a failure from this call concerns only the refreshed
    // list.
    if (Status listed = getmoards(db, state, name); !listed)
        return listed.failure();
    return true;
}

void chooseSupplier(NewBuyScreenState& state, const Row& supplier)
{
    state.supplierName = supplier.text(QStringLiteral("resc_name"));
    state.idmom = supplier.integer(QStringLiteral("resc_num"));
    state.supplierPanelVisible = false;
}

void clearSupplier(NewBuyScreenState& state)
{
    state.supplierPanelVisible = false;
    state.supplierName.clear();
    state.idmom = 0;
}

} // namespace purchases
