/*
 * Builds the side drawer: a header with one page for each login state, above a scrolling list of
 * entry buttons. The buttons are made once from homeentries::drawerEntries(), and a click emits
 * only the entry's index; acting on it is left to the receiver. The header reads the global login
 * state in pos, which sends no signal here, so refreshHeader has to run after a login or logout;
 * showing the drawer does that too. Texts are set in retranslate alone, which therefore needs all
 * buttons to exist.
 */
#include "ui/home/homedrawer.h"

#include "base/assets.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/home/homeentries.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTransform>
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

DrawerEntryButton::DrawerEntryButton(const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The height hint is a lower limit: the row may grow for a title of several lines but is not
    // squeezed below it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    auto* box = new QLabel(this);
    box->setObjectName(QStringLiteral("drawerEntryIcon"));
    box->setFixedSize(40, 40);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(QStringLiteral("background: #E3F2FD; border-radius: 10px;"));
    box->setPixmap(icon.pixmap(24, 24));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("drawerEntryTitle"));
    m_title->setWordWrap(true);
    QFont f = m_title->font();
    f.setPointSize(16);
    f.setWeight(QFont::Medium);
    m_title->setFont(f);
    // The title's own width is ignored, so a long text cannot widen the drawer; it takes what icon
    // and chevron leave and wraps there.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_chevron = new QLabel(this);
    m_chevron->setFixedSize(20, 20);
    pointChevron();

    // The labels let the mouse through, so that presses and hovering reach the button beneath them
    // wherever the pointer is in the row.
    for (QWidget* part : {static_cast<QWidget*>(box), static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_chevron)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 9, 12, 8);
    row->setSpacing(12);
    row->addWidget(box, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 1);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
}

void DrawerEntryButton::setTitle(const QString& title)
{
    // The button keeps the text as well, although paintEvent does not draw it: the base class
    // offers it to accessibility tools, while the label shows it.
    setText(title);
    m_title->setText(title);
}

void DrawerEntryButton::pointChevron()
{
    // The chevron points the way the entry leads: to the end edge.
    QPixmap chevron = icons::pixmap(icons::Glyph::Forward, 20, QColor(0x90, 0xA4, 0xAE));
    // The glyph is drawn for left-to-right; scaling x by -1 mirrors it.
    if (isRightToLeft())
        chevron = chevron.transformed(QTransform().scale(-1, 1));
    m_chevron->setPixmap(chevron);
}

// The pixmap is fixed once set, so a change of direction at run time has to draw the chevron
// again.
void DrawerEntryButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        pointChevron();
    QAbstractButton::changeEvent(event);
}

// Paints only the background, since the child labels draw themselves on top. The order counts: the
// focus colour covers the hover colour, and the divider comes last so that neither fill hides it.
void DrawerEntryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (isDown() || underMouse())
        p.fillRect(rect(), QColor(0xF5, 0xF5, 0xF5));
    if (hasFocus())
        p.fillRect(rect(), QColor(0xE3, 0xF2, 0xFD));
    p.fillRect(QRect(0, 0, width(), 1), QColor(0xE0, 0xE0, 0xE0));
}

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
    m_login = new QPushButton(anonymous);
    m_login->setObjectName(QStringLiteral("drawerLogin"));
    m_login->setStyleSheet(QStringLiteral("color: red; background: white;"));
    connect(m_login, &QPushButton::clicked, this, &HomeDrawer::loginRequested);
    a->addWidget(m_login, 0, Qt::AlignHCenter);
    // The order of adding sets the page numbers refreshHeader uses: this one is 0, the user's page
    // is 1.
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
    // The button has no text yet; retranslate gives it one, as it does for the login button.
    m_logout = new QPushButton(QIcon::fromTheme(QStringLiteral("system-log-out")), QString(), user);
    m_logout->setObjectName(QStringLiteral("drawerLogout"));
    m_logout->setStyleSheet(QStringLiteral("color: white; background: red;"));
    connect(m_logout, &QPushButton::clicked, this, &HomeDrawer::logoutRequested);
    u->addWidget(m_logout, 0, Qt::AlignHCenter);
    m_header->addWidget(user);

    auto* list = new QWidget(this);
    auto* l = new QVBoxLayout(list);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const auto& entries = homeentries::drawerEntries();
    for (int i = 0; i < entries.size(); ++i) {
        // Button i stands for entry i, both in the object name and in the emitted index;
        // retranslate relies on the same match.
        auto* b = new DrawerEntryButton(QIcon(assets::path(entries[i].icon)), list);
        b->setObjectName(QStringLiteral("drawerEntry%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { Q_EMIT entryChosen(i); });
        l->addWidget(b);
        m_entries << b;
    }
    // Spare height goes below the last entry instead of spreading the rows apart.
    l->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The titles break into lines: the list scrolls down, never sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    // A user id of 0 means that nobody is logged in.
    const bool someone = pos::iduser != 0;
    m_userName->setText(pos::nameuser);
    m_header->setCurrentIndex(someone ? 1 : 0);
    // Some entries read the state they act on (the online account).
    retranslate();
}

void HomeDrawer::showEvent(QShowEvent* event)
{
    // Refreshed before the base class handles the event, so the drawer does not appear with the
    // former user.
    refreshHeader();
    QFrame::showEvent(event);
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
    // Each title is a function called anew here, so it gives the text for the current language and
    // state.
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i]->setTitle(entries[i].title());
    m_login->setText(S::homeLoginUser());
    m_logout->setText(S::homeLogout());
}
