#pragma once

#include "base/result.h"

#include <QString>

#include <optional>

class SqlDb;

// What the home screen shows of the shop's settings row (`iadadat` row 1).
namespace account {

struct StoreHeader {
    QString storeName;                  // `Storename`
    std::optional<QString> storeImage;  // `store_image`: the logo as Base64 text
};

// The shop name and logo; fails when the row is missing or unreadable.
Result<StoreHeader> Stroe(SqlDb& db);

// Loads pos::decimalplaces from `numpart`; on a failure it keeps its value.
Status getpart(SqlDb& db);

} // namespace account
