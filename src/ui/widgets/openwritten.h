#pragma once

#include "base/result.h"

#include <QString>

class QWidget;

// The way out of every written document: open it in the system's viewer,
// or say in the red bar why it could not be written (and on the console,
// with what it was and the technical detail).
namespace openwritten {

// Opens `written` when it holds the path of a document; gives whether it
// did. `what` names the document on the console ("supplier statement").
// A technical failure (one with no text for the user) says `technical`
// when given, else the general error text.
bool open(QWidget* context, const Result<QString>& written, const QString& what, const QString& technical = QString());

} // namespace openwritten
