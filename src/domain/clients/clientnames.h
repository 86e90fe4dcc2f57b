#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

namespace clients {

// Whether a client with exactly this name exists (same characters and
// letter case, no trimming): the duplicate-name test of the client forms.
// Client `exceptId` (the one being edited) does not count.
Result<bool> calculateElementCount(SqlDb& db, const QString& name, qint64 exceptId = 0);

// The client suggestions of the checkout: every `amil` row whose name
// contains `text` (Latin letters without regard to case; a typed "%" or "_"
// is a letter like any other), all columns, in the order the file gives them. An
// empty text gives no rows and reads nothing.
Result<Rows> Serchforamil(SqlDb& db, const QString& text);

} // namespace clients
