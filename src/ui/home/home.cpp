/*
 * Puts the account permission test in front of a screen's action. A caller asks permitted, which
 * returns true at once when the test passes; otherwise it opens the denial dialog and returns
 * false without waiting for the user. The caller has to drop the action on false, since nothing
 * resumes it later.
 */
#include "ui/home/home.h"

#include "base/messages.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Home {

QDialog* notacces(QWidget* context)
{
    auto* dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("notacces"));
    // The dialog frees itself once closed, so a caller must not keep the returned pointer beyond
    // that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setWindowTitle(messages::byKey(QStringLiteral("alert")));
    // Only the button closes it.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowCloseButtonHint);

    auto* title = new QLabel(messages::byKey(QStringLiteral("alert")), dialog);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    title->setFont(titleFont);

    auto* content = new QLabel(messages::byKey(QStringLiteral("Notacess")), dialog);
    content->setObjectName(QStringLiteral("content"));
    content->setWordWrap(true);
    QFont contentFont = content->font();
    contentFont.setPointSize(18);
    contentFont.setBold(true);
    content->setFont(contentFont);

    auto* cancel = new QPushButton(messages::byKey(QStringLiteral("Cancel")), dialog);
    cancel->setFlat(true);
    cancel->setStyleSheet(QStringLiteral("color: red;"));
    // Rejecting ends the dialog, and with the attribute above also deletes it.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(title);
    layout->addWidget(content);
    layout->addLayout(buttons);

    // open() does not block, so the pointer comes back while the dialog is still showing.
    dialog->open();
    return dialog;
}

bool permitted(QWidget* context, bool flag, account::Guard guard)
{
    if (account::allowed(flag, guard))
        return true;
    notacces(context);
    return false;
}

} // namespace Home
