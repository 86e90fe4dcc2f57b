/*
 * Asks the user before the navigator's last page goes. The guard set by attach() opens a modal
 * question over that page and lets the pop through only when Exit was clicked.
 */
#include "ui/shell/exitconfirmationobserver.h"

#include "ui/shell/navigator.h"

#include <QMessageBox>
#include <QPushButton>

void ExitConfirmationObserver::attach(Navigator& navigator)
{
    navigator.setLastPageGuard([](QWidget* page) { return didPop(page); });
}

bool ExitConfirmationObserver::didPop(QWidget* page)
{
    // No answer counts as a refusal, the same as Cancel.
    return showExitConfirmationDialog(page).value_or(false);
}

std::optional<bool> ExitConfirmationObserver::showExitConfirmationDialog(QWidget* context)
{
    // These texts are fixed English texts in every language.
    QMessageBox box(context);
    box.setObjectName(QStringLiteral("exitConfirmation"));
    box.setWindowTitle(QStringLiteral("Exit Confirmation"));
    box.setText(QStringLiteral("Do you really want to exit?"));
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* exit = box.addButton(QStringLiteral("Exit"), QMessageBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    exit->setObjectName(QStringLiteral("exit"));
    // Enter on the freshly opened box therefore cancels instead of ending the program.
    box.setDefaultButton(cancel);
    box.exec();
    // Esc also ends up as a click on Cancel, since Qt takes the only reject-role button as the
    // escape button.
    if (box.clickedButton() == exit)
        return true;
    if (box.clickedButton() == cancel)
        return false;
    return std::nullopt;
}
