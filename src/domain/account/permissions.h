#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QList>
#include <QString>

class SqlDb;

// The permission rows of `salhyat` and the process-wide flags loaded from
// them at each login.
namespace account {

struct FlagColumn {
    QString column;  // column of `salhyat`
    bool* flag;      // the process-wide flag it loads (pos::salison...)
};

// Every column that loads a flag, in loading order. `ison42` and `ison43`
// are stored only and `ison46` to `ison50` are read by nothing, so they are
// not in the list.
const QList<FlagColumn>& flagColumns();

// The 43 columns whose values the permissions dialog saves, in its order:
// `ison`, `ison2`..`ison9`, `ison11`..`ison19`, `ison21`..`ison35`, `ison20`,
// `ison37`..`ison45`.
const QStringList& savedColumns();

// The permission rows of a user; empty on any failure.
Rows togetsalahyat(SqlDb& db, qint64 userId);

// Loads the first permission row of the user into the process-wide flags;
// every flag is off when the user has none or it cannot be read, so nothing
// of an earlier login's rights remains.
void getsalhyatuser(SqlDb& db, qint64 userId);

// Turns every permission flag off.
void clearPermissionFlags();

// Writes the user's flags, one value per column of savedColumns(), as 1 or 0;
// `ison46`..`ison50` stay. A user of `artists` who has no permission row yet
// gets one, so saved rights are never lost. Both land in one transaction.
Status Updatesalahyat(SqlDb& db, qint64 userId, const QList<bool>& values);

} // namespace account
