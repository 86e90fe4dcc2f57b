/*
 * Stands between a screen and an action that needs a right. The two test functions ask the account
 * code and, on a refusal, open a dialog that gives the reason. The reason is read after the test,
 * when the dialog is built, so the dialog belongs directly after the refusing test.
 */
#include "ui/shell/home.h"

#include "base/texts/s.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Home {
namespace {

// Why the guard refused: the user deleted elsewhere, the file held by
// another workstation past the wait, or the right itself.
QString refusalText()
{
    // The order decides which reason wins: a deleted user comes before a busy file, and the plain
    // lack of the right is what remains.
    if (account::takeUserGone())
        return S::rightsUserGone();
    if (std::optional<Failure> busy = account::takeBusyRefusal())
        return busy->userText();
    return S::Notacess();
}

} // namespace

QDialog* notacces(QWidget* context)
{
    auto* dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("notacces"));
    // Closing through reject() also deletes the dialog, so the returned pointer is good only while
    // it is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setWindowTitle(S::alert());
    // Only the button closes it.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowCloseButtonHint);

    auto* title = new QLabel(S::alert(), dialog);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    title->setFont(titleFont);

    auto* content = new QLabel(refusalText(), dialog);
    // Keeps Qt from reading markup into a failure text.
    content->setTextFormat(Qt::PlainText);
    content->setObjectName(QStringLiteral("content"));
    content->setWordWrap(true);
    QFont contentFont = content->font();
    contentFont.setPointSize(18);
    contentFont.setBold(true);
    content->setFont(contentFont);

    auto* cancel = new QPushButton(S::Cancel(), dialog);
    cancel->setFlat(true);
    cancel->setStyleSheet(QStringLiteral("color: red;"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(title);
    layout->addWidget(content);
    layout->addLayout(buttons);

    dialog->open();
    return dialog;
}

// The flag travels on as a reference; the deleted overload in the header makes a literal or
// computed bool fail to compile.
bool permitted(QWidget* context, const bool& flag, account::Guard guard)
{
    if (account::allowed(flag, guard))
        return true;
    // Returns while the dialog is still on the screen, so the caller must drop the action at once
    // on false.
    notacces(context);
    return false;
}

bool permittedForAdmin(QWidget* context)
{
    if (account::allowedForAdmin())
        return true;
    notacces(context);
    return false;
}

} // namespace Home
