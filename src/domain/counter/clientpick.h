#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

// The client panel of the counter: finding a client by name, adding one by
// the name typed, and picking the client of the sale, which prices the
// cart again by the client's price mode.
namespace counter {

struct ShopState;

// Fills `clientRows`: every client for an empty text or a single blank,
// else every client whose name contains the text (a typed "%" or "_" only
// widens the search), in the order the file gives them, with the columns
// `amil_num`, `amil_name`, `amil_number` and `prix`. A failed read leaves
// the rows empty.
Status getcleints(SqlDb& db, ShopState& state, const QString& text);

// A change of the search text: the list for it, and `clientExists`, true
// when a client has exactly that name.
Status clientSearchChanged(SqlDb& db, ShopState& state, const QString& text);

// The add button stands at the end of the search field while the text
// names no client and is not blank.
bool addButtonShown(const ShopState& state, const QString& text);

// The right to add clients, by the shared permission test.
bool mayAddClient();

enum class ClientAdded {
    Added,
    Existing,     // a client of exactly that name exists (made meanwhile): none added
    NotPermitted, // the user may not add clients: none added
};

// The add button: a client of that name (as typed) with a zero balance and
// every other column at its default, made unless one of exactly that name
// exists by now; then the list for the name. `mayAdd`: the user passes the
// right to add clients.
Result<ClientAdded> addPanelClient(SqlDb& db, ShopState& state, const QString& name, bool mayAdd);

// A tap on a client's row: the panel closes, the client is the sale's, its
// price mode the counter's mode and level, and every line takes its price
// under that mode (the tax of one piece following; quantities and
// discounts stay).
Status pickClient(SqlDb& db, ShopState& state, const Row& client);

} // namespace counter
