/*
 * Builds each message box on the stack and runs it with exec(), which keeps the caller waiting in
 * a nested event loop until the box is closed.
 */
#include "ui/widgets/dialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace dialogs {

void showMessage(QWidget* parent, const QString& title, const QString& text, const QString& closeText)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("messageDialog"));
    box.setWindowTitle(title);
    box.setText(text);
    QPushButton* close = box.addButton(closeText, QMessageBox::AcceptRole);
    // The box has one button with a text of its own; naming it here lets the Esc key close the box
    // through it.
    box.setEscapeButton(close);
    box.exec();
}

void showError(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("errorDialog"));
    box.exec();
}

} // namespace dialogs
