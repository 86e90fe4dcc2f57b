#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/parties/party.h"

#include <QString>

class SqlDb;

// The party a checkout posts for: the one picked from the suggestions, an
// existing party found by the exact name typed, or a new party made with
// that name.
namespace parties {

struct CheckoutParty {
    qint64 pickedId = 0; // party picked from the suggestions, 0 = none
    QString typedName;   // the party field, as typed (not trimmed)
    // The user may add parties of this kind (the add permission, tested by
    // the screen). Without it no party is made and `refused` is set.
    bool mayAdd = false;
    bool keepPickedWhenEmpty = false; // an empty field keeps the picked party
    double newBalance = 0;            // the balance of a party made here
    // A picked supplier is proved present by the caller's own read of its
    // row (its balance, in the same unit of work), not here.
    bool pickedProvedByCaller = false;
};

struct SettledParty {
    qint64 id = 0;            // the party of the posting, 0 = none
    bool created = false;     // made here: its details are to be completed
    bool foundByName = false; // an existing party matched the typed name
    bool refused = false;     // a party would have been made, but the user may not add it
};

// Settles the party inside the caller's unit of work. An empty field, or
// one of blanks only, means no party, or the picked one where the request
// keeps it; a picked party is used while the field holds a name (a picked
// supplier must still exist: "supplierNotFound"); a typed name without a
// pick finds the party of exactly that name (letter case and blanks as
// typed), so that no second party of one name is made, or makes one (the
// name, the balance `newBalance`, the debt column 0). A name that two
// parties share is refused ("partyNameShared"): the screen asks which one
// is meant (sameNamed) and posts again with it picked.
Result<SettledParty> settleParty(SqlDb& db, Party party, const CheckoutParty& request);

// Makes a party of that name (as typed) with the balance `balance` and the
// debt column (`dmm`, `resdmm`) 0; every other column takes its default.
// Gives its number. A name of blanks only is refused ("partyNameBlank").
Result<qint64> addByName(SqlDb& db, Party party, const QString& name, double balance = 0);

// The parties named exactly `name`, in ascending number: "id", "name",
// "phone" and "balance" (0 for none).
Result<Rows> sameNamed(SqlDb& db, Party party, const QString& name);

} // namespace parties
