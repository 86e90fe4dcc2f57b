/*
 * Asks whether to leave a screen, runs the screen's clean-up and then replaces the pages with the
 * home screen. The dialog blocks in its own event loop, and the button handlers talk to the code
 * after it through one local flag. A failing clean-up leaves that flag down and the dialog open,
 * so the user can try again or stay.
 */
#include "ui/shell/exitdialogservice.h"

#include "base/texts/s.h"
#include "ui/shell/screens.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

bool ExitDialogService::onWillPop(QWidget* context, const LeaveAction& onLeave)
{
    return showScreenExitDialog(context, onLeave);
}

bool ExitDialogService::showScreenExitDialog(QWidget* context, const LeaveAction& onLeave)
{
    QDialog dialog(context);
    dialog.setObjectName(QStringLiteral("screenExitDialog"));
    dialog.setWindowTitle(S::leaveTitle());
    auto* title = new QLabel(S::leaveTitle(), &dialog);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title->setFont(f);
    auto* text = new QLabel(S::leaveWarning(), &dialog);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);

    auto* leave = new QPushButton(S::leaveButton(), &dialog);
    leave->setObjectName(QStringLiteral("leave"));
    leave->setStyleSheet(QStringLiteral("QPushButton { color: #d32f2f; font-weight: bold; }"));
    auto* stay = new QPushButton(S::stayButton(), &dialog);
    stay->setObjectName(QStringLiteral("stay"));
    // Enter on the freshly opened dialog keeps the user on the screen.
    stay->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(leave);
    buttons->addWidget(stay);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(title);
    column->addWidget(text);
    auto* error = new QLabel(&dialog);
    error->setObjectName(QStringLiteral("leaveError"));
    error->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    error->setWordWrap(true);
    // Takes no room in the layout until a clean-up has failed.
    error->hide();
    column->addWidget(error);
    column->addLayout(buttons);

    bool left = false;
    QObject::connect(stay, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Capturing the locals by reference works because exec() below does not return before the
    // dialog is finished.
    QObject::connect(leave, &QPushButton::clicked, &dialog, [&] {
        // The clean-up runs first; when it fails the user stays with both choices.
        const Status done = onLeave ? onLeave() : Status();
        if (!done.ok()) {
            qWarning().noquote() << "leaving the screen failed:" << done.failure().detail;
            error->setText(done.failure().userText());
            error->show();
            return;
        }
        // Set only after a successful clean-up, so Esc or the close button cannot be mistaken for
        // leaving.
        left = true;
        dialog.accept();
    });
    dialog.exec();

    // The navigation waits until the dialog's event loop has ended instead of running inside the
    // click handler.
    if (left)
        screens::pushAndRemoveAll(context, ScreenId::ModernHomeScreen);
    // False after leaving as well: the pages are already replaced, and a pop by the caller would
    // then hit the new home screen.
    return false;
}
