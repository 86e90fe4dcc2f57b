/*
 * Registers a new hosted account. The button first runs a local check of the inputs, and only a
 * clean result sends the sign-up request with the name, phone and chosen country attached. Success
 * opens a dialog asking to confirm the e-mail, and its button pushes the sign-in page. The country
 * is held in one member that the picker changes through setCountry(), so the code and flag on
 * screen match what is sent.
 */
#include "ui/account/signuppage.h"

#include "base/assets.h"
#include "base/texts/s.h"
#include "platform/hosted/hostedclient.h"
#include "ui/account/accountwidgets.h"
#include "ui/account/countrypicker.h"
#include "ui/account/signinpage.h"
#include "ui/shell/navigator.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/snackbarextension.h"
#include "ui/widgets/snackbar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

SignUPpage::SignUPpage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SignUPpage"));
    setAutoFillBackground(true);
    auto* bar = new PageBar(S::accountSignUp(), this);
    bar->setTitleAlignment(Qt::AlignCenter);
    bar->backButton()->setToolTip(S::loginTitle());

    auto* column = new QWidget(this);
    auto* c = new QVBoxLayout(column);
    c->setSpacing(12);
    c->addWidget(accountwidgets::picture(QStringLiteral("assets/Regester.svg"), column));
    m_fullName = accountwidgets::field(S::accountFullName(), column);
    m_fullName->setObjectName(QStringLiteral("fullName"));
    m_email = accountwidgets::field(S::accountEmail(), column);
    m_email->setObjectName(QStringLiteral("email"));
    m_phone = accountwidgets::field(S::captionPhone(), column);
    m_phone->setObjectName(QStringLiteral("phone"));
    // Keeps the number's digits and sign in their usual order when the interface runs from right
    // to left.
    m_phone->setLayoutDirection(Qt::LeftToRight);

    auto* countryBox = new QWidget(column);
    auto* cb = new QHBoxLayout(countryBox);
    cb->setContentsMargins(0, 0, 0, 0);
    m_dialCode = new QLabel(countryBox);
    m_dialCode->setObjectName(QStringLiteral("dialCode"));
    m_flag = new QLabel(countryBox);
    m_flag->setObjectName(QStringLiteral("flag"));
    auto* drop = new QToolButton(countryBox);
    drop->setObjectName(QStringLiteral("pickCountry"));
    drop->setArrowType(Qt::DownArrow);
    cb->addWidget(m_dialCode);
    cb->addWidget(m_flag);
    cb->addWidget(drop);
    auto* phoneRow = new QHBoxLayout;
    // The number takes four fifths of the row, and the dialling code, flag and arrow share the
    // rest.
    phoneRow->addWidget(m_phone, 4);
    phoneRow->addWidget(countryBox, 1);

    m_password = accountwidgets::field(S::usersEditPassword(), column, true);
    m_password->setObjectName(QStringLiteral("password"));
    m_confirmation = accountwidgets::field(S::accountConfirmPassword(), column, true);
    m_confirmation->setObjectName(QStringLiteral("confirmation"));
    m_register = accountwidgets::button(S::accountSignUp(), QStringLiteral("#1565C0"), column);
    m_register->setObjectName(QStringLiteral("register"));

    c->addWidget(m_fullName);
    c->addWidget(m_email);
    c->addLayout(phoneRow);
    c->addWidget(m_password);
    c->addWidget(m_confirmation);
    c->addWidget(m_register);
    c->addStretch();

    auto* row = new QWidget(this);
    auto* r = new QHBoxLayout(row);
    r->addStretch(1);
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

    connect(drop, &QToolButton::clicked, this, &SignUPpage::pickCountry);
    connect(m_register, &QPushButton::clicked, this, &SignUPpage::regesrtsuppa);
    // As on the sign-in page, a click on a disabled button has no effect, so Enter cannot send the
    // form twice.
    connect(m_confirmation, &QLineEdit::returnPressed, m_register, &QPushButton::click);
    // Shows the member's initial country, so code and flag are filled before anything has been
    // picked.
    setCountry(m_country);
}

// The one place that changes the country. Assigning m_country directly would leave the code and
// flag of the previous one on screen.
void SignUPpage::setCountry(const account::CountryChoice& choice)
{
    m_country = choice;
    m_dialCode->setText(choice.dialCode);
    m_flag->setPixmap(QPixmap(assets::path(CountryPicker::flagAsset(choice.code))));
}

void SignUPpage::pickCountry()
{
    auto list = account::countries();
    // If the list cannot be had, the country chosen so far stays in force.
    if (!list) {
        snackbar::showError(this, list.failure().userText());
        return;
    }
    auto* picker = new CountryPicker(list.value(), this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // Only accepting changes the country; closing the picker in another way emits rejected and
    // changes nothing. Deletion on close is deferred to the event loop, so the picker can still be
    // read here.
    connect(picker, &QDialog::accepted, this, [this, picker] {
        if (picker->chosen())
            setCountry(account::choiceOf(*picker->chosen()));
    });
    picker->open();
}

void SignUPpage::regesrtsuppa()
{
    if (!m_register->isEnabled())
        return;
    using account::SignUpCheck;
    // One problem is reported per press. A bad phone or e-mail gets the focus and a red border,
    // while differing passwords get a message, because neither of the two fields alone is wrong.
    switch (account::checkSignUp(m_email->text(), m_phone->text(), m_password->text(), m_confirmation->text())) {
    case SignUpCheck::BadPhone:
        m_phone->setFocus();
        // A new style sheet replaces the whole earlier one, so the font size and padding of
        // accountwidgets::field() are repeated next to the border.
        m_phone->setStyleSheet(QStringLiteral("QLineEdit { font-size: 14pt; padding: 4px 8px; border: 2px solid #C62828; }"));
        return;
    case SignUpCheck::BadEmail:
        m_email->setFocus();
        m_email->setStyleSheet(QStringLiteral("QLineEdit { font-size: 14pt; padding: 4px 8px; border: 2px solid #C62828; }"));
        return;
    case SignUpCheck::PasswordsDiffer:
        SnackBarExtension::sshowSnackBarrr(this, S::signUpPasswordsDiffer());
        return;
    case SignUpCheck::Ok:
        break;
    }
    // Red borders left by earlier tries go only here, once all checks have passed.
    m_phone->setStyleSheet(QString());
    m_email->setStyleSheet(QString());
    m_register->setEnabled(false);
    // The answer may come after the page is gone, so the callback tests this pointer before using
    // the page.
    QPointer<SignUPpage> self(this);
    hosted::supabase().signUp(m_email->text(), m_password->text(),
                              account::signUpData(m_fullName->text(), m_phone->text(), m_country),
                              [self](Result<bool> done) {
                                  if (!self)
                                      return;
                                  self->m_register->setEnabled(true);
                                  // Only a failure is told apart here; the bool inside a
                                  // successful result is not looked at.
                                  if (!done) {
                                      SnackBarExtension::sshowSnackBarrr(self, done.failure().userText());
                                      return;
                                  }
                                  self->confirmEmail();
                              });
}

void SignUPpage::confirmEmail()
{
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("confirmEmail"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QLabel(S::PleaseConfirmEmailAsShown(), dialog);
    QFont f = text->font();
    f.setBold(true);
    f.setPointSize(14);
    text->setFont(f);
    layout->addWidget(text);
    auto* gif = new QLabel(dialog);
    // The movie belongs to the label, so it is deleted together with the dialog. The empty format
    // lets Qt detect the type from the data.
    auto* movie = new QMovie(assets::path(QStringLiteral("assets/giff.gif")), QByteArray(), gif);
    gif->setMovie(movie);
    movie->start();
    layout->addWidget(gif, 0, Qt::AlignHCenter);
    auto* ok = new QPushButton(S::OK(), dialog);
    ok->setObjectName(QStringLiteral("confirmOk"));
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The dialog is a child of the page, so the captured page outlives this connection. Closing
    // the dialog without this button leaves the user on the registration page.
    connect(ok, &QPushButton::clicked, dialog, [this, dialog] {
        // Closed first, so that the modal dialog does not block the page pushed next.
        dialog->accept();
        // The sign-in page over the registration.
        if (Navigator* nav = Navigator::of(this))
            nav->push(new Signinpage);
    });
    dialog->open();
}
