#include "ui/home/modernhomescreen.h"

#include "base/assets.h"
#include "base/bidi.h"
#include "base/config.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/selsec.h"
#include "domain/account/access.h"
#include "domain/account/homeinfo.h"
#include "domain/account/hostedsigner.h"
#include "domain/account/login.h"
#include "domain/account/loginprefs.h"
#include "domain/account/shoplock.h"
#include "domain/account/startpage.h"
#include "domain/account/users.h"
#include "platform/getversion.h"
#include "platform/hosted/hostedclient.h"
#include "platform/urllauncher.h"
#include "ui/home/closeconfirmation.h"
#include "ui/home/closeupload.h"
#include "ui/home/featurecard.h"
#include "ui/home/homedrawer.h"
#include "ui/home/homeentries.h"
#include "ui/home/homehooks.h"
#include "ui/home/logindialog.h"
#include "ui/shell/home.h"
#include "ui/shell/movedusers.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/widgets/colors.h"
#include "ui/widgets/snackbar.h"

#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTime>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int clockMs = 1000;

QLabel* boldLabel(const QString& text, int points, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSize(points);
    f.setBold(true);
    label->setFont(f);
    return label;
}

// A rounded box in the bars, with a text and an optional icon.
QWidget* barBox(QLabel* text, const QIcon& icon, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 8px; }"));
    auto* l = new QHBoxLayout(box);
    if (!icon.isNull()) {
        auto* i = new QLabel(box);
        i->setPixmap(icon.pixmap(20, 20));
        l->addWidget(i);
    }
    text->setParent(box);
    l->addWidget(text);
    return box;
}

QPixmap assetPixmap(const QString& name)
{
    return QPixmap(assets::path(name));
}

} // namespace

ModernHomeScreen::ModernHomeScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ModernHomeScreen"));
    // Stored and compared dates are always in Western digits.
    m_dateText = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    m_appVersion = getversion::getAppVersion();

    auto cipher = securete::configuredCipher();
    if (cipher)
        m_cipher = cipher.value();
    else
        m_cipherFailure = cipher.failure();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildAppBar());
    m_damaged = new QLabel(this);
    m_damaged->setObjectName(QStringLiteral("dataFileDamaged"));
    m_damaged->setWordWrap(true);
    m_damaged->setAlignment(Qt::AlignCenter);
    m_damaged->setMargin(8);
    m_damaged->setStyleSheet(QStringLiteral("QLabel { background: #C62828; color: white; font-weight: bold; }"));
    m_damaged->setVisible(SqlDb::damageSeen());
    layout->addWidget(m_damaged);
    layout->addWidget(buildBody(), 1);
    layout->addWidget(buildBottomBar());

    m_scrim = new QPushButton(this);
    m_scrim->setObjectName(QStringLiteral("drawerScrim"));
    m_scrim->setFlat(true);
    m_scrim->setFocusPolicy(Qt::NoFocus);
    m_scrim->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 80); border: none;"));
    m_scrim->hide();
    connect(m_scrim, &QPushButton::clicked, this, &ModernHomeScreen::closeDrawer);

    m_drawer = new HomeDrawer(this);
    m_drawer->hide();
    connect(m_drawer, &HomeDrawer::entryChosen, this, &ModernHomeScreen::chooseEntry);
    connect(m_drawer, &HomeDrawer::loginRequested, this, [this] {
        // Someone logged in meanwhile (the first administrator, made on the
        // users page): the drawer says who, and no login card opens.
        if (pos::iduser != 0) {
            m_drawer->refreshHeader();
            return;
        }
        // Nobody to log in yet: say where the first administrator is made.
        if (!account::anyUser(m_db)) {
            closeDrawer();
            snackbar::show(this, S::rightsNoUsersYet(), QColor(0x455A64));
            return;
        }
        ll();
    });
    connect(m_drawer, &HomeDrawer::logoutRequested, this, &ModernHomeScreen::logout);

    m_clockTimer.setInterval(clockMs);
    connect(&m_clockTimer, &QTimer::timeout, this, &ModernHomeScreen::tick);
    m_clockTimer.start();
    tick();

    loadStore();
    if (Status s = account::getpart(m_db); !s)
        qWarning() << "decimal places:" << s.failure().detail;
    // The users of the old file must be in place before the login reads
    // them, or the first start would offer nobody (the start made their
    // tables). Only into a file without users; what came is said once the
    // screen shows.
    if (auto moved = selsec::conart(m_db); !moved)
        qWarning() << "old users file:" << moved.failure().detail;
    else
        m_moved = moved.value();

    retranslate();
    refresh();
    // The rest needs the screen on the navigator, under the root view.
    QTimer::singleShot(0, this, &ModernHomeScreen::start);
}

ModernHomeScreen::~ModernHomeScreen() = default;

LoginDialog* ModernHomeScreen::loginDialog() const
{
    return m_loginDialog;
}

void ModernHomeScreen::start()
{
    if (MyApp* app = MyApp::of(this))
        app->setCloseHandler(this, [this] { onWindowClose(); });
    // The home screen is the root once the data file is chosen: a back key
    // that reaches it (an Escape meant for a dialog that has just closed)
    // does not go back to the data-file screen under it.
    if (Navigator* nav = Navigator::of(this))
        nav->setPopHandler(this, [] { return false; });
    ll();
    movedusers::show(this, m_moved, m_cipher ? &*m_cipher : nullptr, selsec::oldUsersFilePath());
    m_moved = {};
    HomeHooks& hooks = HomeHooks::instance();
    if (hooks.startUpdateCheck)
        hooks.startUpdateCheck(*this);
    if (hooks.startAlerts)
        afterFirstPaint([this] { HomeHooks::instance().startAlerts(*this); });
}

void ModernHomeScreen::afterFirstPaint(std::function<void()> work)
{
    m_afterPaint = std::move(work);
    if (m_painted || !isVisible())
        runAfterPaint();
}

void ModernHomeScreen::runAfterPaint()
{
    if (!m_afterPaint)
        return;
    // After the paint has reached the screen: the next turn of the loop.
    QTimer::singleShot(0, this, [this] {
        std::function<void()> work = std::move(m_afterPaint);
        m_afterPaint = nullptr;
        if (work)
            work();
    });
}

bool ModernHomeScreen::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        runAfterPaint();
    } else if (event->type() == QEvent::Hide && !m_painted) {
        // Covered before its first picture (a start page opened at once):
        // the work does not wait for a paint that may not come.
        runAfterPaint();
    }
    return handled;
}

void ModernHomeScreen::loadStore()
{
    auto header = account::Stroe(m_db);
    if (!header) {
        qWarning() << "shop name:" << header.failure().detail;
        return;
    }
    m_storeName = header.value().storeName;
    m_storeImage = header.value().storeImage;
}

void ModernHomeScreen::ll()
{
    if (!m_cipher) {
        // Without the key nobody can be looked up: nothing guarded opens
        // until the configuration is mended (a file without users aside).
        auto* box = new QMessageBox(QMessageBox::Critical, S::loginErrorTitle(), m_cipherFailure.userText(),
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    if (m_loginDialog) {
        m_loginDialog->raise();
        return;
    }
    switch (account::startLogin(m_db, *m_cipher)) {
    case account::LoginStart::AlreadyLoggedIn:
        refresh();
        return;
    case account::LoginStart::Remembered:
        refresh();
        navigate();
        return;
    case account::LoginStart::NoUsers:
        // Nobody to log in: no dialog, the file works without a login.
        refresh();
        return;
    case account::LoginStart::ShowDialog:
        break;
    }
    refresh();
    m_loginDialog = new LoginDialog(m_db, *m_cipher, account::readRows(m_db), m_userName, this);
    m_loginDialog->setAttribute(Qt::WA_DeleteOnClose);
    // A workstation that worked without logins before the lock became the
    // shop's is told why the card now holds it, until an administrator has
    // logged in.
    if (account::lockMovedNotice(m_db))
        m_loginDialog->showNotice(S::rightsLockMoved().arg(S::usersSec()));
    connect(m_loginDialog, &LoginDialog::userNameEdited, this, [this](const QString& text) { m_userName = text; });
    connect(m_loginDialog, &QDialog::accepted, this, [this] {
        refresh();
        navigate();
    });
    m_loginDialog->open();
}

void ModernHomeScreen::navigate()
{
    const account::StartPage page = account::takeStartPage();
    if (page == account::StartPage::None)
        return;
    if (!Home::permitted(this, *account::startPageFlag(page)))
        return;
    screens::push(this, homeentries::screenOf(page), ScreenArgs{});
}

void ModernHomeScreen::addAlert(const QString& title)
{
    if (m_alerts.contains(title))
        return;
    m_alerts << title;
    refreshBell();
}

void ModernHomeScreen::setUpdateState(int state)
{
    if (state == -1)
        m_updateState = -1;
}

void ModernHomeScreen::onWindowClose()
{
    if (!m_upload) {
        m_upload = new CloseUpload(this);
        connect(m_upload, &CloseUpload::finished, this, &ModernHomeScreen::exitProgram);
    }
    // The copy of the whole file is an administrator's, under the account an
    // administrator signed in on this file.
    const bool offerCopy = hosted::supabase().isSignedIn()
                           && account::closingCopyAllowed(m_db, hosted::supabase().currentUserId());
    auto* dialog = new CloseConfirmation(this, offerCopy, m_upload->uploading());
    connect(dialog, &CloseConfirmation::closeChosen, this, &ModernHomeScreen::exitProgram);
    connect(dialog, &CloseConfirmation::copyChosen, m_upload, &CloseUpload::start);
    dialog->open();
}

void ModernHomeScreen::exitProgram()
{
    // Nothing is left half written: the data file closes before the end.
    SqlDb::closeAll();
    if (MyApp* app = MyApp::of(this))
        Q_EMIT app->exitRequested();
}

void ModernHomeScreen::refresh()
{
    m_title->setText(bidi::isolate(m_storeName));
    m_version->setText(S::homeVersion() + m_appVersion);
    m_drawer->refreshHeader();
    refreshBell();
}

void ModernHomeScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ModernHomeScreen::retranslate()
{
    m_damaged->setText(S::dataFileDamagedBanner());
    const auto& cards = homeentries::cards();
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setLabel(cards[i].label());
    m_secondary->setText(S::homeSecondaryCopy());
    m_welcome->setText(S::homeWelcome());
    m_welcomeLine->setText(S::homeWelcomeLine());
    m_version->setText(S::homeVersion() + m_appVersion);
}

QWidget* ModernHomeScreen::buildAppBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setStyleSheet(QStringLiteral("#appBar { background: %1; border-bottom-left-radius: 16px; "
                                      "border-bottom-right-radius: 16px; }")
                           .arg(pos::primarycolor().name()));
    auto* menu = new QToolButton(bar);
    menu->setObjectName(QStringLiteral("menuButton"));
    menu->setText(QStringLiteral("☰"));
    menu->setAutoRaise(true);
    connect(menu, &QToolButton::clicked, this, &ModernHomeScreen::openDrawer);

    m_title = boldLabel(QString(), 24, bar);
    m_title->setObjectName(QStringLiteral("storeName"));
    m_title->setAlignment(Qt::AlignCenter);

    m_version = new QLabel(bar);
    m_version->setObjectName(QStringLiteral("version"));

    m_bell = new QToolButton(bar);
    m_bell->setObjectName(QStringLiteral("bell"));
    m_bell->setAutoRaise(true);
    m_bell->setIconSize(QSize(45, 45));
    m_bell->setPopupMode(QToolButton::InstantPopup);
    auto* bellMenu = new QMenu(m_bell);
    m_bell->setMenu(bellMenu);
    connect(bellMenu, &QMenu::aboutToShow, this, [this, bellMenu] {
        bellMenu->clear();
        for (const QString& alert : m_alerts)
            bellMenu->addAction(alert, this, [this, alert] { chooseAlert(alert); });
    });

    auto* l = new QHBoxLayout(bar);
    l->addWidget(menu);
    l->addWidget(m_title, 1);
    m_secondary = new QLabel;
    l->addWidget(barBox(m_secondary, {}, bar));
    l->addWidget(barBox(m_version, QIcon::fromTheme(QStringLiteral("dialog-information")), bar));
    l->addWidget(m_bell);
    return bar;
}

QWidget* ModernHomeScreen::buildBody()
{
    auto* body = new QWidget(this);
    auto* l = new QVBoxLayout(body);
    l->setContentsMargins(24, 16, 24, 0);
    l->setSpacing(8);
    m_welcome = boldLabel(QString(), 24, body);
    l->addWidget(m_welcome);
    m_welcomeLine = boldLabel(QString(), 18, body);
    l->addWidget(m_welcomeLine);
    l->addSpacing(16);

    auto* grid = new QWidget(body);
    grid->setMaximumWidth(1200);
    auto* g = new QGridLayout(grid);
    g->setSpacing(20);
    const auto& cards = homeentries::cards();
    for (int i = 0; i < cards.size(); ++i) {
        auto* card = new FeatureCard(cards[i].label(), cards[i].color, [this, i] { tapCard(i); },
                                     assets::path(cards[i].image), grid);
        card->setObjectName(QStringLiteral("card%1").arg(i));
        g->addWidget(card, i / 4, i % 4);
        m_cards << card;
    }
    auto* centred = new QWidget(body);
    auto* c = new QHBoxLayout(centred);
    c->addStretch();
    c->addWidget(grid, 1);
    c->addStretch();
    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centred);
    l->addWidget(scroll, 1);
    return body;
}

QWidget* ModernHomeScreen::buildBottomBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("bottomBar"));
    bar->setStyleSheet(QStringLiteral("#bottomBar { background: %1; }").arg(pos::primarycolor().name()));
    auto* date = new QLabel(bidi::ltr(m_dateText));
    date->setObjectName(QStringLiteral("dateText"));
    m_clock = boldLabel(QString(), 18, nullptr);
    m_clock->setObjectName(QStringLiteral("clock"));
    QWidget* clockBox = barBox(m_clock, QIcon::fromTheme(QStringLiteral("appointment-soon")), bar);
    clockBox->setFixedWidth(140);
    auto* l = new QHBoxLayout(bar);
    l->addStretch();
    l->addWidget(barBox(date, {}, bar));
    l->addSpacing(16);
    l->addWidget(clockBox);
    return bar;
}

void ModernHomeScreen::tick()
{
    m_clock->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // Any read or check of this run that met damage, the background check
    // of the file included, shows here until another file is chosen.
    if (m_damaged->isHidden() == SqlDb::damageSeen())
        m_damaged->setVisible(SqlDb::damageSeen());
}

void ModernHomeScreen::tapCard(int index)
{
    const homeentries::Card& card = homeentries::cards().at(index);
    if (!Home::permitted(this, *card.flag))
        return;
    screens::push(this, card.screen, ScreenArgs{});
}

void ModernHomeScreen::chooseEntry(int index)
{
    const homeentries::DrawerEntry& entry = homeentries::drawerEntries().at(index);
    switch (entry.guard) {
    case homeentries::Guard::None:
        break;
    case homeentries::Guard::Flag:
        if (!Home::permitted(this, *entry.flag))
            return;
        break;
    case homeentries::Guard::AdminOnly:
        if (!Home::permittedForAdmin(this))
            return;
        break;
    }
    switch (entry.action) {
    case homeentries::Action::Push: {
        ScreenArgs args;
        if (entry.screen == ScreenId::SettingsScreen)
            args.names = homeentries::startPageNames();
        screens::push(this, entry.screen, args);
        return;
    }
    case homeentries::Action::Update: {
        QPointer<ModernHomeScreen> self(this);
        auto open = [self](int published) {
            if (!self)
                return;
            if (published == -1)
                self->setUpdateState(-1);
            screens::push(self, self->m_updateState == -1 ? ScreenId::MyDownloadScreen : ScreenId::UpToDateScreen);
        };
        HomeHooks& hooks = HomeHooks::instance();
        if (hooks.checkUpdates)
            hooks.checkUpdates(open);
        else
            open(0);
        return;
    }
    case homeentries::Action::Help:
        anyDesk();
        return;
    case homeentries::Action::Account:
        closeDrawer();
        if (!hosted::supabase().isSignedIn()) {
            screens::push(this, entry.screen);
            return;
        }
        account::forgetHostedSigner(m_db);
        hosted::supabase().signOut([self = QPointer<ModernHomeScreen>(this)](Status) {
            if (self)
                snackbar::show(self, S::hostedSignedOut(), QColor(0x2E7D32));
        });
        return;
    }
}

void ModernHomeScreen::chooseAlert(const QString& alert)
{
    pos::bellseen = 1;
    refreshBell();
    if (HomeHooks::instance().bellDocument)
        HomeHooks::instance().bellDocument(*this, alert);
}

void ModernHomeScreen::refreshBell()
{
    const bool news = !m_alerts.isEmpty() && pos::bellseen == 0;
    m_bell->setIcon(QIcon(assetPixmap(news ? QStringLiteral("img/notification.png") : QStringLiteral("img/bell.png"))));
    m_bell->setProperty("news", news);
}

void ModernHomeScreen::logout()
{
    account::logout(m_db);
    if (Navigator* nav = Navigator::of(this))
        nav->replace(this, screens::make(ScreenId::ModernHomeScreen));
}

void ModernHomeScreen::anyDesk()
{
    // The remote-support program, where it is installed; else the page to
    // download it, in the system's browser.
    const QString program = QStringLiteral("C:/Program Files (x86)/AnyDesk/AnyDesk.exe");
    if (QProcess::startDetached(program, {}))
        return;
    const QString host = config::value(QStringLiteral("HELP_DOWNLOAD_HOST"), QStringLiteral("https://anydesk.com"));
    const QUrl page(host + QStringLiteral("/en/downloads/windows"));
    if (!urllauncher::current().launch(page)) {
        qWarning().noquote() << "help page not opened:" << page.toString();
        snackbar::showError(this, S::helpPageNotOpened().arg(bidi::ltr(page.toString())));
    }
}

void ModernHomeScreen::openDrawer()
{
    if (m_cipher)
        (void)account::refreshDisplayName(m_db, *m_cipher);
    // Who is logged in now, whoever changed it.
    m_drawer->refreshHeader();
    placeDrawer();
    m_scrim->show();
    m_scrim->raise();
    m_drawer->show();
    m_drawer->raise();
}

void ModernHomeScreen::closeDrawer()
{
    m_drawer->hide();
    m_scrim->hide();
}

bool ModernHomeScreen::drawerOpen() const
{
    return m_drawer->isVisible();
}

void ModernHomeScreen::placeDrawer()
{
    const int w = qMax(240, width() / 5);
    m_scrim->setGeometry(rect());
    // The drawer comes in from the start side: the right in right-to-left.
    const int x = isRightToLeft() ? width() - w : 0;
    m_drawer->setGeometry(x, 0, w, height());
}

void ModernHomeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_drawer->isVisible())
        placeDrawer();
}

void ModernHomeScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && drawerOpen()) {
        closeDrawer();
        return;
    }
    QWidget::keyPressEvent(event);
}
