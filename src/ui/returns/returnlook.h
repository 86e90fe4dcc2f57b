#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the return dialogs share of their look.
namespace returnlook {

// The size of the window a dialog opens over (its boxes are shares of it);
// a usual screen when there is none.
QSize windowOf(const QWidget* context);

// The foot of a return dialog: a red line for a failure, hidden until set,
// then the action and Cancel side by side.
struct Footer {
    QLabel* error = nullptr;
    QPushButton* action = nullptr;
    QPushButton* cancel = nullptr;
};
Footer addFooter(QVBoxLayout* column, QWidget* panel, const QString& actionText, const QString& actionName,
                 const QColor& actionColor);

} // namespace returnlook
