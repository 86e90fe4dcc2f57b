#pragma once

#include <QString>

#include <functional>

class QWidget;

// Drives dialogs that a screen opens with exec(): the answer runs from the
// event loop of that dialog.
namespace support {

// Runs `answer` once on the next modal widget that opens above the one
// active now; gives up after `timeoutMs`.
void onNextModal(std::function<void(QWidget* dialog)> answer, int timeoutMs = 5000);

// Clicks the button of `dialog` that shows `text`; false when there is none.
bool clickButton(QWidget* dialog, const QString& text);

// The texts of every label of `widget`, joined by new lines.
QString allLabels(const QWidget* widget);

} // namespace support
