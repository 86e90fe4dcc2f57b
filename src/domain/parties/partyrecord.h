#pragma once

#include "base/result.h"
#include "domain/parties/party.h"

#include <QtGlobal>

class SqlDb;

namespace parties {

// Whether party `id` of `kind` has its row (`amil`, `resc`): never for
// number 0, the sales and purchases that name no party.
Result<bool> exists(SqlDb& db, Party kind, qint64 id);

} // namespace parties
