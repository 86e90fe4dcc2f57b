#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace snackbar {

// Shows `text` in a bar at the bottom of the window of `context` for a few
// seconds (`ms`). A new bar replaces the one shown. With `actionText`, the
// bar's end holds a button of that text that hides it at once.
void show(QWidget* context, const QString& text, const QColor& background, int ms = 4000,
          const QString& actionText = QString());

// The bar is shown above `figures` (a screen's totals) while they are
// shown, so that it never hides them.
void keepClear(QWidget* figures);

// The red bar of errors and warnings.
void showError(QWidget* context, const QString& text);

} // namespace snackbar
