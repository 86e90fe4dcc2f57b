/*
 * Shows administrators the shop's users beside a form that adds one and the switches for the login
 * lock and for remembering the login. The constructor asks for admission once and builds both
 * panels; without admission they stay hidden and no user is read. After that each action asks
 * permitted() again, calls the account code and, where the users may have changed, has
 * updaterows() read the list afresh, so rows are never patched in place. Adding, listing and
 * editing also need m_cipher, which is empty when no cipher could be configured.
 */
#include "ui/settings/usersandsecurityscreen.h"

#include "base/bidi.h"
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/selsec.h"
#include "data/sqldb.h"
#include "domain/account/login.h"
#include "domain/account/loginprefs.h"
#include "domain/account/loginthrottle.h"
#include "domain/account/shoplock.h"
#include "domain/account/users.h"
#include "ui/settings/pageaccess.h"
#include "ui/settings/permissionsdialog.h"
#include "ui/settings/userdialogs.h"
#include "ui/shell/movedusers.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The relative widths of the list's columns: #, user name, full name, type,
// actions.
constexpr int kColumnFlex[] = {1, 3, 3, 2, 3};

// fromTheme() gives a null icon where the desktop has no icon theme or the theme lacks this name,
// so a drawn glyph takes its place.
QIcon securityIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("security-high"));
    return themed.isNull() ? QIcon(icons::pixmap(icons::Glyph::Person, 28, QColor(0x0D47A1))) : themed;
}

QLabel* cell(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// A round badge with the first letter of the login name.
QLabel* initialBadge(const QString& username, QWidget* parent)
{
    // Trimming comes first so that a leading blank is not taken for the initial: " sam" gives "S",
    // while an empty or blank name gives "?".
    const QString initial = username.trimmed().isEmpty() ? QStringLiteral("?") : username.trimmed().left(1).toUpper();
    auto* badge = new QLabel(initial, parent);
    badge->setFixedSize(30, 30);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(
        QStringLiteral("background: #1E88E5; color: white; border-radius: 15px; font-weight: bold;"));
    return badge;
}

QToolButton* actionButton(const QIcon& icon, const QString& tooltip, const QString& name, const QString& color,
                          QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 6px; padding: 4px; }").arg(color));
    return b;
}

// A titled switch row of the security section.
QWidget* switchRow(const QString& title, const QString& line, CustomSwitch* sw, QWidget* parent)
{
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("switchRow"));
    // The selector limits the style to the frame itself; a bare rule would also paint the labels
    // and the switch inside it.
    row->setStyleSheet(QStringLiteral("#switchRow { background: #F5F7FA; border-radius: 8px; }"));
    auto* texts = new QVBoxLayout;
    auto* t = new QLabel(title, row);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    texts->addWidget(t);
    auto* l = new QLabel(line, row);
    l->setStyleSheet(QStringLiteral("color: #607D8B;"));
    texts->addWidget(l);
    auto* layout = new QHBoxLayout(row);
    layout->addLayout(texts, 1);
    // The switch arrives without a parent; from here on the row owns it and deletes it.
    sw->setParent(row);
    layout->addWidget(sw);
    return row;
}

} // namespace

UsersAndSecurityScreen::UsersAndSecurityScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UsersAndSecurityScreen"));
    // The answer is kept because updaterows() must go on refusing to read users on a screen that
    // was not admitted.
    m_admitted = pageaccess::admitOrLeave(this, nullptr, account::Guard::AdminOnly);
    // Only a usable cipher is kept. When the configuration fails m_cipher stays empty, and the
    // methods that need it test it before dereferencing it.
    if (auto cipher = securete::configuredCipher())
        m_cipher = cipher.value();

    m_bar = new PageBar(securityIcon(), this);
    m_bar->setTitle(S::usersPageTitle());
    auto* refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setIcon(icons::pixmap(icons::Glyph::Refresh, 24, QColor(0x0D47A1)));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, &UsersAndSecurityScreen::updaterows);
    m_bar->addEnd(refresh);

    m_formPanel = buildFormPanel();
    m_listPanel = buildListPanel();
    auto* body = new QHBoxLayout;
    body->addWidget(m_formPanel);
    // The list takes all the width left over; the form's share is fixed in resizeEvent().
    body->addWidget(m_listPanel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);

    // This comes after both panels are built, so that member pointers such as m_formPanel, which
    // resizeEvent() uses, are valid even on a refused screen.
    if (!m_admitted) {
        // Nothing of the users shows to someone the lock refuses.
        m_formPanel->hide();
        m_listPanel->hide();
        return;
    }
    // The switches were built in the off position; the stored values are put in only now, once
    // admission is certain.
    m_lock->setValue(account::loginLock(pos::sqldb()));
    m_remember->setValue(account::getRememberMeValue());
    updaterows();
}

QWidget* UsersAndSecurityScreen::buildFormPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("formPanel"));
    panel->setStyleSheet(QStringLiteral("#formPanel { background: white; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(panel);

    layout->addWidget(userwidgets::sectionTitle(S::usersAddNew(), panel));
    using userwidgets::Kind;
    m_name = userwidgets::field(S::usersFullName(), QStringLiteral("fullName"), Kind::Text, panel);
    m_username = userwidgets::field(S::usersUserName(), QStringLiteral("userName"), Kind::Text, panel);
    m_password = userwidgets::field(S::loginPassword(), QStringLiteral("password"), Kind::Password, panel);
    m_confirmation =
        userwidgets::field(S::usersConfirmPassword(), QStringLiteral("confirmation"), Kind::Password, panel);
    // The lambda holds its own copy of the field, so it does not depend on the loop's pointer.
    // textEdited fires for typing only, not for setText() or clear(), so an error disappears when
    // the user starts to correct that field.
    for (const userwidgets::Field* f : {&m_name, &m_username, &m_password, &m_confirmation}) {
        layout->addLayout(f->layout);
        const userwidgets::Field field = *f;
        connect(field.edit, &QLineEdit::textEdited, this, [field] { userwidgets::showError(field, {}); });
    }

    layout->addWidget(new QLabel(S::usersType(), panel));
    const auto option = [panel](const QString& text, const QString& name, icons::Glyph glyph) {
        auto* b = new QPushButton(QIcon(icons::pixmap(glyph, 20, QColor(0x455A64))), text, panel);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setMinimumHeight(36);
        b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #B0BEC5; border-radius: 8px; padding: 4px; }"
                                        "QPushButton:checked { background: #E3F2FD; border: 2px solid #1E88E5; "
                                        "font-weight: bold; }"));
        return b;
    };
    m_plainOption = option(S::usersPlain(), QStringLiteral("plainUser"), icons::Glyph::Person);
    m_adminOption = option(S::usersAdministrator(), QStringLiteral("administrator"), icons::Glyph::Check);
    // A click on a checkable button toggles it, so clicking the chosen type would leave neither
    // checked. selectType() sets both buttons again, which keeps exactly one of them on.
    connect(m_plainOption, &QPushButton::clicked, this, [this] { selectType(false); });
    connect(m_adminOption, &QPushButton::clicked, this, [this] { selectType(true); });
    auto* types = new QHBoxLayout;
    types->addWidget(m_plainOption);
    types->addWidget(m_adminOption);
    layout->addLayout(types);

    m_add = new QPushButton(panel);
    m_add->setObjectName(QStringLiteral("addUser"));
    m_add->setMinimumHeight(42);
    m_add->setStyleSheet(QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                        "stop:0 #1E88E5, stop:1 #0D47A1); color: white; border-radius: 8px; "
                                        "font-weight: bold; }"));
    m_typeError = new QLabel(panel);
    m_typeError->setObjectName(QStringLiteral("typeError"));
    // Plain text shows the message literally, even if it contains something that looks like
    // markup.
    m_typeError->setTextFormat(Qt::PlainText);
    m_typeError->setWordWrap(true);
    m_typeError->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_typeError->hide();
    layout->addWidget(m_typeError);
    connect(m_add, &QPushButton::clicked, this, &UsersAndSecurityScreen::add);
    layout->addWidget(m_add);
    // Has to follow the creation of both options and of m_add, because it sets the checks on the
    // first two and the caption on the third.
    selectType(false);

    layout->addSpacing(12);
    layout->addWidget(userwidgets::sectionTitle(S::usersSecurity(), panel));
    m_lock = new CustomSwitch(false, [this](bool on) { changeLock(on); });
    m_lock->setObjectName(QStringLiteral("lockSwitch"));
    // The lambda captures this and reads m_remember when the switch is used. Capturing the pointer
    // itself would copy it before this assignment has given it a value.
    m_remember = new CustomSwitch(false, [this](bool on) { changeSwitch(m_remember, &account::setRememberMeValue, on); });
    m_remember->setObjectName(QStringLiteral("rememberSwitch"));
    layout->addWidget(switchRow(S::usersLockProgram(), S::usersLockProgramHint(),
                                m_lock, panel));
    // What the lock off means: nobody needs to log in for the guarded work.
    auto* lockOff = new QLabel(S::rightsLockOffMeans(), panel);
    lockOff->setObjectName(QStringLiteral("lockOffNote"));
    lockOff->setWordWrap(true);
    lockOff->setStyleSheet(QStringLiteral("color: #8D6E63; padding: 0 8px;"));
    layout->addWidget(lockOff);
    layout->addWidget(
        switchRow(S::usersRemember(), S::usersRememberHint(), m_remember, panel));
    m_moveOld = new QPushButton(S::rightsMoveOldUsers(), panel);
    m_moveOld->setObjectName(QStringLiteral("moveOldUsers"));
    m_moveOld->setMinimumHeight(36);
    connect(m_moveOld, &QPushButton::clicked, this, &UsersAndSecurityScreen::moveOldUsers);
    layout->addWidget(m_moveOld);
    layout->addStretch(1);
    return panel;
}

QWidget* UsersAndSecurityScreen::buildListPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("listPanel"));
    panel->setStyleSheet(QStringLiteral("#listPanel { background: white; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(panel);

    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(S::usersSearch());
    m_search->setMinimumHeight(34);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 20, QColor(0x607D8B))), QLineEdit::LeadingPosition);
    // Every change of the text, typed or set by code, reads the users again with the new filter.
    connect(m_search, &QLineEdit::textChanged, this, &UsersAndSecurityScreen::updaterows);
    layout->addWidget(m_search);

    auto* header = new QFrame(panel);
    header->setObjectName(QStringLiteral("listHeader"));
    header->setStyleSheet(QStringLiteral("#listHeader { background: #E3F2FD; border-radius: 6px; }"));
    auto* h = new QHBoxLayout(header);
    const QStringList titles{QStringLiteral("#"), S::usersUserName(), S::usersFullName(),
                             S::usersTypeColumn(), S::usersActions()};
    // Header and rows take their stretch from the same array, which keeps the columns in line. The
    // parts add up to 12, so of 600 pixels to share "#" gets about 50 and the user name about 150.
    // A further title needs a further entry in kColumnFlex, or the index runs past its end.
    for (int i = 0; i < titles.size(); ++i)
        h->addWidget(cell(titles[i], header, true), kColumnFlex[i]);
    layout->addWidget(header);

    m_listMessage = new QLabel(panel);
    m_listMessage->setObjectName(QStringLiteral("listMessage"));
    m_listMessage->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_listMessage->setWordWrap(true);
    m_listMessage->hide();
    layout->addWidget(m_listMessage);

    auto* scroll = new QScrollArea(panel);
    // Lets the list follow the width of the viewport, so the rows stretch under the header instead
    // of staying at their own preferred size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget(scroll);
    m_list->setObjectName(QStringLiteral("userList"));
    m_list->setStyleSheet(QStringLiteral("#userList { background: white; }"));
    m_listLayout = new QVBoxLayout(m_list);
    // Keeps a few rows together at the top; otherwise they would spread over the whole height.
    m_listLayout->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_list);
    layout->addWidget(scroll, 1);
    return panel;
}

void UsersAndSecurityScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Thirty-five percent of the screen: 1200 wide gives the form 420 and leaves the rest to the
    // list.
    m_formPanel->setFixedWidth(width() * 35 / 100);
}

// Empties the list and fills it from the database, filtered by the search text. The old rows go
// before anything can fail, so after an error the list is empty under its message and does not
// show outdated users.
void UsersAndSecurityScreen::updaterows()
{
    if (!m_admitted)
        return;
    // A row's own button may be the caller: the old rows go once it returns.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        // takeAt() hands over the layout item but not the widget in it, so the two are disposed of
        // separately: the item at once, the widget by deleteLater().
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    // A message from an earlier run must not stay above a list that loads this time.
    m_listMessage->hide();
    if (!m_cipher) {
        // The constructor kept only the cipher and not the reason for its absence, so the
        // configuration is asked again for the text.
        m_listMessage->setText(securete::configuredCipher().failure().userText());
        m_listMessage->show();
        return;
    }
    auto users = account::listUsers(pos::sqldb(), *m_cipher, m_search->text());
    if (!users) {
        m_listMessage->setText(S::usersNotLoaded());
        m_listMessage->show();
        return;
    }
    for (const account::ListedUser& u : users.value())
        m_listLayout->addWidget(buildUserRow(u));
}

// Builds one row whose buttons carry the user's id. The user belongs to the result list in
// updaterows() and is gone when a button is clicked, so the lambdas capture copies and never the
// reference.
QWidget* UsersAndSecurityScreen::buildUserRow(const account::ListedUser& user)
{
    auto* row = new QFrame(m_list);
    row->setObjectName(QStringLiteral("userRow"));
    row->setProperty("userId", user.id);
    row->setStyleSheet(QStringLiteral("#userRow { border-bottom: 1px solid #ECEFF1; }"));
    auto* h = new QHBoxLayout(row);

    const QString unreadable = S::userRecordUnreadable();
    // A name without a value shows a substitute text, so the record stays visible and can still be
    // edited or deleted by its id.
    const QString username = user.username.value_or(unreadable);
    const QString name = user.name.value_or(unreadable);

    h->addWidget(cell(QString::number(user.id), row), kColumnFlex[0]);
    auto* login = new QWidget(row);
    auto* l = new QHBoxLayout(login);
    l->setContentsMargins(0, 0, 0, 0);
    // The badge gets an empty string for a missing name, which turns into "?"; the substitute text
    // would lend it a misleading first letter.
    l->addWidget(initialBadge(user.username.value_or(QString()), login));
    auto* loginText = new QLabel(username, login);
    loginText->setObjectName(QStringLiteral("rowUsername"));
    l->addWidget(loginText, 1);
    h->addWidget(login, kColumnFlex[1]);
    auto* nameLabel = cell(name, row);
    nameLabel->setObjectName(QStringLiteral("rowName"));
    h->addWidget(nameLabel, kColumnFlex[2]);
    auto* type = cell(user.administrator() ? S::usersAdminCell() : S::usersUserCell(), row);
    type->setObjectName(QStringLiteral("rowType"));
    type->setStyleSheet(user.administrator()
                            ? QStringLiteral("background: #FFF3E0; color: #E65100; border-radius: 8px; padding: 2px;")
                            : QStringLiteral("background: #E8F5E9; color: #2E7D32; border-radius: 8px; padding: 2px;"));
    h->addWidget(type, kColumnFlex[3]);

    auto* actions = new QWidget(row);
    auto* a = new QHBoxLayout(actions);
    a->setContentsMargins(0, 0, 0, 0);
    auto* permissions = actionButton(QIcon(icons::pixmap(icons::Glyph::Check, 20, QColor(0x6A1B9A))),
                                     S::usersRights(), QStringLiteral("rowPermissions"),
                                     QStringLiteral("#F3E5F5"), actions);
    auto* edit = actionButton(QIcon(icons::pixmap(icons::Glyph::Pencil, 20, QColor(0x1565C0))), S::actionEdit(),
                              QStringLiteral("rowEdit"), QStringLiteral("#E3F2FD"), actions);
    auto* remove = actionButton(QIcon(icons::pixmap(icons::Glyph::DeleteForever, 20, QColor(0xC62828))),
                                S::actionDelete(), QStringLiteral("rowDelete"), QStringLiteral("#FFEBEE"), actions);
    a->addStretch();
    a->addWidget(permissions);
    a->addWidget(edit);
    a->addWidget(remove);
    // The hold is lifted by login name and not by id, so the button appears only when the user is
    // held and that name could be read.
    if (user.held && user.username) {
        auto* lift = new QToolButton(actions);
        lift->setObjectName(QStringLiteral("rowLift"));
        lift->setText(S::rightsLiftHold());
        lift->setToolTip(S::rightsHeldTip());
        lift->setStyleSheet(QStringLiteral("QToolButton { background: #FFF3E0; color: #E65100; border-radius: 6px; "
                                           "padding: 4px 8px; font-weight: bold; }"));
        const QString held = *user.username;
        connect(lift, &QToolButton::clicked, this, [this, held] { liftHold(held); });
        a->addWidget(lift);
    }
    a->addStretch();
    h->addWidget(actions, kColumnFlex[4]);

    const qint64 id = user.id;
    connect(permissions, &QToolButton::clicked, this, [this, id, name] { openPermissions(id, name); });
    connect(edit, &QToolButton::clicked, this, [this, id] { openEdit(id); });
    connect(remove, &QToolButton::clicked, this, [this, id, name] { askDelete(id, name); });
    return row;
}

// The one place where the chosen type changes. It keeps m_administrator, the two option buttons
// and the caption of the add button in agreement; add() reads only m_administrator.
void UsersAndSecurityScreen::selectType(bool administrator)
{
    m_administrator = administrator;
    m_plainOption->setChecked(!administrator);
    m_adminOption->setChecked(administrator);
    m_add->setText(administrator ? S::usersAddAdmin() : S::usersAddUser());
}

// The action handlers go through this before they touch the users or the settings. m_admitted is
// settled once in the constructor, whereas this asks again for each action, so a screen left open
// does not rely on its old answer.
bool UsersAndSecurityScreen::permitted()
{
    return pageaccess::permittedNow(this, nullptr, account::Guard::AdminOnly);
}

// Clears the old errors, checks permission and cipher, then lets addFromForm() judge the input. A
// failure appears in a snackbar and a refusal beside its field; both leave the typed texts in
// place. Only a successful add empties the fields and rebuilds the list.
void UsersAndSecurityScreen::add()
{
    showAddRefusal(std::nullopt);
    if (!permitted())
        return;
    if (!m_cipher) {
        snackbar::showError(this, securete::configuredCipher().failure().userText());
        return;
    }
    // The texts are passed on as typed; this screen does no checking of its own.
    const account::AddForm form{m_name.edit->text(), m_username.edit->text(), m_password.edit->text(),
                                m_confirmation.edit->text(), m_administrator};
    // Must be read before the add: afterwards the new user would itself count and the answer would
    // no longer be about the file as it was.
    const bool firstUser = !account::anyUser(pos::sqldb());
    auto added = account::addFromForm(pos::sqldb(), *m_cipher, form);
    if (!added) {
        snackbar::showError(this, added.failure().userText());
        return;
    }
    if (added.value().refused) {
        showAddRefusal(added.value().refused);
        return;
    }
    for (const userwidgets::Field* f : {&m_name, &m_username, &m_password, &m_confirmation})
        f->edit->clear();
    // The first administrator of a file that had no users is the one at
    // the keyboard: logged in, to make the others, now that the file needs
    // a login.
    if (firstUser) {
        // The login works on the stored row and not on the form, so the new record is read back by
        // its id. If no row comes back, the login is skipped and the list is still rebuilt.
        const Rows made = account::readRowid(pos::sqldb(), added.value().userId);
        if (!made.isEmpty())
            account::handleLoginSuccess(pos::sqldb(), *m_cipher, made.first());
    }
    updaterows();
}

// Sets or clears each error in one pass. An empty optional equals none of the reasons, so
// std::nullopt empties every message. With a reason, the place that matches it gets the text and
// the others are cleared, so no earlier error survives.
void UsersAndSecurityScreen::showAddRefusal(std::optional<account::AddRefusal> refusal)
{
    using account::AddRefusal;
    const QString text = refusal ? account::refusalText(*refusal) : QString();
    userwidgets::showError(m_name, refusal == AddRefusal::NameEmpty ? text : QString());
    userwidgets::showError(m_username, refusal == AddRefusal::UsernameEmpty ? text : QString());
    userwidgets::showError(m_password, refusal == AddRefusal::PasswordEmpty ? text : QString());
    userwidgets::showError(m_confirmation, refusal == AddRefusal::ConfirmationDiffers ? text : QString());
    m_typeError->setText(refusal == AddRefusal::FirstUserNotAdministrator ? text : QString());
    m_typeError->setVisible(refusal == AddRefusal::FirstUserNotAdministrator);
}

void UsersAndSecurityScreen::openPermissions(qint64 userId, const QString& name)
{
    if (!permitted())
        return;
    auto* dialog = new PermissionsDialogg(name, userId, this);
    // The dialog is opened without waiting for it, so nothing here can delete it afterwards; it
    // has to delete itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Reads the record again by its id instead of using what the row shows, so the dialog starts from
// the current values even if the list is out of date.
void UsersAndSecurityScreen::openEdit(qint64 userId)
{
    if (!permitted() || !m_cipher)
        return;
    const Rows rows = account::readRowid(pos::sqldb(), userId);
    if (rows.isEmpty()) {
        // Deleted meanwhile on another workstation.
        updaterows();
        return;
    }
    const Row& row = rows.first();
    // A value that cannot be decrypted opens as an empty field. The list's substitute text is not
    // used here, since saving would write it as a real name.
    auto* dialog = new UserEditDialog(userId, *m_cipher, m_cipher->decrypt(row.text(QStringLiteral("name"))).valueOr({}),
                                      m_cipher->decrypt(row.text(QStringLiteral("username"))).valueOr({}), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // accepted comes only after the dialog has saved; a cancelled edit leaves the list as it is.
    connect(dialog, &QDialog::accepted, this, [this] {
        updaterows();
    });
    dialog->open();
}

// Only asks. The deletion hangs on the accepted signal, connected before open() because open()
// returns at once and the answer arrives later.
void UsersAndSecurityScreen::askDelete(qint64 userId, const QString& name)
{
    if (!permitted())
        return;
    QDialog* dialog = userdialogs::deleteConfirmation(this, name);
    connect(dialog, &QDialog::accepted, this, [this, userId] { deleteUser(userId); });
    dialog->open();
}

void UsersAndSecurityScreen::deleteUser(qint64 userId)
{
    // Asked a second time, because the confirmation may have stood open for any length of time
    // since askDelete() checked.
    if (!permitted())
        return;
    // There are three outcomes: a failure goes to the snackbar, the last administrator is kept and
    // the refusal explains why, and otherwise the user is gone. The list is read again after each
    // of them.
    auto deleted = account::deleteUser(pos::sqldb(), userId);
    if (!deleted)
        snackbar::showError(this, deleted.failure().userText());
    else if (deleted.value() == account::Deletion::LastAdministrator)
        userdialogs::showDeleteRefusal(this);
    updaterows();
}

void UsersAndSecurityScreen::liftHold(const QString& username)
{
    if (!permitted())
        return;
    if (Status lifted = account::liftHold(pos::sqldb(), username); !lifted)
        snackbar::showError(this, lifted.failure().userText());
    else
        snackbar::show(this, S::rightsHoldLifted().arg(bidi::isolate(username)), QColor(0x2E7D32));
    // Runs after a failure too, so the lift button reflects what is stored now and not what was
    // attempted.
    updaterows();
}

// Takes the setter as a function pointer, so a switch over a preference needs only its own store
// function. The setter runs before prefs::save(), which would otherwise save the previous value.
void UsersAndSecurityScreen::changeSwitch(CustomSwitch* sw, void (*store)(bool), bool on)
{
    if (!permitted())
        return;
    store(on);
    sw->setValue(on);
    if (Status saved = prefs::save(); !saved)
        snackbar::showError(this, saved.failure().userText());
}

void UsersAndSecurityScreen::changeLock(bool on)
{
    // The shop's lock, for every workstation: only a logged-in administrator.
    if (!permitted()) {
        // Puts the switch back to the stored state, since the requested change was not made.
        m_lock->setValue(account::loginLock(pos::sqldb()));
        return;
    }
    if (Status stored = account::setLoginLock(pos::sqldb(), on); !stored)
        snackbar::showError(this, stored.failure().userText());
    // Shows what is stored and not what was asked for: if turning the lock on fails while it is
    // stored as off, the switch returns to off.
    m_lock->setValue(account::loginLock(pos::sqldb()));
}

void UsersAndSecurityScreen::moveOldUsers()
{
    if (!permitted())
        return;
    const QString file = selsec::oldUsersFilePath();
    auto moved = selsec::conart(pos::sqldb(), file, selsec::MoveWhen::AdministratorAsked);
    if (!moved) {
        snackbar::showError(this, moved.failure().userText());
        return;
    }
    // Both counts must be zero for "nothing to move". With 0 moved and 3 already there, the
    // summary below still opens.
    if (moved.value().users == 0 && moved.value().alreadyThere == 0) {
        snackbar::show(this, S::rightsNothingToMove().arg(QDir::toNativeSeparators(file)), QColor(0x455A64));
        return;
    }
    // The summary gets a pointer to the cipher held by this screen, or null when there is none.
    movedusers::show(this, moved.value(), m_cipher ? &*m_cipher : nullptr, file);
    updaterows();
}
