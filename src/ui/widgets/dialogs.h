#pragma once

#include <QString>

class QWidget;

namespace dialogs {

// A modal message with a title, a text and one button that closes it;
// returns when it is closed.
void showMessage(QWidget* parent, const QString& title, const QString& text, const QString& closeText);

// A modal error message for a failure that stops what the user asked for.
void showError(QWidget* parent, const QString& title, const QString& text);

} // namespace dialogs
