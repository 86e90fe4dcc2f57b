#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The wide filled buttons at the foot of the counter's forms. None of them
// is a default button: each form decides for itself what Enter does.
namespace formbuttons {

enum class Kind {
    Save,  // green
    Leave, // red: cancel without a change
};

QPushButton* make(Kind kind, const QString& text, const QString& objectName, QWidget* parent);

} // namespace formbuttons
