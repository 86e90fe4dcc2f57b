/*
 * Asks for a user name and password and closes as accepted once account::attemptLogin agrees. The
 * name can be typed or taken from a picker of the given users, which only fills the name field.
 * While users exist, the dialog resists being closed without a login; with an empty list it can be
 * dismissed. Repeated failures bring a waiting time for the name entered: showWait displays it and
 * counts it down with a timer, and login reports it in an error dialog on top.
 */
#include "ui/home/logindialog.h"

#include "base/assets.h"
#include "base/bidi.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/login.h"
#include "domain/account/loginthrottle.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QIcon eyeIcon(bool hidden)
{
    return QIcon::fromTheme(hidden ? QStringLiteral("view-hidden") : QStringLiteral("view-visible"));
}

} // namespace

LoginDialog::LoginDialog(SqlDb& db, const securete::Cipher& cipher, const Rows& users, const QString& userName,
                         QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_cipher(cipher)
    , m_users(users)
{
    setObjectName(QStringLiteral("loginDialog"));
    setModal(true);
    setWindowTitle(S::loginTitle());
    // With users present the close button goes; keyPressEvent and closeEvent block the other ways
    // out under the same condition.
    if (!m_users.isEmpty())
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    // Three tenths of the parent window, but at least 320 pixels: a window 1920 wide gives 576,
    // one 1000 wide gives 320 instead of 300. Without a parent the width stays free.
    if (parent && parent->window())
        setFixedWidth(qMax(320, int(parent->window()->width() * 0.3)));

    auto* image = new QLabel(this);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(QPixmap(assets::path(QStringLiteral("img/20251009_165526.png"))).scaledToHeight(80, Qt::SmoothTransformation));
    auto* title = new QLabel(S::loginTitle(), this);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(image);
    layout->addWidget(title);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(
        QStringLiteral("background: #FFF8E1; color: #5D4037; border: 1px solid #FFCA28; border-radius: 6px; padding: 6px;"));
    // Takes no room until showNotice gives it a text.
    m_notice->hide();
    layout->addWidget(m_notice);

    if (m_users.isEmpty()) {
        auto* none = new QLabel(S::loginNoUsers(), this);
        none->setObjectName(QStringLiteral("noUsers"));
        none->setAlignment(Qt::AlignCenter);
        layout->addWidget(none);
    } else {
        m_picker = new QComboBox(this);
        m_picker->setObjectName(QStringLiteral("userPicker"));
        for (const Row& row : m_users) {
            auto name = m_cipher.decrypt(row.text(QStringLiteral("name")));
            if (!name)
                qWarning() << "user" << row.integer(QStringLiteral("id")) << "name:" << name.failure().detail;
            // A name that cannot be decrypted still gets an empty entry. Skipping it would shift
            // the rows after it, and chooseUser takes the picker's index as the index in m_users.
            m_picker->addItem(name.valueOr(QString()));
        }
        // The picker never shows a selected entry, only the chosen name.
        m_picker->setPlaceholderText(S::loginChooseUser());
        m_picker->setCurrentIndex(-1);
        // activated comes from the user's choice alone, not from setCurrentIndex, so chooseUser
        // can set the picker back without calling itself.
        connect(m_picker, &QComboBox::activated, this, &LoginDialog::chooseUser);
        layout->addWidget(m_picker);
    }

    m_userName = new QLineEdit(userName, this);
    m_userName->setObjectName(QStringLiteral("userName"));
    m_userName->setPlaceholderText(S::loginUserName());
    m_userName->addAction(QIcon::fromTheme(QStringLiteral("avatar-default")), QLineEdit::LeadingPosition);
    connect(m_userName, &QLineEdit::textChanged, this, &LoginDialog::userNameEdited);
    layout->addWidget(m_userName);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setPlaceholderText(S::loginPassword());
    m_password->setEchoMode(QLineEdit::Password);
    m_password->addAction(QIcon::fromTheme(QStringLiteral("dialog-password")), QLineEdit::LeadingPosition);
    // Shows the hidden state, matching the echo mode set above; togglePasswordShown changes both
    // together.
    m_eye = m_password->addAction(eyeIcon(true), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("eye"));
    connect(m_eye, &QAction::triggered, this, &LoginDialog::togglePasswordShown);
    layout->addWidget(m_password);

    m_loginButton = new QPushButton(S::loginButton(), this);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    // The main Enter key logs in from anywhere in the dialog (keyPressEvent);
    // no button is the dialog's default, so the keypad's Enter does nothing.
    m_loginButton->setAutoDefault(false);
    m_loginButton->setMinimumHeight(40);
    connect(m_loginButton, &QPushButton::clicked, this, &LoginDialog::login);
    layout->addWidget(m_loginButton);

    m_wait = new QLabel(this);
    m_wait->setObjectName(QStringLiteral("loginWait"));
    m_wait->setAlignment(Qt::AlignCenter);
    m_wait->setWordWrap(true);
    m_wait->setStyleSheet(QStringLiteral("QLabel { color: #C62828; font-weight: bold; }"));
    layout->addWidget(m_wait);
    m_waitTimer = new QTimer(this);
    m_waitTimer->setInterval(1000);
    connect(m_waitTimer, &QTimer::timeout, this, &LoginDialog::showWait);
    // The wait belongs to a user name, so each edit of the name looks it up again.
    connect(m_userName, &QLineEdit::textChanged, this, &LoginDialog::showWait);
    // A name passed to the constructor was set before the signal was connected, so its wait has to
    // be looked up here.
    showWait();
}

void LoginDialog::showWait()
{
    // Without users there is nobody to wait for, and the database is not asked.
    const int wait = m_users.isEmpty() ? 0
                                       : account::secondsToWait(m_db, m_userName->text(),
                                                                QDateTime::currentSecsSinceEpoch());
    m_wait->setText(wait > 0 ? S::rightsLoginWait().arg(wait) : QString());
    m_wait->setVisible(wait > 0);
    // The timer runs just while a wait is left. Each tick asks for the remaining seconds again
    // instead of counting down by itself, and the tick that finds 0 hides the line and stops the
    // timer.
    if (wait > 0)
        m_waitTimer->start();
    else
        m_waitTimer->stop();
}

QString LoginDialog::userName() const
{
    return m_userName->text();
}

void LoginDialog::login()
{
    // One reading of the clock serves both the attempt and the wait reported after it, so the two
    // cannot disagree by a second.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    switch (account::attemptLogin(m_db, m_cipher, m_userName->text(), m_password->text(), now)) {
    case account::LoginCheck::MissingFields:
        showErrorDialog(S::loginFillAll());
        return;
    case account::LoginCheck::WrongCredentials: {
        // From the fifth failure on, the wait the next attempt faces.
        const int wait = account::secondsToWait(m_db, m_userName->text(), now);
        QString text = S::loginWrong();
        // The wait keeps its own direction in a dialog of the other one.
        if (wait > 0)
            text += QStringLiteral("\n") + bidi::isolate(S::rightsLoginWait().arg(wait));
        // The countdown starts before the message opens, since this failure may have begun or
        // lengthened the wait.
        showWait();
        showErrorDialog(text);
        return;
    }
    // The attempt came while an earlier wait was still running; the user is told the time left.
    case account::LoginCheck::Waiting:
        showWait();
        showErrorDialog(bidi::isolate(S::rightsLoginWait().arg(account::secondsToWait(m_db, m_userName->text(), now))));
        return;
    case account::LoginCheck::LoggedIn:
        accept();
        return;
    }
}

void LoginDialog::showNotice(const QString& text)
{
    m_notice->setText(text);
    // An empty text takes the notice away again.
    m_notice->setVisible(!text.isEmpty());
    // The card's width is fixed: the wrapped text gets the height its lines
    // take at that width, and the card grows by it.
    const QMargins margins = layout()->contentsMargins();
    // Equal minimum and maximum mean that the constructor fixed the width; otherwise the size hint
    // stands in. The layout margins are not available to the text: a card of 320 with 10 on each
    // side leaves 300.
    const int width = (minimumWidth() == maximumWidth() ? minimumWidth() : sizeHint().width()) - margins.left()
                      - margins.right();
    m_notice->setMinimumHeight(m_notice->heightForWidth(width));
    adjustSize();
}

void LoginDialog::keyPressEvent(QKeyEvent* event)
{
    // Return together with Shift, Ctrl or another modifier is not taken as a login.
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
        login();
        return;
    }
    // QDialog would reject on Escape; swallowing the key keeps the dialog open.
    if (event->key() == Qt::Key_Escape && !m_users.isEmpty())
        return;
    QDialog::keyPressEvent(event);
}

void LoginDialog::closeEvent(QCloseEvent* event)
{
    // Covers closing by the window system, which can still ask after the close button is gone.
    if (!m_users.isEmpty() && result() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void LoginDialog::chooseUser(int index)
{
    // The picker shows the chosen user's name, or the prompt; a row that
    // cannot be chosen leaves it as it was.
    const auto refuse = [this] { m_picker->setCurrentIndex(m_chosenIndex); };
    if (index < 0 || index >= m_users.size())
        return refuse();
    const Row& row = m_users.at(index);
    // A row without an id, or with id 0, is no user one can log in as; 0 stands for nobody logged
    // in.
    if (row.isNull(QStringLiteral("id")) || row.integer(QStringLiteral("id")) == 0)
        return refuse();
    // The picker lists the display name, but the login needs the user name, which is decrypted
    // only now. If that fails, the name field keeps its text.
    auto username = m_cipher.decrypt(row.text(QStringLiteral("username")));
    if (!username)
        return refuse();
    m_chosenIndex = index;
    // Setting the text fires textChanged, so userNameEdited goes out and the wait of the chosen
    // user appears at once.
    m_userName->setText(username.value());
    m_password->setFocus();
}

void LoginDialog::togglePasswordShown()
{
    // Echo mode and icon are both derived from the flag after it flips; the typed text stays.
    m_hidePassword = !m_hidePassword;
    m_password->setEchoMode(m_hidePassword ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setIcon(eyeIcon(m_hidePassword));
}

// Opens the message over the login dialog and returns without waiting for the answer. The login
// dialog stays open beneath it with its fields unchanged, so the user can correct them and try
// again.
void LoginDialog::showErrorDialog(const QString& message)
{
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("loginError"));
    // No pointer to the dialog is kept, so it has to delete itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(S::loginErrorTitle());

    auto* icon = new QLabel(dialog);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(24, 24));
    auto* title = new QLabel(S::loginErrorTitle(), dialog);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* header = new QHBoxLayout;
    header->addWidget(icon);
    header->addWidget(title);
    header->addStretch();

    auto* text = new QLabel(message, dialog);
    text->setObjectName(QStringLiteral("message"));
    auto* ok = new QPushButton(S::loginErrorOk(), dialog);
    ok->setObjectName(QStringLiteral("ok"));
    connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(header);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // With the focus on the button, the message can be dismissed from the keyboard.
    ok->setFocus();
    dialog->open();
}
