#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// Small parts shared by the users page and its edit dialog.
namespace userwidgets {

// A text field with its label above and its error text (hidden) below.
struct Field {
    QLineEdit* edit = nullptr;
    QLabel* error = nullptr;
    QVBoxLayout* layout = nullptr;
};

enum class Kind { Text, Password };

// A password field hides its text behind bullets and has an eye button that
// shows and hides it. `required` puts a red " *" after the label.
Field field(const QString& label, const QString& objectName, Kind kind, QWidget* parent, bool required = false);

// Shows `text` under the field, or hides the error when it is empty.
void showError(const Field& f, const QString& text);

// A bold section title.
QLabel* sectionTitle(const QString& text, QWidget* parent);

} // namespace userwidgets
