// Every screen and dialog that the home screen's cards, the hubs' tiles and
// the drawer's entries open, then every other screen of the screen table,
// shown offscreen at 1366 x 768 in Arabic, French and English: each label,
// button and field reads whole (support::cutTexts), and each screen pushed
// over the home screen has its back arrow and leaves by it. The same walk
// reads every text it meets (support::shownWords): in French and English
// none is Arabic but the file's data.
//
// The walk finds what to open by itself: a new card, tile, drawer entry,
// function key, menu entry or screen of the table is visited without a
// change here.
#include "base/config.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/account/users.h"
#include "domain/counter/cart.h"
#include "domain/purchases/picks.h"
#include "domain/purchases/returnmode.h"
#include "domain/returns/returnforms.h"
#include "platform/urllauncher.h"
#include "support/clientfile.h"
#include "support/builders.h"
#include "support/cuttext.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/scopedprefs.h"
#include "support/screendriver.h"
#include "support/shownwords.h"
#include "support/supplierrows.h"
#include "support/testimages.h"
#include "support/users.h"
#include "ui/counter/shop.h"
#include "ui/home/featurecard.h"
#include "ui/home/homedrawer.h"
#include "ui/home/homeentries.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/parties/paymentdialog.h"
#include "ui/parties/settlescreen.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/returns/returnentry.h"
#include "ui/settings/modernappprinter.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/stock/exc.h"
#include "ui/widgets/advancedbutton.h"
#include "ui/widgets/exportfiles.h"
#include "ui/widgets/hubtile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHash>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// How long the walk waits for what a step opened to be read and closed, or
// for a leave question to show. A wait ends as soon as its condition holds:
// the bound only has to outlast a loaded machine. Were it short, the walk
// would go on with a dialog still open and read the wrong window.
constexpr int kStepBoundMs = 30000;

// The screen the walk stands for.
constexpr QSize kScreen(1366, 768);

// Screens that begin a stack rather than being pushed on one: they have no
// way back.
bool beginsAStack(ScreenId id)
{
    return id == ScreenId::Newscreen || id == ScreenId::SplashScreen || id == ScreenId::ModernHomeScreen;
}

class ScreensFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        {
            // The file as the program leaves it at start: every repair,
            // seed and index, so that no screen reads a column or row the
            // start would have made.
            SqlDb db;
            const QString logo = QString::fromLatin1(support::pngBytes(1, 1, Qt::white).toBase64());
            ASSERT_TRUE(startup::runAll(db, logo).isEmpty());
        }
        // A shop at work: a product, a client with an open invoice, a
        // supplier with an open purchase, so that lists show rows.
        support::Product product;
        product.name = QStringLiteral("Lait demi-écrémé");
        product.barcode = 6111;
        m_productId = support::newProduct(product);
        m_clientId = support::addClient(QStringLiteral("Société Générale d'Alimentation"), 0);
        m_invoiceId = support::addInvoice(m_clientId, 50, 50);
        m_supplierId = support::addSupplier(QStringLiteral("Distribution Atlas"), 0, QStringLiteral("0550123456"));
        support::addPurchase(m_supplierId, 300, 100);
        support::resetLoginState();
        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
        env.close();
        ASSERT_TRUE(config::loadFrom(env.fileName()).ok());

        // An administrator already logged in: every card, tile and entry opens.
        pos::iduser = support::addUser(QStringLiteral("Karim Benali"), QStringLiteral("admin"), QStringLiteral("pw"), 1);
        pos::islogin = 1;
        pos::typeuser = 1;
        pos::nameuser = QStringLiteral("Karim Benali");

        // Documents and web pages open nowhere; the walk goes on.
        m_launcherBefore = urllauncher::setLauncher(
            std::make_unique<urllauncher::RecordingLauncher>(QStringList{QStringLiteral("file"), QStringLiteral("https")}));

        prefs::setText(QStringLiteral("app_language"), QString::fromLatin1(GetParam()));
        m_window = std::make_unique<MainWindow>();
        m_window->resize(kScreen);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        const QString lang = QString::fromLatin1(GetParam());
        ASSERT_TRUE(QTest::qWaitFor([lang] { return texts::localeName() == lang; }));

        m_watch = new QTimer;
        QObject::connect(m_watch, &QTimer::timeout, m_watch, [this] { watchWindows(); });
        m_watch->start(10);
    }

    void TearDown() override
    {
        delete m_watch;
        m_window.reset();
        QApplication::processEvents();
        urllauncher::setLauncher(std::move(m_launcherBefore));
        support::resetLoginState();
        SqlDb::closeAll();
    }

    Navigator& nav() { return m_window->root().navigator(); }

    // Lets the screens settle: their layouts, their timers of no delay.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    void record(const QString& where, const QStringList& faults)
    {
        for (const QString& f : faults)
            m_faults.insert(where + QStringLiteral(": ") + f);
    }

    // With POS_SCREEN_SHOTS naming a folder, every window the walk reads is
    // also saved there as a PNG, one file a step, so that two builds' screens
    // can be laid side by side.
    static void shoot(QWidget* w, const QString& where)
    {
        static const QString folder = qEnvironmentVariable("POS_SCREEN_SHOTS");
        if (folder.isEmpty())
            return;
        QString name = where;
        for (QChar& c : name) {
            if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
                c = QLatin1Char('_');
        }
        QDir().mkpath(folder);
        QString path = folder + QLatin1Char('/') + name.left(120);
        QString file = path + QStringLiteral(".png");
        for (int n = 2; QFile::exists(file); ++n)
            file = path + QStringLiteral("-%1.png").arg(n);
        w->grab().save(file);
    }

    // The texts `window` shows, kept with where the walk read them.
    void readWords(const QWidget* window, const QString& where)
    {
        for (const support::ShownWord& w : support::shownWords(window))
            m_words.append({where, w});
    }

    void checkWindow(const QString& where)
    {
        settle();
        shoot(m_window.get(), where);
        record(where, support::cutTexts(m_window.get()));
        readWords(m_window.get(), where);
        // Offscreen a window grows to what its screens need; a real screen
        // of 1366 cuts off what lies past its edge.
        if (m_window->width() > kScreen.width())
            record(where, {QStringLiteral("the window needs %1 px across, the screen has %2")
                               .arg(m_window->width())
                               .arg(kScreen.width())});
    }

    // Every other window that shows is checked once it has settled (a tick
    // after it showed), then closed without effect. Menus are left to
    // whoever opened them.
    bool isOther(const QWidget* w) const
    {
        return w != m_window.get() && w->isVisible() && !qobject_cast<const QMenu*>(w)
            && w->objectName() != QLatin1String("loadingDialog");
    }

    void watchWindows()
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            answerMenu(menu);
            return;
        }
        m_pending.removeAll(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!isOther(w))
                continue;
            if (!m_pending.contains(w)) {
                m_pending.append(w);
                continue;
            }
            m_pending.removeAll(w);
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                            : w->objectName();
            shoot(w, m_where + QStringLiteral(" > ") + name);
            record(m_where + QStringLiteral(" > ") + name, support::cutTexts(w));
            readWords(w, m_where + QStringLiteral(" > ") + name);
            ++m_windowsChecked;
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->done(QDialog::Rejected);
            else
                w->close();
        }
    }

    // Runs `act` where `where` says, and waits for the windows it opened to
    // be checked and closed.
    void run(const QString& where, const std::function<void()>& act)
    {
        m_where = where;
        act();
        settle();
        (void)QTest::qWaitFor(
            [this] {
                for (const QWidget* w : QApplication::topLevelWidgets()) {
                    if (isOther(w))
                        return false;
                }
                return true;
            },
            kStepBoundMs);
        settle();
    }

    static QString classOf(const QWidget* page)
    {
        return page ? QString::fromLatin1(page->metaObject()->className()) : QString();
    }

    // The back arrow of a page, when it shows one.
    static QAbstractButton* backOf(QWidget* page)
    {
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>(QStringLiteral("back"))) {
            if (b->isVisible())
                return b;
        }
        return nullptr;
    }

    // Leaves the top page by its back arrow, answering a leave question by
    // leaving; the page must be gone from the stack after it.
    void leave(QWidget* page, const QString& where, bool pushed)
    {
        QPointer<QWidget> left(page);
        QAbstractButton* back = backOf(page);
        if (pushed) {
            EXPECT_NE(back, nullptr) << where.toStdString() << ": no back arrow";
        }
        if (back && pushed) {
            // The leave question of the selling and buying screens.
            support::ModalWatch answer = support::onNextModal(
                [this, where](QWidget* dialog) {
                    readWords(dialog, where + QStringLiteral(" > leave question"));
                    if (auto* b = dialog->findChild<QAbstractButton*>(QStringLiteral("leave")))
                        b->click();
                },
                kStepBoundMs);
            m_watch->stop();
            back->click();
            settle();
            answer.cancel();
            m_watch->start(10);
            EXPECT_TRUE(!left || !nav().pages().contains(left.data())) << where.toStdString() << ": still shown";
        }
        if (left && nav().pages().contains(left.data()))
            nav().pop();
        settle();
    }

    ModernHomeScreen* goHome()
    {
        screens::pushAndRemoveAll(nav().top(), ScreenId::ModernHomeScreen);
        settle();
        // A window manager keeps the window on the screen. The offscreen one
        // lets a page's minimum size grow the window, and keeps that size
        // once the page is gone: every step starts again on the screen's
        // size, or the later ones would be read in a taller window.
        m_window->resize(kScreen);
        settle();
        EXPECT_EQ(m_window->size(), kScreen) << "the home screen does not fit the screen";
        return qobject_cast<ModernHomeScreen*>(nav().top());
    }

    // The counter opened over the home screen, taking back products.
    Shop* counterTakingBack()
    {
        goHome();
        screens::push(nav().top(), ScreenId::Shop);
        settle();
        auto* shop = qobject_cast<Shop*>(nav().top());
        SqlDb db;
        if (shop && !returns::updatereturn(db, shop->state()).ok())
            return nullptr;
        return shop;
    }

    // The page `act` pushed, checked with what it opens, then left.
    void visitPushed(const QString& where, const std::function<void()>& act)
    {
        QWidget* before = nav().top();
        run(where, act);
        QWidget* page = nav().top();
        if (!page || page == before)
            return;
        visit(page, where, true);
    }

    void visit(QWidget* page, const QString& where, bool pushed)
    {
        m_visited.insert(classOf(page));
        checkWindow(where);
        QPointer<QWidget> kept(page);

        // The tiles of a hub, each from the hub shown again.
        const QList<HubTile*> tiles = page->findChildren<HubTile*>();
        for (int i = 0; i < tiles.size() && kept; ++i) {
            HubTile* tile = page->findChildren<HubTile*>().value(i);
            if (!tile || !tile->isVisible())
                continue;
            const QString at = where + QStringLiteral(" > ") + tile->label();
            QWidget* before = nav().top();
            run(at, [tile] { QTest::mouseClick(tile, Qt::LeftButton); });
            QWidget* opened = nav().top();
            if (opened && opened != before) {
                visit(opened, at, true);
                if (kept && nav().top() != kept.data())
                    return; // the hub went with the page it opened
            }
        }

        // Sections the page folds are opened, and the page read again.
        bool unfolded = false;
        for (QAbstractButton* header : page->findChildren<QAbstractButton*>()) {
            const QString name = header->objectName();
            if (!name.startsWith(QStringLiteral("sectionHeader_")))
                continue;
            const QWidget* content =
                page->findChild<QWidget*>(QStringLiteral("sectionContent_") + name.mid(int(qstrlen("sectionHeader_"))));
            if (content && !content->isVisible()) {
                header->click();
                unfolded = true;
            }
        }
        if (unfolded)
            checkWindow(where + QStringLiteral(" unfolded"));

        // The tiles that run an entry of the page (the report centre's),
        // each from the page shown again.
        QStringList entryTiles;
        for (const QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            if (b->objectName().startsWith(QStringLiteral("tile_")))
                entryTiles << b->objectName();
        }
        for (const QString& name : std::as_const(entryTiles)) {
            if (!kept)
                break;
            auto* tile = kept->findChild<QAbstractButton*>(name);
            if (!tile || !tile->isVisible())
                continue;
            const auto* text = tile->findChild<QLabel*>();
            const QString at = where + QStringLiteral(" > ") + (text ? text->text() : name);
            QWidget* before = nav().top();
            run(at, [tile] { tile->click(); });
            QWidget* opened = nav().top();
            if (opened && opened != before) {
                visit(opened, at, true);
                if (kept && nav().top() != kept.data())
                    return;
            } else {
                checkWindow(at);
            }
        }

        // A selling or buying screen: its function keys, its bar's buttons
        // and the entries of its menu.
        if (kept && !page->findChildren<AdvancedButton*>().isEmpty()) {
            for (int key = Qt::Key_F1; key <= Qt::Key_F7 && kept; ++key) {
                run(where + QStringLiteral(" > F%1").arg(key - Qt::Key_F1 + 1),
                    [this, key] { QTest::keyClick(support::keyTarget(m_window.get()), Qt::Key(key)); });
                checkWindow(where + QStringLiteral(" after F%1").arg(key - Qt::Key_F1 + 1));
            }
            for (int i = 0; kept; ++i) {
                const QList<AdvancedButton*> buttons = page->findChildren<AdvancedButton*>();
                if (i >= buttons.size())
                    break;
                AdvancedButton* b = buttons.at(i);
                if (!b->isVisible() || b->objectName().startsWith(QStringLiteral("functionKey")))
                    continue;
                const QString at = where + QStringLiteral(" > ") + b->toolTip();
                run(at, [b] { b->click(); });
                checkWindow(at);
            }
            if (kept)
                walkMenu(page, where);
        }
        if (kept && nav().top() == kept.data())
            leave(kept, where, pushed);
    }

    // Each entry of the page's menu in turn: the menu opens from its button
    // (shown or run), the watch picks the entry with the keyboard.
    void walkMenu(QWidget* page, const QString& where)
    {
        QToolButton* button = nullptr;
        for (QToolButton* b : page->findChildren<QToolButton*>()) {
            if (b->objectName().endsWith(QStringLiteral("MenuButton")) && b->isVisible())
                button = b;
        }
        if (!button)
            return;
        QPointer<QWidget> kept(page);
        for (int i = 0; kept && i < 50; ++i) {
            m_menuWhere = where;
            m_menuPick = i;
            m_menuEntries = -1;
            run(where + QStringLiteral(" > menu"), [button] { button->click(); });
            m_menuPick = -1;
            checkWindow(m_where);
            if (m_menuEntries >= 0 && i + 1 >= m_menuEntries)
                return;
            if (m_menuEntries < 0)
                return; // no menu opened
        }
    }

    // A menu that shows: the entry the menu walk asks for is chosen with the
    // keyboard, as a user does; any other menu closes.
    void answerMenu(QMenu* menu)
    {
        const QList<QAction*> actions = menu->actions();
        const int pick = m_menuPick;
        m_menuPick = -1;
        if (pick < 0 || pick >= actions.size()) {
            menu->close();
            return;
        }
        m_menuEntries = int(actions.size());
        // The entries of the menu, read each time the walk opens it.
        {
            QStringList classes;
            for (const QWidget* p = menu; p; p = p->parentWidget())
                classes << QString::fromLatin1(p->metaObject()->className());
            for (const QAction* a : actions) {
                if (!a->isSeparator())
                    m_words.append({m_menuWhere + QStringLiteral(" > menu"), {a->text(), QStringLiteral("menu"), classes}});
            }
        }
        QAction* action = actions.at(pick);
        if (action->isSeparator() || !action->isEnabled()) {
            menu->close();
            return;
        }
        m_where = m_menuWhere + QStringLiteral(" > ") + action->text();
        // Chosen outside this watch, which then goes on closing what the
        // entry opens.
        QTimer::singleShot(0, menu, [menu, action] {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    }

    // Each entry of the drawer shows its picture in its icon box.
    void checkDrawerIcons(ModernHomeScreen* home, const QString& where)
    {
        for (int i = 0; i < homeentries::drawerEntries().size(); ++i) {
            QAbstractButton* entry = home->drawer()->entryButton(i);
            const auto* box = entry ? entry->findChild<QLabel*>(QStringLiteral("drawerEntryIcon")) : nullptr;
            const QImage picture = box ? box->pixmap().toImage() : QImage();
            bool inked = false;
            for (int y = 0; y < picture.height() && !inked; ++y) {
                for (int x = 0; x < picture.width() && !inked; ++x)
                    inked = qAlpha(picture.pixel(x, y)) > 0;
            }
            if (!inked)
                record(where, {QStringLiteral("entry %1 \"%2\": its icon box is empty")
                                   .arg(i)
                                   .arg(homeentries::drawerEntries().at(i).title())});
        }
    }

    void walk()
    {
        ModernHomeScreen* home = goHome();
        ASSERT_NE(home, nullptr);
        const QString lang = QString::fromLatin1(GetParam());
        m_visited.insert(classOf(home));
        checkWindow(lang + QStringLiteral(": home"));
        home->openDrawer();
        checkWindow(lang + QStringLiteral(": drawer"));
        checkDrawerIcons(home, lang + QStringLiteral(": drawer"));
        home->closeDrawer();

        for (int i = 0; i < homeentries::cards().size(); ++i) {
            home = goHome();
            FeatureCard* card = home->card(i);
            ASSERT_NE(card, nullptr);
            const QString where = lang + QStringLiteral(": card ") + homeentries::cards().at(i).label();
            visitPushed(where, [card] {
                card->setFocus();
                QTest::keyClick(card, Qt::Key_Return);
            });
        }
        for (int i = 0; i < homeentries::drawerEntries().size(); ++i) {
            home = goHome();
            home->openDrawer();
            QAbstractButton* entry = home->drawer()->entryButton(i);
            ASSERT_NE(entry, nullptr);
            const QString where = lang + QStringLiteral(": drawer ") + homeentries::drawerEntries().at(i).title();
            visitPushed(where, [entry] { entry->click(); });
        }
        // Every screen of the table that no card, tile or entry opened.
        for (int i = 0; !screens::name(ScreenId(i)).isEmpty(); ++i) {
            const ScreenId id = ScreenId(i);
            // The screens opened on one row take the first of their kind.
            ScreenArgs args;
            if (id == ScreenId::SettingsScreen)
                args.names = homeentries::startPageNames();
            else if (id == ScreenId::Moderneditproducts || id == ScreenId::Multibarcode)
                args.id = m_productId;
            else if (id == ScreenId::Editcl || id == ScreenId::Tasdidfacts)
                args = {m_clientId, {QStringLiteral("Société Générale d'Alimentation")}};
            else if (id == ScreenId::tasdidmoard)
                args = {m_supplierId, {QStringLiteral("Distribution Atlas")}};
            home = goHome();
            QWidget* page = screens::make(id, args);
            if (m_visited.contains(classOf(page))) {
                delete page;
                continue;
            }
            const QString where = lang + QStringLiteral(": screen ") + screens::name(id);
            m_where = where;
            nav().push(page);
            // A page that moves on by itself (the splash) is read as it
            // first shows.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            record(where, support::cutTexts(m_window.get()));
            readWords(m_window.get(), where);
            settle();
            if (nav().top() == page)
                visit(page, where, !beginsAStack(id));
        }
    }

    // What the walk found, once a language in a process: the two tests that
    // read the whole walk (every screen and dialog, several seconds a
    // language) share one, the second to run taking what the first found.
    // A walk that met a failure is not kept, so that the next test walks
    // again and fails on its own.
    struct Walked {
        QSet<QString> faults;
        int windowsChecked = 0;
        QList<std::pair<QString, support::ShownWord>> words;
    };
    static QHash<QString, Walked>& walks()
    {
        static QHash<QString, Walked> found;
        return found;
    }

    void walkOnce()
    {
        const QString lang = QString::fromLatin1(GetParam());
        if (const auto it = walks().constFind(lang); it != walks().cend()) {
            m_faults = it->faults;
            m_windowsChecked = it->windowsChecked;
            m_words = it->words;
            return;
        }
        walk();
        if (!::testing::Test::HasFailure())
            walks().insert(lang, {m_faults, m_windowsChecked, m_words});
    }

    // The users page's own dialogs, which open from the row of a user: each
    // is read by the watch as it shows, then closed. A plain user beside the
    // administrator has the delete question; the administrator alone, the
    // refusal.
    void openUserDialogs()
    {
        support::addUser(QStringLiteral("Nadia Haddad"), QStringLiteral("nadia"), QStringLiteral("pw"), 0);
        goHome();
        screens::push(nav().top(), ScreenId::UsersAndSecurityScreen);
        settle();
        QWidget* page = nav().top();
        ASSERT_NE(page, nullptr);
        const QString where = QString::fromLatin1(GetParam()) + QStringLiteral(": users page");
        for (const char* name : {"rowPermissions", "rowEdit", "rowDelete"}) {
            const QList<QAbstractButton*> buttons = page->findChildren<QAbstractButton*>(QString::fromLatin1(name));
            for (int i = 0; i < buttons.size(); ++i) {
                QAbstractButton* b = page->findChildren<QAbstractButton*>(QString::fromLatin1(name)).value(i);
                if (b && b->isVisible())
                    run(where + QStringLiteral(" > ") + QString::fromLatin1(name), [b] { b->click(); });
            }
        }
        // The invoice captions dialog of the print settings, over captions
        // the shop typed.
        for (int n = 1; n <= 28; ++n)
            prefs::setText(QStringLiteral("text%1").arg(n), QStringLiteral("Caption %1").arg(n));
        goHome();
        screens::push(nav().top(), ScreenId::ModernAppPrinter);
        settle();
        auto* printer = qobject_cast<ModernAppPrinter*>(nav().top());
        ASSERT_NE(printer, nullptr);
        run(QString::fromLatin1(GetParam()) + QStringLiteral(": print settings > captions"),
            [printer] { printer->showLabelsDialog(); });
    }

    // The titles of the system's file pickers of the product import and
    // export.
    void readFilePickers()
    {
        goHome();
        m_watch->stop();
        const QString lang = QString::fromLatin1(GetParam());
        for (const auto& pick :
             {exportfiles::systemFileDialogs().openWorkbook, exportfiles::systemFileDialogs().chooseFolder}) {
            support::ModalWatch answer = support::onNextModal(
                [&](QWidget* dialog) {
                    m_words.append({lang + QStringLiteral(": file picker"),
                                    {dialog->windowTitle(), QStringLiteral("picker"),
                                     {QString::fromLatin1(dialog->metaObject()->className())}}});
                    if (auto* d = qobject_cast<QDialog*>(dialog))
                        d->reject();
                },
                kStepBoundMs);
            (void)pick(m_window.get());
            answer.cancel();
        }
        m_watch->start(10);
    }

    QTemporaryDir m_dir;
    support::ScopedPreferences m_prefs;
    qint64 m_productId = 0;
    qint64 m_clientId = 0;
    qint64 m_invoiceId = 0;
    qint64 m_supplierId = 0;
    std::unique_ptr<urllauncher::Launcher> m_launcherBefore;
    std::unique_ptr<MainWindow> m_window;
    QTimer* m_watch = nullptr;
    QList<QPointer<QWidget>> m_pending;
    QString m_menuWhere;
    int m_menuPick = -1;
    int m_menuEntries = -1;
    QString m_where;
    QSet<QString> m_visited;
    QSet<QString> m_faults;
    int m_windowsChecked = 0;
    // Every text the walk read, with where it read it.
    QList<std::pair<QString, support::ShownWord>> m_words;
};

TEST_P(ScreensFit, EveryScreenAndDialogReadsWholeAndLetsTheUserOut)
{
    walkOnce();
    QStringList faults(m_faults.cbegin(), m_faults.cend());
    faults.sort();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts do not read whole:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    // The dialogs were reached and read too.
    EXPECT_GT(m_windowsChecked, 0);
}

// A text in Arabic that a French or English window may show: a datum of the
// file, which the shop wrote or may change, not a text of the program.
struct DataText {
    const char* text;
    const char* reason;
};

const QList<DataText>& dataTexts()
{
    static const QList<DataText> texts{
        {"دينار", "the currency's name, a setting the shop types"},
        {"سنتيم", "the name of the currency's hundredth, a setting the shop types"},
        {"كرتونة", "a unit the first start writes into the file; the shop may rename it"},
        {"علبة", "a unit the first start writes into the file; the shop may rename it"},
        {"قطعة", "a unit the first start writes into the file; the shop may rename it"},
        {"لا يوجد", "the stored name of the category of products without one"},
    };
    return texts;
}

// Texts of the screens and dialogs the walk opens, as an Arabic window shows
// them: each must be found exactly so.
const QStringList& arabicTexts()
{
    static const QStringList texts{
        // The data-file screen.
        QStringLiteral("نظام إدارة نقاط البيع"), QStringLiteral("هذه النسخة من البرنامج مخصصة فقط للمزامنة المحلية"),
        QStringLiteral("اختر ملف المزامنة"), QStringLiteral("اختيار ملف المزامنة"),
        // The home screen, its drawer and the leave question.
        QStringLiteral("مرحبًا بك في BelvoqPOS"), QStringLiteral("نظام نقاط البيع المتكامل لإدارة أعمالك بكفاءة"),
        QStringLiteral("النسخة الثانوية"), QStringLiteral("تسجيل خروج"), QStringLiteral("مغادرة الشاشة ؟ "),
        QStringLiteral("ستفقد اي بيانات غير محفوظة عند مغادرة الشاشة "), QStringLiteral("مغادرة"), QStringLiteral("البقاء"),
        // The users page and its dialogs.
        QStringLiteral("المستخدمين والأمان"), QStringLiteral("إضافة مستخدم جديد"), QStringLiteral("الاسم الكامل"),
        QStringLiteral("اسم المستخدم"), QStringLiteral("تأكيد كلمة المرور"), QStringLiteral("نوع المستخدم"),
        QStringLiteral("مستخدم عادي"), QStringLiteral("مدير النظام"), QStringLiteral("إضافة المستخدم"),
        QStringLiteral("إعدادات الأمان"), QStringLiteral("تأمين البرنامج"), QStringLiteral("طلب كلمة المرور عند فتح البرنامج"),
        QStringLiteral("تذكر المستخدم"), QStringLiteral("حفظ بيانات تسجيل الدخول"), QStringLiteral("البحث عن مستخدم..."),
        QStringLiteral("الإجراءات"), QStringLiteral("الصلاحيات"), QStringLiteral("إدارة الصلاحيات"), QStringLiteral("✖ معطل"),
        QStringLiteral("السماح بتعديل الفاتورة"), QStringLiteral("السماح بالخصم"), QStringLiteral("السماح بتعديل سعر البيع"),
        QStringLiteral("السماح بالبيع بالاجل"), QStringLiteral("السماح بتسديد رصيد العميل"),
        QStringLiteral("تعديل بيانات المستخدم"), QStringLiteral("حفظ التغييرات"), QStringLiteral("تأكيد الحذف"),
        QStringLiteral("هذا الإجراء لا يمكن التراجع عنه"),
        // The print settings and the invoice captions dialog.
        QStringLiteral("تعديل مسميات الفاتورة"), QStringLiteral("لم يتم اختيار طابعة"), QStringLiteral("طابعة الباركود"),
        QStringLiteral("إعدادات الورق"), QStringLiteral("حجم الورق"), QStringLiteral("عدد النسخ"),
        QStringLiteral("إظهار دين العميل"), QStringLiteral("طباعة الفاتورة مباشرة بعد الحفظ"),
        QStringLiteral("فاتورة مرتجع مبيعات"), QStringLiteral("الضريبة Tax"), QStringLiteral("عليكم"),
        // The shop settings and the tax rates.
        QStringLiteral("حفظ الإعدادات"), QStringLiteral("فتح شاشة مباشرة عند التشغيل"), QStringLiteral("اسم الضريبة"),
        QStringLiteral(" الإختصار"), QStringLiteral(" النسبة %"),
        // The counter, the parties' screens, the pickers' titles.
        QStringLiteral("سلات البيع"), QStringLiteral("إبحث عن منتج "),
        QStringLiteral("إضافة منتج جديد"), QStringLiteral("إخفاء المنتج"), QStringLiteral("الأرصدة الإفـتـتـاحية للموردين "),
        QStringLiteral("عرض المورديين"), QStringLiteral("الفواتير المطلوب تسديدها من العميل"),
        QStringLiteral("بحث برقم الفاتورة"), QStringLiteral("اختيار ملف Excel"), QStringLiteral("تصدير"),
        // The about, update and account pages.
        QStringLiteral("عن التطبيق"), QStringLiteral("وكلائنا"), QStringLiteral("جهازك مُحدّث"), QStringLiteral("تحديث جديد متاح"),
        QStringLiteral("سجل دخولك بحسابك بالايميل و كلمة السر "), QStringLiteral("تسجيل حساب جديد"),
    };
    return texts;
}

// Every screen and dialog the walk opens, and the users page's dialogs,
// speak the window's language: in French and English no text is Arabic but
// the data of the file and the texts of the screens still pending; in
// Arabic the screens show their Arabic texts exactly.
TEST_P(ScreensFit, EveryScreenAndDialogSpeaksTheWindowsLanguage)
{
    walkOnce();
    openUserDialogs();
    readFilePickers();
    const bool arabic = QString::fromLatin1(GetParam()) == QLatin1String("ar");
    if (arabic) {
        QSet<QString> seen;
        for (const auto& [where, word] : std::as_const(m_words))
            seen.insert(word.text);
        QStringList missing;
        for (const QString& text : arabicTexts()) {
            if (!seen.contains(text))
                missing << text;
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts not shown as given:\n"
                                       << missing.join(QLatin1Char('\n')).toStdString();
        return;
    }
    QSet<QString> allowed;
    for (const DataText& d : dataTexts())
        allowed.insert(QString::fromUtf8(d.text));
    QSet<QString> faults;
    for (const auto& [where, word] : std::as_const(m_words)) {
        if (!support::hasArabicLetter(word.text) || allowed.contains(word.text))
            continue;
        faults.insert(where + QStringLiteral(": ") + word.path + QStringLiteral(" [")
                      + word.classes.join(QLatin1Char(',')) + QStringLiteral("]: \"") + word.text + QLatin1Char('"'));
    }
    QStringList sorted(faults.cbegin(), faults.cend());
    sorted.sort();
    EXPECT_TRUE(sorted.isEmpty()) << sorted.size() << " texts in Arabic:\n"
                                  << sorted.join(QLatin1Char('\n')).toStdString();
}

// The pickers of the product import and export: the system's dialog in
// the program's language, every button of it whole.
TEST_P(ScreensFit, TheFilePickersOfTheImportReadWholeInTheProgramsLanguage)
{
    goHome();
    m_watch->stop();
    const QString lang = QString::fromLatin1(GetParam());
    const QString expected = lang == QLatin1String("fr") ? QStringLiteral("Annuler")
                           : lang == QLatin1String("en") ? QStringLiteral("Cancel")
                                                         : QStringLiteral("ألغِ"); // Qt's own word
    // Qt's own word for a folder in the program's language.
    const QString folderWord = lang == QLatin1String("fr") ? QStringLiteral("Dossier")
                             : lang == QLatin1String("en") ? QStringLiteral("Folder")
                                                           : QStringLiteral("مجلّد");
    // A folder to list. The pickers open in the working folder, and once
    // one has opened, where the last one was (Qt keeps it for the process,
    // whatever test opened it): each picker is taken to the folder first.
    const QString listed = QDir::home().filePath(QStringLiteral("listed"));
    QDir(listed).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(listed + QStringLiteral("/Exports")));
    const QString before = QDir::currentPath();
    QDir::setCurrent(listed);
    for (const auto& [where, pick] :
         {std::pair{QStringLiteral("workbook picker"), exportfiles::systemFileDialogs().openWorkbook},
          std::pair{QStringLiteral("folder picker"), exportfiles::systemFileDialogs().chooseFolder}}) {
        QString cancel;
        bool read = false;
        QStringList kinds;
        support::ModalWatch answer = support::onNextModal(
            [&, where = where](QWidget* dialog) {
                if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
                    cancel = box->button(QDialogButtonBox::Cancel)->text();
                    // A button's icon stood over its text in a right-to-left
                    // dialog: the buttons show their texts alone.
                    for (const QAbstractButton* b : box->buttons()) {
                        if (!b->icon().isNull())
                            record(lang + QStringLiteral(": ") + where,
                                   {QStringLiteral("button \"%1\": an icon beside its text").arg(b->text())});
                    }
                }
                if (auto* files = qobject_cast<QFileDialog*>(dialog))
                    files->setDirectory(listed);
                // The rows of the folder, their size, kind and date whole.
                if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
                    (void)QTest::qWaitFor(
                        [details] { return details->model()->rowCount(details->rootIndex()) > 0; }, kStepBoundMs);
                    settle();
                    record(lang + QStringLiteral(": ") + where, support::cutCells(details));
                    const QModelIndex root = details->rootIndex();
                    for (int row = 0; row < details->model()->rowCount(root); ++row)
                        kinds << details->model()->index(row, 2, root).data().toString();
                }
                record(lang + QStringLiteral(": ") + where, support::cutTexts(dialog));
                read = true;
                if (auto* d = qobject_cast<QDialog*>(dialog))
                    d->reject();
            },
            kStepBoundMs);
        const QString picked = pick(m_window.get());
        answer.cancel();
        EXPECT_TRUE(read) << where.toStdString();
        EXPECT_TRUE(picked.isEmpty()) << where.toStdString();
        EXPECT_EQ(cancel, expected) << where.toStdString();
        EXPECT_EQ(kinds, QStringList{folderWord}) << where.toStdString();
    }
    QDir::setCurrent(before);
    QDir(listed).removeRecursively();
    QStringList faults(m_faults.cbegin(), m_faults.cend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The counter's return dialog of a basket: its client field shows its whole
// hint, and every other text of it reads whole.
TEST_P(ScreensFit, TheCountersBasketReturnDialogReadsWhole)
{
    support::Product milk;
    milk.name = QStringLiteral("Milk");
    milk.barcode = 111;
    const qint64 id = support::newProduct(milk);
    Shop* shop = counterTakingBack();
    ASSERT_NE(shop, nullptr);
    SqlDb db;
    auto added = counter::readDataaa(db, shop->state(), id);
    ASSERT_TRUE(added.ok() && added.value());
    shop->state().cartProductIds.append(id);
    shop->rebuild();
    const int before = m_windowsChecked;
    run(QString::fromLatin1(GetParam()) + QStringLiteral(": return of a basket"),
        [this] { QTest::keyClick(support::keyTarget(m_window.get()), Qt::Key_F7); });
    EXPECT_EQ(m_windowsChecked, before + 1);
    QStringList faults(m_faults.cbegin(), m_faults.cend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The purchase screen's return of a basket to a supplier: its supplier
// field shows its whole hint, and every other text of the dialog reads
// whole.
TEST_P(ScreensFit, ThePurchaseBasketReturnDialogReadsWhole)
{
    support::Product milk;
    milk.name = QStringLiteral("Milk");
    milk.barcode = 111;
    support::newProduct(milk);
    goHome();
    screens::push(nav().top(), ScreenId::NewBuyScreen);
    settle();
    auto* screen = qobject_cast<NewBuyScreen*>(nav().top());
    ASSERT_NE(screen, nullptr);
    SqlDb db;
    ASSERT_TRUE(purchases::reurnupdates(db, screen->state()).ok());
    auto added = purchases::handleBarcodeScan(db, screen->state(), QStringLiteral("111"));
    ASSERT_TRUE(added.ok() && added.value());
    screen->rebuild();
    const int before = m_windowsChecked;
    run(QString::fromLatin1(GetParam()) + QStringLiteral(": purchase return of a basket"),
        [this] { QTest::keyClick(support::keyTarget(m_window.get()), Qt::Key_F7); });
    EXPECT_EQ(m_windowsChecked, before + 1);
    QStringList faults(m_faults.cbegin(), m_faults.cend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The purchase screen with a supplier picked: the supplier's box and the
// bill box beside it read whole in the header; taking products back, its
// title reads whole too.
TEST_P(ScreensFit, ThePurchaseScreenReadsWholeWithASupplierAndInReturnMode)
{
    m_watch->stop();
    goHome();
    screens::push(nav().top(), ScreenId::NewBuyScreen);
    settle();
    auto* screen = qobject_cast<NewBuyScreen*>(nav().top());
    ASSERT_NE(screen, nullptr);
    const QString lang = QString::fromLatin1(GetParam());
    screen->state().idmom = m_supplierId;
    screen->state().supplierName = QStringLiteral("Distribution Atlas");
    screen->rebuild();
    checkWindow(lang + QStringLiteral(": purchase with a supplier"));
    const auto* kind = screen->findChild<QLabel*>(QStringLiteral("billKind"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->text(), S::Purchaseinvoice());
    SqlDb db;
    ASSERT_TRUE(purchases::reurnupdates(db, screen->state()).ok());
    screen->rebuild();
    checkWindow(lang + QStringLiteral(": purchase return mode"));
    // The title holds on one line: a wrapped one pushes the bar down.
    const auto* title = screen->findChild<QLabel*>(QStringLiteral("purchaseTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QLatin1Char(' ') + S::rtrnpurchbil());
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
        << title->text().toStdString();
    QStringList faults(m_faults.cbegin(), m_faults.cend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The Pay dialogs of the counter and of the purchase screen, over a basket
// of one line, and the client's return of a whole invoice: every text of
// each reads whole.
TEST_P(ScreensFit, ThePayDialogsAndTheWholeInvoiceReturnReadWhole)
{
    support::Product milk;
    milk.name = QStringLiteral("Milk");
    milk.barcode = 111;
    const qint64 id = support::newProduct(milk);
    const QString lang = QString::fromLatin1(GetParam());
    SqlDb db;

    goHome();
    screens::push(nav().top(), ScreenId::Shop);
    settle();
    auto* shop = qobject_cast<Shop*>(nav().top());
    ASSERT_NE(shop, nullptr);
    auto added = counter::readDataaa(db, shop->state(), id);
    ASSERT_TRUE(added.ok() && added.value());
    shop->state().cartProductIds.append(id);
    shop->rebuild();
    int before = m_windowsChecked;
    run(lang + QStringLiteral(": counter Pay"),
        [this] { QTest::keyClick(support::keyTarget(m_window.get()), Qt::Key_F7); });
    EXPECT_EQ(m_windowsChecked, before + 1) << "the counter's Pay dialog";

    before = m_windowsChecked;
    run(lang + QStringLiteral(": return of a whole invoice"), [this, shop] {
        returnentry::returnfactshop(shop, shop->windowSize(), true, m_invoiceId, nullptr, [] {});
    });
    EXPECT_EQ(m_windowsChecked, before + 1) << "the whole-invoice return dialog";

    goHome();
    screens::push(nav().top(), ScreenId::NewBuyScreen);
    settle();
    auto* screen = qobject_cast<NewBuyScreen*>(nav().top());
    ASSERT_NE(screen, nullptr);
    auto scanned = purchases::handleBarcodeScan(db, screen->state(), QStringLiteral("111"));
    ASSERT_TRUE(scanned.ok() && scanned.value());
    screen->rebuild();
    before = m_windowsChecked;
    run(lang + QStringLiteral(": purchase Pay"),
        [this] { QTest::keyClick(support::keyTarget(m_window.get()), Qt::Key_F7); });
    EXPECT_EQ(m_windowsChecked, before + 1) << "the purchase Pay dialog";

    QStringList faults(m_faults.cbegin(), m_faults.cend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The client's settle screen: the rest its pay-one dialog shows, and the
// amounts of the whole-invoice return opened over it, are in the shop's
// form of money, as the table behind them is; both dialogs read whole.
TEST_P(ScreensFit, TheClientSettleDialogsShowAmountsInTheShopsForm)
{
    m_watch->stop();
    const QString lang = QString::fromLatin1(GetParam());
    // What 1500, 250 and 1750 read as in the window's language.
    const bool fr = lang == QLatin1String("fr");
    const QString rest = fr ? QStringLiteral("1\u202F500,00") : QStringLiteral("1,500.00");
    const QString paid = fr ? QStringLiteral("250,00") : QStringLiteral("250.00");
    const QString total = fr ? QStringLiteral("1\u202F750,00") : QStringLiteral("1,750.00");
    const qint64 invoice = support::addInvoice(m_clientId, 1500, 250);
    goHome();
    ScreenArgs args;
    args.id = m_clientId;
    args.names = {QStringLiteral("Société Générale d'Alimentation")};
    screens::push(nav().top(), ScreenId::Tasdidfacts, args);
    settle();
    auto* screen = qobject_cast<SettleScreen*>(nav().top());
    ASSERT_NE(screen, nullptr);

    // The second row is the invoice of 1500 left.
    PaymentDialog* pay = screen->openPayOne(1);
    ASSERT_NE(pay, nullptr);
    settle();
    const auto* owed = pay->findChild<QLabel*>(QStringLiteral("total"));
    ASSERT_NE(owed, nullptr);
    EXPECT_EQ(owed->text(), rest);
    record(lang + QStringLiteral(": client pay-one"), support::cutTexts(pay));
    pay->reject();
    settle();

    returnentry::returnfactshop(screen, screen->size(), true, invoice, nullptr, [] {});
    settle();
    QDialog* back = nullptr;
    for (QDialog* d : screen->findChildren<QDialog*>(QStringLiteral("invoiceReturnDialog"))) {
        if (d->isVisible())
            back = d;
    }
    ASSERT_NE(back, nullptr);
    const auto text = [back](const char* name) {
        const auto* l = back->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(text("invoiceTotal"), total);
    EXPECT_EQ(text("invoicePaid"), paid);
    EXPECT_EQ(text("invoiceRest"), rest);
    // With the money onto the client's balance, what it takes shows too.
    EXPECT_EQ(text("toClient"), paid);
    record(lang + QStringLiteral(": client whole-invoice return"), support::cutTexts(back));
    back->reject();
    settle();

    // A part of it paid: the notice after the payment.
    pay = screen->openPayOne(1);
    ASSERT_NE(pay, nullptr);
    pay->statementField()->setText(QStringLiteral("part"));
    pay->amountField()->setText(QStringLiteral("10"));
    pay->payButton()->click();
    settle();
    QDialog* done = screen->findChild<QDialog*>(QStringLiteral("paidDialog"));
    ASSERT_NE(done, nullptr);
    const auto* said = done->findChild<QLabel*>(QStringLiteral("content"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text(), fr                               ? QStringLiteral("Les factures ont été payées avec succès")
                            : lang == QLatin1String("en") ? QStringLiteral("Invoices have been successfully paid")
                                                          : QStringLiteral("تم تسديد الفواتير بنجاح"));
    record(lang + QStringLiteral(": client paid"), support::cutTexts(done));
    done->reject();
    settle();
    QStringList faults(m_faults.cbegin(), m_faults.cend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The login card and its error speak the window's language and read whole,
// with users to choose from and without.
TEST_P(ScreensFit, TheLoginCardSpeaksTheWindowsLanguageAndReadsWhole)
{
    m_watch->stop();
    goHome();
    const QString lang = QString::fromLatin1(GetParam());
    struct Texts {
        const char* title;
        const char* choose;
        const char* userName;
        const char* password;
        const char* login;
        const char* none;
        const char* fillAll;
        const char* wrong;
        const char* error;
        const char* ok;
    };
    const Texts t = lang == QLatin1String("fr")
                        ? Texts{"Connexion", "Choisir un utilisateur", "Nom d'utilisateur", "Mot de passe",
                                "Se connecter", "Aucun utilisateur", "Veuillez remplir tous les champs",
                                "Le mot de passe ou le nom d'utilisateur est incorrect", "Erreur", "OK"}
                    : lang == QLatin1String("en")
                        ? Texts{"Log in", "Choose a user", "User name", "Password", "Log in", "No users",
                                "Please fill in all the fields", "The password or the user name is incorrect", "Error",
                                "OK"}
                        : Texts{"تسجيل دخول", "اختر مستخدم", "إسم المستخدم", "كلمة المرور", "تسجيل الدخول",
                                "لا يوجد مستخدمين", "يرجى ملء جميع الحقول", "كلمة السر او اسم المستخدم غير صحيحة",
                                "خطأ", "حسناً"};
    const auto is = [](const QString& shown, const char* expected) {
        return shown.toStdString() == expected ? ::testing::AssertionSuccess()
                                               : ::testing::AssertionFailure() << "shows \"" << shown.toStdString()
                                                                               << "\", not \"" << expected << "\"";
    };
    // What a part of the card shows: a label's or button's text, a field's
    // or picker's hint.
    const auto shown = [](const QWidget* parent, const char* name) {
        const auto* w = parent->findChild<QWidget*>(QString::fromLatin1(name));
        if (const auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        if (const auto* f = qobject_cast<const QLineEdit*>(w))
            return f->placeholderText();
        if (const auto* c = qobject_cast<const QComboBox*>(w))
            return c->placeholderText();
        return QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
    };
    SqlDb db;
    const Rows users = account::readRows(db);
    ASSERT_FALSE(users.isEmpty());
    for (const Rows& rows : {users, Rows{}}) {
        const QString where = lang + (rows.isEmpty() ? QStringLiteral(": login card without users")
                                                     : QStringLiteral(": login card"));
        SCOPED_TRACE(where.toStdString());
        auto* card = new LoginDialog(db, support::testCipher(), rows, QString(), m_window.get());
        card->setAttribute(Qt::WA_DeleteOnClose);
        card->open();
        settle();
        EXPECT_TRUE(is(card->windowTitle(), t.title));
        EXPECT_TRUE(is(shown(card, "title"), t.title));
        if (rows.isEmpty())
            EXPECT_TRUE(is(shown(card, "noUsers"), t.none));
        else
            EXPECT_TRUE(is(shown(card, "userPicker"), t.choose));
        EXPECT_TRUE(is(shown(card, "userName"), t.userName));
        EXPECT_TRUE(is(shown(card, "password"), t.password));
        EXPECT_TRUE(is(shown(card, "loginButton"), t.login));
        record(where, support::cutTexts(card));

        // Login with nothing typed: the error over the card.
        card->login();
        settle();
        QDialog* error = card->findChild<QDialog*>(QStringLiteral("loginError"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(is(error->windowTitle(), t.error));
        EXPECT_TRUE(is(shown(error, "title"), t.error));
        EXPECT_TRUE(is(shown(error, "message"), t.fillAll));
        EXPECT_TRUE(is(shown(error, "ok"), t.ok));
        record(where + QStringLiteral(" > error"), support::cutTexts(error));
        error->accept();
        settle();

        // A name and a password that match nobody.
        card->findChild<QLineEdit*>(QStringLiteral("userName"))->setText(QStringLiteral("nobody"));
        card->findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("wrong"));
        card->login();
        settle();
        error = nullptr;
        for (QDialog* d : card->findChildren<QDialog*>(QStringLiteral("loginError"))) {
            if (d->isVisible())
                error = d;
        }
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(is(shown(error, "message"), t.wrong));
        record(where + QStringLiteral(" > wrong"), support::cutTexts(error));
        error->accept();
        card->done(QDialog::Rejected);
        settle();
    }
    QStringList faults(m_faults.cbegin(), m_faults.cend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The counter taking back products: its bar's keys and its title read whole
// on a screen of 1366, and its bill box names the return it builds.
TEST_P(ScreensFit, TheCounterReadsWholeInReturnMode)
{
    m_watch->stop();
    Shop* shop = counterTakingBack();
    ASSERT_NE(shop, nullptr);
    shop->rebuild();
    const QString lang = QString::fromLatin1(GetParam());
    checkWindow(lang + QStringLiteral(": return mode"));
    const auto* title = shop->findChild<QLabel*>(QStringLiteral("counterTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), S::Facre());
    const auto* kind = shop->findChild<QLabel*>(QStringLiteral("billKind"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->text(), S::Facre().trimmed());
    QStringList faults(m_faults.cbegin(), m_faults.cend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The reader of cut texts finds each kind of fault it is there for, and
// passes a text that has its room: a walk that saw nothing would pass.
TEST(CutTexts, FindsTextWiderThanItsRoomElidedTextASidewaysScrollBarAndColumnsPastTheView)
{
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(400, 300);
    auto* column = new QVBoxLayout(&window);
    auto* whole = new QLabel(QStringLiteral("Fits"), &window);
    whole->setObjectName(QStringLiteral("whole"));
    column->addWidget(whole);
    auto* narrow = new QPushButton(QStringLiteral("A label far too long for its button"), &window);
    narrow->setObjectName(QStringLiteral("narrow"));
    narrow->setFixedWidth(60);
    column->addWidget(narrow);
    auto* elided = new QLabel(QStringLiteral("Cut") + QChar(0x2026), &window);
    elided->setObjectName(QStringLiteral("elided"));
    column->addWidget(elided);
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("sideways"));
    auto* wide = new QWidget;
    wide->setFixedSize(2000, 40);
    area->setWidget(wide);
    column->addWidget(area);
    // Columns wider than the table's view: the last runs under its edge.
    QStandardItemModel cells(1, 2);
    auto* table = new QTableView(&window);
    table->setObjectName(QStringLiteral("overwide"));
    table->setModel(&cells);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setColumnWidth(0, 300);
    table->setColumnWidth(1, 300);
    column->addWidget(table);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    const QString found = support::cutTexts(&window).join(QLatin1Char('\n'));
    EXPECT_TRUE(found.contains(QStringLiteral("window/narrow"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("window/elided"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("window/sideways"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("window/overwide"))) << found.toStdString();
    EXPECT_FALSE(found.contains(QStringLiteral("window/whole"))) << found.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensFit, ::testing::Values("ar", "fr", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
