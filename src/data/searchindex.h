#pragma once

#include "base/result.h"

#include <QStringList>

class SqlDb;

namespace startup {

// The full-text index of product names that the counter's search reads on
// every keystroke: a trigram index, so that any piece of three or more
// letters of a name is found without reading every product. Triggers on
// `products2` keep it in step with every insert, rename and delete, from
// any workstation; stock and price changes do not touch it. Made, and
// filled from the products already there, at the first start that lacks it.
Status createProductSearch(SqlDb& db);

// The name of the index table.
inline constexpr const char* productSearchTable = "products2_search";

// A counter of changes to the list of products on sale and their names:
// triggers on `products2` move it at every insert and delete and at every
// change of a product's id, name, state or visibility, from any
// workstation; stock and price changes leave it. A workstation that keeps
// the names in memory reads it to know when to read them again. Made at
// the first start that lacks it.
Status createProductNamesVersion(SqlDb& db);

inline constexpr const char* productNamesVersionTable = "products2_names_version";

// The statements that make the index, the counter and their triggers (with
// those of the kept client openings, clientopenings.h, the only triggers
// the program puts in a data file).
const QString& productSearchTableStatement();
const QStringList& productSearchTriggers();
const QString& productNamesVersionStatement();
const QStringList& productNamesTriggers();

// The index and the counter as families of the program's own objects
// (ownobjects.h).
struct OwnObjects;
const OwnObjects& productSearchObjects();
const OwnObjects& productNamesVersionObjects();

} // namespace startup
