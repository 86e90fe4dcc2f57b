#pragma once

#include "base/result.h"

#include <QString>

// A consistent copy of a data file while other workstations may write to it:
// SQLite's online backup, from a read-only connection of its own, into a new
// file. The copy is whole or it fails; a copy that holds a damaged page
// fails with `dataFileDamaged` and is not kept.
namespace snapshot {

Status copyDataFile(const QString& source, const QString& target);

} // namespace snapshot
