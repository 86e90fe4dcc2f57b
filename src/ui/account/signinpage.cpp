/*
 * Signs in to the hosted account and leads on to the registration and the password reset. A
 * successful sign-in counts only once the user has also been recorded as the signer in the local
 * database; if that fails, the account is signed out again and the page stays. When both steps
 * succeed, the account pages are taken off the navigator's stack. The sign-in button's enabled
 * state doubles as the mark of a running request.
 */
#include "ui/account/signinpage.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/hostedsigner.h"
#include "platform/hosted/hostedclient.h"
#include "ui/account/accountwidgets.h"
#include "ui/account/resetpassword.h"
#include "ui/account/signuppage.h"
#include "ui/shell/navigator.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/snackbarextension.h"
#include "ui/widgets/snackbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

Signinpage::Signinpage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Signinpage"));
    setAutoFillBackground(true);
    auto* bar = new PageBar(S::loginTitle(), this);
    bar->setTitleAlignment(Qt::AlignCenter);

    auto* column = new QWidget(this);
    auto* c = new QVBoxLayout(column);
    c->setSpacing(12);
    c->addWidget(accountwidgets::picture(QStringLiteral("assets/Login.svg"), column));
    c->addWidget(accountwidgets::banner(S::accountSignInHint(), column));
    m_email = accountwidgets::field(S::accountEmail(), column);
    m_email->setObjectName(QStringLiteral("email"));
    m_password = accountwidgets::field(S::usersEditPassword(), column, true);
    m_password->setObjectName(QStringLiteral("password"));
    c->addWidget(m_email);
    c->addWidget(m_password);
    m_signIn = accountwidgets::button(S::loginTitle(), QStringLiteral("#2E7D32"), column);
    m_signIn->setObjectName(QStringLiteral("signIn"));
    auto* reset = accountwidgets::button(S::accountResetPassword(), QStringLiteral("#1565C0"), column);
    reset->setObjectName(QStringLiteral("reset"));
    c->addWidget(m_signIn);
    c->addWidget(reset);
    auto* line = new QFrame(column);
    line->setFrameShape(QFrame::HLine);
    c->addWidget(line);
    auto* signUp = new QPushButton(S::accountNewAccount(), column);
    signUp->setObjectName(QStringLiteral("signUp"));
    signUp->setFlat(true);
    signUp->setStyleSheet(QStringLiteral("color: #C62828; font-size: 13pt;"));
    c->addWidget(signUp);
    c->addStretch();

    // Half the window's width, centred.
    auto* row = new QWidget(this);
    auto* r = new QHBoxLayout(row);
    r->addStretch(1);
    // The column has two of the four stretch parts, hence half the width.
    r->addWidget(column, 2);
    r->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(row);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);

    connect(m_signIn, &QPushButton::clicked, this, [this] { signin(m_email->text(), m_password->text()); });
    // Enter goes through the button's click, which does nothing while the button is disabled, so
    // the key cannot start a second request either.
    connect(m_password, &QLineEdit::returnPressed, m_signIn, &QPushButton::click);
    connect(reset, &QPushButton::clicked, this, &Signinpage::askReset);
    connect(signUp, &QPushButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->push(new SignUPpage);
    });
}

void Signinpage::signin(const QString& email, const QString& password)
{
    // One request at a time: a second press would sign in twice.
    if (!m_signIn->isEnabled())
        return;
    m_signIn->setEnabled(false);
    QPointer<Signinpage> self(this);
    hosted::supabase().signInWithPassword(email, password, [self](Status done) {
        if (!self)
            return;
        // Switched on before the outcome is looked at, so each of the error returns below leaves a
        // form that can be used again.
        self->m_signIn->setEnabled(true);
        if (!done) {
            SnackBarExtension::sshowSnackBarrr(self, done.failure().userText());
            return;
        }
        // The account is an administrator's: signed in by anyone else it
        // is signed out again at once.
        SqlDb db;
        // Runs only after the sign-in has succeeded, because it needs the id of the user who is
        // now signed in.
        if (Status recorded = account::recordHostedSigner(db, hosted::supabase().currentUserId()); !recorded) {
            // The result is ignored, and the message shown is the reason why recording failed.
            hosted::supabase().signOut([](Status) {});
            SnackBarExtension::sshowSnackBarrr(self, recorded.failure().userText());
            return;
        }
        snackbar::show(self->window(), S::hostedSignedIn(), QColor(0x2E7D32));
        // Back to the page under the account pages.
        if (Navigator* nav = Navigator::of(self)) {
            // Account pages can lie on top of each other, since the registration pushes another
            // sign-in page. A stack of a start page, Signinpage, SignUPpage and Signinpage is
            // popped three times, down to the start page. The depth test keeps the last page in
            // place whatever its name. The names must match the object names set in the pages'
            // constructors. The loop uses nav and not self, as this page may be among those
            // popped.
            while (nav->depth() > 1 && (nav->top()->objectName() == QLatin1String("Signinpage")
                                        || nav->top()->objectName() == QLatin1String("SignUPpage")
                                        || nav->top()->objectName() == QLatin1String("ResetPassword")))
                nav->pop();
        }
    });
}

// An empty address does nothing. Otherwise the mail is requested and the reset page opens with the
// address filled in. The request's callback captures nothing, so it does not matter whether this
// page still exists when the answer comes.
void Signinpage::askReset()
{
    const QString email = m_email->text();
    if (email.isEmpty())
        return;
    // Whatever the answer, the reset page opens at once.
    hosted::supabase().resetPasswordForEmail(email, [](Status) {});
    if (Navigator* nav = Navigator::of(this))
        nav->push(new ResetPassword(email));
}
