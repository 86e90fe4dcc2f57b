/*
 * Sets a new password for the hosted account with a code. A press on the button runs two requests
 * in a row: the first checks the code together with the address, and only its success sends the
 * new password. Either failure ends in the same handler, which makes the form usable again, while
 * success leaves the page. The callbacks hold the page through a QPointer, since it can be gone
 * when an answer arrives.
 */
#include "ui/account/resetpassword.h"

#include "base/texts/s.h"
#include "platform/hosted/hostedclient.h"
#include "ui/account/accountwidgets.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/shell/navigator.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/snackbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ResetPassword::ResetPassword(const QString& email, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ResetPassword"));
    setAutoFillBackground(true);
    auto* bar = new PageBar(S::loginTitle(), this);
    bar->setTitleAlignment(Qt::AlignCenter);

    auto* column = new QWidget(this);
    auto* c = new QVBoxLayout(column);
    c->setSpacing(12);
    c->addWidget(accountwidgets::picture(QStringLiteral("assets/Login.svg"), column));
    c->addWidget(accountwidgets::banner(S::accountResetHint(), column));
    m_code = accountwidgets::field(S::accountCode(), column);
    m_code->setObjectName(QStringLiteral("code"));
    m_email = accountwidgets::field(S::accountEmail(), column);
    m_email->setObjectName(QStringLiteral("email"));
    m_email->setText(email);
    m_password = accountwidgets::field(S::accountNewPassword(), column, true);
    m_password->setObjectName(QStringLiteral("newPassword"));
    m_reset = accountwidgets::button(S::accountResetPassword(), QStringLiteral("#1565C0"), column);
    m_reset->setObjectName(QStringLiteral("reset"));
    for (QWidget* w : {static_cast<QWidget*>(m_code), static_cast<QWidget*>(m_email),
                       static_cast<QWidget*>(m_password), static_cast<QWidget*>(m_reset)})
        c->addWidget(w);
    c->addStretch();

    // Nine tenths of the window's width.
    auto* row = new QWidget(this);
    auto* r = new QHBoxLayout(row);
    r->addStretch(1);
    // Of the 20 stretch parts the column has 18, so a 1000 pixel wide row gives it about 900.
    r->addWidget(column, 18);
    r->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(row);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);

    connect(m_reset, &QPushButton::clicked, this, &ResetPassword::reset);
}

void ResetPassword::reset()
{
    // Off until a request fails, so a second press cannot start another reset meanwhile.
    m_reset->setEnabled(false);
    LoadingDialogManager::showLoadingDialog(this, QString());
    QPointer<ResetPassword> self(this);
    // Shared by both steps. The loading dialog is hidden before the page is tested, so that call
    // receives null when the page is gone. A new press starts again from the code check, even if
    // only the password change had failed.
    auto fail = [self](const Status& s) {
        LoadingDialogManager::hideLoadingDialog(self);
        if (!self)
            return;
        self->m_reset->setEnabled(true);
        snackbar::showError(self, s.failure().userText());
    };
    // Copied now, because the second request starts later, when the field may have been edited or
    // the page destroyed. The first callback does not test the page, so the password change still
    // goes out if the page was closed in between.
    const QString password = m_password->text();
    hosted::supabase().verifyRecoveryCode(m_email->text(), m_code->text(), [self, password, fail](Status checked) {
        if (!checked)
            return fail(checked);
        // The code signed the account in: the new password goes with it.
        hosted::supabase().updatePassword(password, [self, fail](Status changed) {
            if (!changed)
                return fail(changed);
            LoadingDialogManager::hideLoadingDialog(self);
            if (!self)
                return;
            // Shown on the window and not on the page, which is popped right after.
            snackbar::show(self->window(), S::accountResetDone(), QColor(0x2E7D32));
            if (Navigator* nav = Navigator::of(self))
                nav->pop();
        });
    });
}
