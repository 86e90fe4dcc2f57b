#pragma once

#include "base/result.h"

#include <QString>

// Opening a written document with the system's viewer.
namespace openpdf {

// Asks the system to open `path` with the default application for its
// type, through the launcher of the run. Fails with `documentNotOpened`
// about the file's place when nothing could be started to show it; the
// file stays where it was written.
Status openPdfFromAppDirectory(const QString& path);

} // namespace openpdf
