/*
 * Loads the users a report can be run for and shows them as a numbered list. The order made by
 * users() is kept in m_users and in the list widget, so a row number is also an index into
 * m_users. Clicks and Enter both end in pick, which hands the user and the chooser itself to the
 * callback.
 */
#include "ui/reports/userchooser.h"

#include "base/cipher.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/users.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

QString UserChooser::nobody()
{
    return S::reports_noUser();
}

Result<QList<UserChooser::User>> UserChooser::users(SqlDb& db)
{
    QList<User> out{{0, nobody()}};
    const Rows rows = account::readRows(db);
    // Without user rows the cipher is not asked for, so a cipher that cannot be had does not fail
    // this one-entry list.
    if (rows.isEmpty())
        return out;
    auto cipher = securete::configuredCipher();
    if (!cipher)
        return cipher.failure();
    for (const Row& r : rows) {
        const qint64 id = r.integer(QStringLiteral("id"));
        // One name that fails ends the whole call; the names read so far are dropped rather than
        // shown as a partial list.
        auto name = account::namemodf(db, cipher.value(), id);
        if (!name)
            return name.failure();
        out.append({id, name.value()});
    }
    return out;
}

UserChooser::UserChooser(QWidget* context, const QSize& screenSize, const QList<User>& users, Run run)
    : OverlayDialog(context, 128)
    , m_users(users)
    , m_run(std::move(run))
{
    setObjectName(QStringLiteral("userChooser"));
    panel()->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: white; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* title = new QLabel(S::loginChooseUser(), panel());
    title->setObjectName(QStringLiteral("userChooserTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: #111827;"));
    column->addWidget(title);

    m_list = new QListWidget(panel());
    m_list->setObjectName(QStringLiteral("userChooserList"));
    m_list->setAlternatingRowColors(true);
    m_list->setLayoutDirection(Qt::RightToLeft);
    m_list->setStyleSheet(QStringLiteral("QListWidget { font-size: 16px; border: none; background: #FFFFFF;"
                                         " alternate-background-color: #F3F4F6; }"
                                         "QListWidget::item { padding: 10px; }"));
    // A 1280 by 720 window gives 320 by 360. At 600 wide the quarter is 150, so the floor of 200
    // applies.
    m_list->setFixedSize(std::max(screenSize.width() * 25 / 100, 200), std::max(screenSize.height() * 50 / 100, 150));
    for (int i = 0; i < m_users.size(); ++i)
        m_list->addItem(QStringLiteral("%1    %2").arg(i + 1).arg(m_users[i].name));
    if (!m_users.isEmpty())
        m_list->setCurrentRow(0);
    column->addWidget(m_list);

    // A click picks at once; Enter on the current line picks it too.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(m_list->row(item)); });
    m_list->installEventFilter(this);
    m_list->setFocus();
}

bool UserChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick(m_list->currentRow());
            // The key is used up here and does not go on to the list.
            return true;
        }
    }
    return OverlayDialog::eventFilter(watched, event);
}

void UserChooser::pick(int row)
{
    // currentRow gives -1 when no line is current; such a pick does nothing.
    if (row >= 0 && row < m_users.size())
        m_run(m_users[row], *this);
}
