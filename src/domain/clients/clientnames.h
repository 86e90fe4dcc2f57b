#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

#include <optional>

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

// The first client (lowest number) whose name is exactly `name`; none when
// no client has it.
Result<std::optional<qint64>> clientByExactName(SqlDb& db, const QString& name);

// Makes a client of that name (as typed) with the balance `rasif` and `dmm`
// 0; every other column takes its default (price mode 1). Gives its number.
Result<qint64> addClientByName(SqlDb& db, const QString& name, double balance);

} // namespace clients
