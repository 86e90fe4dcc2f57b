#include "ui/home/homedrawer.h"

#include "base/pos.h"
#include "ui/home/homeentries.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* headerText(const QString& text, int points, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(points);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

HomeDrawer::HomeDrawer(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("homeDrawer"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#homeDrawer { background: white; }"));

    m_header = new QStackedWidget(this);
    m_header->setFixedHeight(180);
    m_header->setObjectName(QStringLiteral("drawerHeader"));
    m_header->setStyleSheet(QStringLiteral(
        "#drawerHeader { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1E88E5, stop:1 #0D47A1); }"));

    // Nobody logged in: the program's name and the login button.
    auto* anonymous = new QWidget(m_header);
    auto* a = new QVBoxLayout(anonymous);
    a->addWidget(headerText(QStringLiteral("BelvoqPOS"), 28, anonymous));
    a->addWidget(headerText(QStringLiteral("Point of Sale"), 14, anonymous));
    m_login = new QPushButton(QStringLiteral("تسجيل دخول المستخدم"), anonymous);
    m_login->setObjectName(QStringLiteral("drawerLogin"));
    m_login->setStyleSheet(QStringLiteral("color: red; background: white;"));
    connect(m_login, &QPushButton::clicked, this, &HomeDrawer::loginRequested);
    a->addWidget(m_login, 0, Qt::AlignHCenter);
    m_header->addWidget(anonymous);

    // A user logged in: the name and the logout button.
    auto* user = new QWidget(m_header);
    auto* u = new QVBoxLayout(user);
    auto* avatar = new QLabel(user);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(QIcon::fromTheme(QStringLiteral("avatar-default")).pixmap(48, 48));
    u->addWidget(avatar);
    m_userName = headerText(QString(), 20, user);
    m_userName->setObjectName(QStringLiteral("drawerUserName"));
    u->addWidget(m_userName);
    m_logout = new QPushButton(QIcon::fromTheme(QStringLiteral("system-log-out")), QStringLiteral("تسجيل خروج"), user);
    m_logout->setObjectName(QStringLiteral("drawerLogout"));
    m_logout->setStyleSheet(QStringLiteral("color: white; background: red;"));
    connect(m_logout, &QPushButton::clicked, this, &HomeDrawer::logoutRequested);
    u->addWidget(m_logout, 0, Qt::AlignHCenter);
    m_header->addWidget(user);

    auto* list = new QWidget(this);
    auto* l = new QVBoxLayout(list);
    const auto& entries = homeentries::drawerEntries();
    for (int i = 0; i < entries.size(); ++i) {
        auto* b = new QPushButton(QIcon::fromTheme(entries[i].icon), QString(), list);
        b->setObjectName(QStringLiteral("drawerEntry%1").arg(i));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: start; font-size: 16pt; border-top: 1px solid #E0E0E0; padding: 8px;"));
        b->setIconSize(QSize(40, 40));
        connect(b, &QPushButton::clicked, this, [this, i] { Q_EMIT entryChosen(i); });
        l->addWidget(b);
        m_entries << b;
    }
    l->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(scroll);
    retranslate();
    refreshHeader();
}

void HomeDrawer::refreshHeader()
{
    const bool someone = pos::iduser != 0;
    m_userName->setText(pos::nameuser);
    m_header->setCurrentIndex(someone ? 1 : 0);
    // Some entries read the state they act on (the online account).
    retranslate();
}

void HomeDrawer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void HomeDrawer::retranslate()
{
    const auto& entries = homeentries::drawerEntries();
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i]->setText(entries[i].title());
}
