#pragma once

#include <QString>

class QWidget;

// A written document handed to the system's viewer from a screen.
namespace documentopen {

// Opens the file at `path`; when no program could be started to show it,
// the red bar of `context`'s window says so, with the file's place.
void openWritten(QWidget* context, const QString& path);

} // namespace documentopen
