#pragma once

#include "base/result.h"

#include <QString>

#include <functional>

class SqlDb;

// The names of the products on sale (active and visible), kept in memory
// in name order for the searches of one or two letters: such a text is in
// too many names, or in none, for an index of the file to narrow it, and
// reading every name of a large catalogue at each keystroke would keep the
// cashier waiting. The list is read once and again only when a product is
// added, renamed, deleted, frozen or hidden on any workstation (a counter
// in the data file that triggers move, `products2_names_version`).
namespace counter::salenames {

// Hands the ids of the products on sale whose name contains `text` (ASCII
// letters in either case, every other character as it is, "%" and "_" as
// themselves) to `each`, in the order of their names (ties by id), until
// it returns false. A file without the counter cannot be searched here.
Status find(SqlDb& db, const QString& text, const std::function<bool(qint64 productId)>& each);

// Reads the names now when they are not in memory or are out of date, so
// that the first keystroke does not wait for them.
Status warm(SqlDb& db);

} // namespace counter::salenames
