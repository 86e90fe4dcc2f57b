#pragma once

#include "base/result.h"

#include <QString>

// A consistent copy of a data file while other workstations may write to it:
// SQLite's online backup, from a read-only connection of its own, into a new
// file. The copy is whole or it fails.
namespace snapshot {

Status copyDataFile(const QString& source, const QString& target);

} // namespace snapshot
