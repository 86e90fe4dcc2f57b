#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>
#include <QStringList>

class SqlDb;

// The rows every data file must hold, written at start when they are missing.
// Each seed tests for its row first and never overwrites; each runs as one
// unit of work, so two workstations starting together write one row.
namespace startup {

// The unit names a new file starts with, in this order.
const QStringList& seedUnitNames();

// The cash-box row: `money` row 1 with a balance of 0, when `money` is empty
// and whole (a damaged page of it fails as damaged and adds no box).
Status total(SqlDb& db);

// The settings row `iadadat` 1, with the unit names, when the settings row is
// missing. `logoText` is the Base64 text of the default logo, written as the
// shop logo and the signature; a null text leaves both empty.
Status ss(SqlDb& db, const QString& logoText);

// Seeds the unit names when `units` is empty; gives the unit names as read
// before seeding. Runs inside the caller's unit of work when there is one.
Result<Rows> _getItems(SqlDb& db);

// The alert-switches row `notif` 1 with every switch off, when missing.
Status noti(SqlDb& db);

// Loads the decimal places of money (`iadadat.numpart` of row 1) into
// `pos::decimalplaces`. Fails, leaving the value as it was, when the file has
// no settings row.
Status getNOP(SqlDb& db);

} // namespace startup
