#pragma once

#include "base/result.h"

#include <QString>

// A consistent copy of a data file while other workstations may write to it:
// SQLite's online backup, from a read-only connection of its own, into a new
// file, a few pages at a time: each step holds the file's read lock only for
// its own pages, so a posting of any workstation waits at most one step.
// A write to the file between two steps starts the copy again.
namespace snapshot {

// The copy alone: `snapshotFailed` when it could not be made (the file kept
// changing or locked past the bound: `dataFileBusy`). A copy of a file with
// a damaged page copies that page as it is.
Status copyPages(const QString& source, const QString& target);

// The closing copy: the copy, then the full check of every page and every
// index of the copy (off the live file). A copy that fails it is not kept
// and fails with `dataFileDamaged`.
Status copyDataFile(const QString& source, const QString& target);

} // namespace snapshot
