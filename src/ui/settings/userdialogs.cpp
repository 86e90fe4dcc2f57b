/*
 * Builds the modal windows for deleting and editing a user, sized from the window they open over.
 * The delete confirmation only asks: it comes back unopened, and whoever opens it does the
 * deleting on its accepted signal. The refusal opens itself and just informs. The edit dialog does
 * its own write: save() checks the permission, hands the three texts to the account code and calls
 * accept() only when nothing failed and nothing was refused, so its accepted signal means the
 * change went through.
 */
#include "ui/settings/userdialogs.h"

#include "base/texts/s.h"

#include "data/sqldb.h"
#include "domain/account/userform.h"
#include "ui/settings/pageaccess.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A modal dialog without a close button of its window: only its own buttons
// close it.
void makeModal(QDialog* dialog, int width)
{
    // CustomizeWindowHint switches off the default window decorations, so only the hints listed
    // here remain: a title bar without buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setModal(true);
    dialog->setFixedWidth(width);
}

// A name of any script keeps its own order inside the Arabic sentence.
QString isolated(const QString& text)
{
    // U+2068 takes its direction from the first strong character of the text and U+2069 ends that
    // run, so a Latin name reads left to right without reordering the words around it.
    return QChar(0x2068) + text + QChar(0x2069);
}

// Measures the top-level window, not the widget passed in, so a dialog opened from a narrow panel
// still gets its share of the whole window. Without a parent 1200 stands in, which makes a 30
// percent dialog 360 wide.
int windowWidth(const QWidget* parent)
{
    return parent ? parent->window()->width() : 1200;
}

QLabel* iconLabel(const QIcon& icon, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(icon.pixmap(48, 48));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(15);
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel* wrapped(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    return label;
}

} // namespace

namespace userdialogs {

// The caller must connect to accepted before it calls open(), and must not keep the pointer: the
// dialog deletes itself once either button closes it.
QDialog* deleteConfirmation(QWidget* parent, const QString& name)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("userDeleteConfirmation"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The 320 floor keeps the text readable over a small window: 1000 wide gives 300, raised to
    // 320, while 1600 gives 480.
    makeModal(dialog, std::max(320, windowWidth(parent) * 30 / 100));
    dialog->setWindowTitle(S::usersDeleteTitle());

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(iconLabel(dialog->style()->standardIcon(QStyle::SP_TrashIcon), dialog));
    layout->addWidget(titleLabel(S::usersDeleteTitle(), dialog));
    // The quotation marks stay outside the isolated name, so they follow the direction of the
    // sentence and not that of the name.
    auto* question = wrapped(S::usersDeleteAsk() + QLatin1Char('"') + isolated(name)
                                 + QLatin1Char('"') + S::usersDeleteAskEnd(),
                             QString(), dialog);
    question->setObjectName(QStringLiteral("question"));
    layout->addWidget(question);
    layout->addWidget(wrapped(S::usersCannotUndo(), QStringLiteral("color: #c62828;"),
                              dialog));

    auto* cancel = new QPushButton(S::Cancel(), dialog);
    auto* remove = new QPushButton(S::actionDelete(), dialog);
    remove->setStyleSheet(QStringLiteral("background: #c62828; color: white; padding: 6px 18px;"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(remove, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addWidget(remove);
    layout->addLayout(buttons);
    return dialog;
}

// Unlike the confirmation it has no outcome to wait for, so it opens itself. The returned pointer
// is good only until the dialog closes, because it deletes itself then.
QDialog* showDeleteRefusal(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("userDeleteRefusal"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    makeModal(dialog, std::max(320, windowWidth(parent) * 30 / 100));
    dialog->setWindowTitle(S::usersCannotDeleteTitle());

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(iconLabel(dialog->style()->standardIcon(QStyle::SP_MessageBoxWarning), dialog));
    layout->addWidget(titleLabel(S::usersCannotDeleteTitle(), dialog));
    layout->addWidget(wrapped(S::usersOnlyAdmin(), QString(), dialog));
    layout->addWidget(wrapped(S::usersOneAdminNeeded(), QStringLiteral("color: #616161;"),
                              dialog));
    auto* ok = new QPushButton(S::usersUnderstood(), dialog);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    dialog->open();
    return dialog;
}

} // namespace userdialogs

// Starts from the name and login name the caller has already decrypted. The cipher is held as a
// member of its own, for the write in save(). Deletion on close is not set here; the opener has to
// ask for it.
UserEditDialog::UserEditDialog(qint64 userId, const securete::Cipher& cipher, const QString& name,
                               const QString& username, QWidget* parent)
    : QDialog(parent)
    , m_userId(userId)
    , m_cipher(cipher)
{
    setObjectName(QStringLiteral("userEditDialog"));
    // Forty percent of the window, held between 400 and 500: 900 wide gives 360 and so 400, 1200
    // gives 480, and 1600 gives 640 and so 500.
    makeModal(this, std::clamp(windowWidth(parent) * 40 / 100, 400, 500));
    setWindowTitle(S::usersEditTitle());

    auto* header = new QHBoxLayout;
    header->addWidget(titleLabel(S::usersEditTitle(), this), 1);
    // makeModal() leaves the title bar without a close button, so the header carries this one. It
    // rejects, just as cancel does.
    auto* close = new QPushButton(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString(), this);
    close->setObjectName(QStringLiteral("close"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);

    using userwidgets::Kind;
    m_name = userwidgets::field(S::usersEditName(), QStringLiteral("editName"), Kind::Text, this, true);
    m_username = userwidgets::field(S::loginUserName(), QStringLiteral("editUsername"), Kind::Text, this, true);
    m_password = userwidgets::field(S::usersEditPassword(), QStringLiteral("editPassword"), Kind::Password, this, true);
    // Only the two names are filled in. The password field starts empty, so an untouched one
    // reaches save() as an empty text.
    m_name.edit->setText(name);
    m_username.edit->setText(username);

    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("editFailure"));
    m_failure->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_failure->setWordWrap(true);
    m_failure->hide();

    auto* cancel = new QPushButton(S::Cancel(), this);
    m_save = new QPushButton(S::usersSaveChanges(), this);
    m_save->setObjectName(QStringLiteral("editSave"));
    // As the default button it is also pressed by Enter from a text field.
    m_save->setDefault(true);
    m_save->setStyleSheet(QStringLiteral("background: #1565C0; color: white; padding: 6px 18px;"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &UserEditDialog::save);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(m_name.layout);
    layout->addLayout(m_username.layout);
    layout->addLayout(m_password.layout);
    layout->addWidget(m_failure);
    layout->addLayout(buttons);
}

void UserEditDialog::save()
{
    // Messages of an earlier attempt go first, or they would stand beside the result of this one.
    // The password field is left out because save() never puts an error on it.
    userwidgets::showError(m_name, {});
    userwidgets::showError(m_username, {});
    m_failure->hide();
    // Asked at the moment of saving, since the dialog may have been open for a while. A refusal
    // leaves it open with the typed texts intact.
    if (!pageaccess::permittedNow(this, nullptr, account::Guard::AdminOnly))
        return;
    auto edited = account::editFromForm(pos::sqldb(), m_cipher, m_userId,
                                        {m_name.edit->text(), m_username.edit->text(), m_password.edit->text()});
    // A failure means the edit could not be carried out at all. It belongs to no single field, so
    // it shows above the buttons.
    if (!edited) {
        m_failure->setText(edited.failure().userText());
        m_failure->show();
        return;
    }
    // The edit ran but may carry a reason for turning the input down; an empty optional means
    // there was none. Reasons about a name go under that field, and the rest share the label above
    // the buttons.
    if (const auto refused = edited.value()) {
        using account::EditRefusal;
        const QString text = account::refusalText(*refused);
        if (*refused == EditRefusal::NameEmpty || *refused == EditRefusal::NameTaken) {
            userwidgets::showError(m_name, text);
        } else if (*refused == EditRefusal::UsernameEmpty || *refused == EditRefusal::UsernameTaken) {
            userwidgets::showError(m_username, text);
        } else {
            m_failure->setText(text);
            m_failure->show();
        }
        return;
    }
    accept();
}
