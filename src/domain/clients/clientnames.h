#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

namespace clients {

// Whether a client with exactly this name exists (same characters and
// letter case, no trimming): the duplicate-name test of the client form.
Result<bool> calculateElementCount(SqlDb& db, const QString& name);

} // namespace clients
