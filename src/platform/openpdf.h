#pragma once

#include <QString>

// Opening a written document with the system's viewer.
namespace openpdf {

// Asks the system to open `path` with the default application for its
// type. Any failure is ignored: the file stays where it was written.
void openPdfFromAppDirectory(const QString& path);

} // namespace openpdf
