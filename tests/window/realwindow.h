#pragma once
// The real-window tests' window: the program's main window on a real X
// server with a window manager, driven by keys and clicks sent as X events.
// Run by scripts/in-window (ctest does), never offscreen.
#include "base/config.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/language.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/users.h"
#include "ui/counter/pay/paydialog.h"
#include "ui/counter/pay/savedsaledialog.h"
#include "ui/counter/shop.h"
#include "ui/home/featurecard.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/purchases/paydialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace realwindow {

constexpr int salesCard = 0;
constexpr int purchasesCard = 4;
// Long enough for a loaded machine; a wait ends as soon as its condition holds.
constexpr int waitMs = 10000;
// Two products scanned by their 13-digit codes, as a shop's goods are.
constexpr qint64 oilCode = 6111111111116;
constexpr qint64 riceCode = 6222222222223;

// Counts the key presses the X server delivers to the program, before Qt
// handles them, so that a test knows when every key it sent has arrived,
// even one that Qt then drops (a key to a window that a dialog blocks).
class XKeyCounter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        // An X event starts with its type, the high bit marking one sent by
        // another client; 2 is a key press.
        constexpr std::uint8_t keyPress = 2;
        if (type == "xcb_generic_event_t" && (*static_cast<const std::uint8_t*>(message) & 0x7f) == keyPress) {
            ++presses;
            // The server's time of the press, in milliseconds.
            stamps.append(*reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(message) + 4));
            // The program busy for a moment, as on a loaded machine: the
            // keys typed meanwhile wait in the X connection.
            if (presses == stallAt)
                QThread::msleep(stallMs);
        }
        return false;
    }
    int presses = 0;
    QList<std::uint32_t> stamps;
    int stallAt = -1;
    int stallMs = 0;
};

// Each test runs in Arabic, the program's default, and in French: the
// language turns the window right to left or left to right. `Param` holds
// the language, and whatever else a suite runs its cases over.
template <typename Param>
class RealWindowBase : public ::testing::TestWithParam<Param> {
protected:
    virtual const char* language() const = 0;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "these tests need a real X server: run them through scripts/in-window";
        support::freshDataFile(m_dir);
        SqlDb db;
        const auto failures = startup::runAll(db, QString());
        ASSERT_TRUE(failures.isEmpty()) << failures.first().failure.detail.toStdString();
        QFile env(m_dir.filePath(QStringLiteral("test.env")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
        env.close();
        ASSERT_TRUE(config::loadFrom(env.fileName()).ok());
        support::resetLoginState();
        prepareShop();
        if (::testing::Test::HasFatalFailure())
            return;
        QCoreApplication::instance()->installNativeEventFilter(&m_keys);

        prefs::setText(QStringLiteral("app_language"), QString::fromLatin1(language()));
        // The data-file screen first, as at every start, at a shop screen's size.
        m_window = std::make_unique<MainWindow>();
        m_window->setGeometry(0, 0, 1366, 768);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get(), waitMs));
        const QString lang = QString::fromLatin1(language());
        ASSERT_TRUE(QTest::qWaitFor([lang] { return texts::localeName() == lang; }, waitMs));
    }

    void TearDown() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(&m_keys);
        m_window.reset();
        QApplication::processEvents();
        (void)SwitchProvider::instance().toggleSwitch(false);
        support::resetLoginState();
        SqlDb::closeAll();
    }

    // The shop the window opens on, once the data file is made: by default
    // no login asked, nobody logged in, so every card opens, and four
    // products to sell. A suite about logins and users overrides it.
    virtual void prepareShop()
    {
        prefs::setBoolean(QStringLiteral("isl"), false);
        pos::islogin = 1;
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch(true).ok());
        using Product = std::tuple<const char*, qint64, double>;
        for (const auto& [name, code, price] : {Product{"Milk", 111, 100.0}, Product{"Bread", 222, 2.5},
                                                Product{"Oil", oilCode, 4.0}, Product{"Rice", riceCode, 3.0}}) {
            support::Product p;
            p.name = QString::fromLatin1(name);
            p.barcode = code;
            p.price = price;
            p.stock = 50;
            support::newProduct(p);
        }
    }

    Navigator& nav() { return m_window->root().navigator(); }

    // The home screen over the data-file screen, as the data file's hand-over
    // leaves the window, once it is shown, whatever window is then active (a
    // login card may open over it).
    ModernHomeScreen* shownHome()
    {
        screens::push(nav().top(), ScreenId::ModernHomeScreen);
        auto* h = qobject_cast<ModernHomeScreen*>(nav().top());
        EXPECT_NE(h, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return h && h->isVisible(); }, waitMs));
        QApplication::processEvents();
        return h;
    }

    // The home screen shown, with the window active.
    ModernHomeScreen* home()
    {
        ModernHomeScreen* h = shownHome();
        EXPECT_TRUE(QTest::qWaitFor([&] { return h && h->isVisible() && m_window->isActiveWindow(); }, waitMs));
        QApplication::processEvents();
        return h;
    }

    // A click with the pointer, sent to the X server, on the middle of `w`.
    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window(), waitMs));
        const QPoint at = w->mapToGlobal(w->rect().center());
        // The X server takes the move before the click; "--sync" would wait
        // for ever when the pointer is there already.
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                 QStringLiteral("1")});
    }

    // The screen a home card opens, once it is shown in the active window.
    template <typename T>
    T* openFromHome(int card)
    {
        ModernHomeScreen* h = home();
        if (!h)
            return nullptr;
        click(h->card(card));
        T* screen = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                screen = qobject_cast<T*>(nav().top());
                return screen && screen->isVisible() && m_window->isActiveWindow();
            },
            waitMs));
        return screen;
    }

    // Back to the home screen from `screen` by its back arrow, leaving it
    // where it asks first; gives the home screen then shown (a new one, when
    // the screen left makes one).
    ModernHomeScreen* backHome(QWidget* screen)
    {
        QAbstractButton* back = nullptr;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>(QStringLiteral("back"))) {
            if (b->isVisible())
                back = b;
        }
        EXPECT_NE(back, nullptr) << "no back arrow on " << screen->objectName().toStdString();
        if (!back)
            return nullptr;
        support::ModalWatch watch = support::onNextModal([this](QWidget* ask) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return ask->isActiveWindow(); }, waitMs));
            click(ask->findChild<QAbstractButton*>(QStringLiteral("leave")));
        });
        click(back);
        ModernHomeScreen* h = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                h = qobject_cast<ModernHomeScreen*>(nav().top());
                return h && h->isVisible() && m_window->isActiveWindow() && !QApplication::activeModalWidget();
            },
            waitMs));
        watch.cancel();
        return h;
    }

    // Keys by their X names ("1", "Return", "Escape", "F7"), `delayMs`
    // apart, as the X server delivers them to the window with the focus;
    // returns once the program has received and handled every one.
    void keys(const QStringList& names, int delayMs = 30) { keysPausedBefore(names, delayMs, 0, {}); }

    // `first` keys `delayMs` apart, a pause of `pauseMs` in the same run of
    // keys (a slow reader's late Enter, a cashier's hesitation), then
    // `then`; returns once the program has received and handled every one.
    void keysPausedBefore(const QStringList& first, int delayMs, int pauseMs, const QStringList& then)
    {
        const int before = m_keys.presses;
        const QStringList key{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)};
        QStringList args = key + first;
        if (!then.isEmpty())
            args << QStringLiteral("sleep") << QString::number(pauseMs / 1000.0, 'f', 3) << key << then;
        xdotool(args);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_keys.presses >= before + first.size() + then.size(); }, waitMs))
            << "keys sent but not received";
        // Qt hands what it read on to the widgets in the next turns of the loop.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // A code scanned: its characters, then Enter. The longest pause the X
    // server stamped between two of its keys is kept in m_lastScanPauseMs:
    // on a loaded machine xdotool may be held back between keys, longer than
    // a scanner ever pauses.
    void scan(const QString& code, int delayMs = 30)
    {
        QStringList names;
        for (const QChar c : code)
            names << QString(c);
        const qsizetype first = m_keys.stamps.size();
        keys(names << QStringLiteral("Return"), delayMs);
        m_lastScanPauseMs = 0;
        for (qsizetype i = first + 1; i < m_keys.stamps.size(); ++i)
            m_lastScanPauseMs = std::max(m_lastScanPauseMs, qint64(std::uint32_t(m_keys.stamps[i] - m_keys.stamps[i - 1])));
    }

    // A scanner's burst: `code` as scan() sends it, sent again while the X
    // server stamped a pause over `longestGapMs` (the longest pause the
    // program under test still reads as part of a burst, in the whole
    // milliseconds the X server stamps) between two of its keys. A
    // loaded machine may hold xdotool back between keys for longer than a
    // burst allows, and what arrives is then no burst: each try after the
    // first starts from `fresh`, which leaves the field as the first try
    // found it. Fails the test when no try of a few went at that pace: a
    // burst that could not be sent is no pass. xdotool's keys come 21 ms
    // apart at a delay of 20 on an idle machine; two suites and a busy loop
    // on every core held four tries in a row past 45 ms once in a dozen
    // runs of a test, so it has eight.
    bool scanAsBurst(const QString& code, int delayMs, qint64 longestGapMs, const std::function<void()>& fresh)
    {
        constexpr int tries = 8;
        QList<qint64> pauses;
        for (int i = 0; i < tries; ++i) {
            if (i > 0) {
                fresh();
                if (::testing::Test::HasFailure())
                    return false;
            }
            scan(code, delayMs);
            if (m_lastScanPauseMs <= longestGapMs)
                return true;
            pauses << m_lastScanPauseMs;
        }
        std::string said;
        for (const qint64 pause : pauses)
            said += " " + std::to_string(pause);
        ADD_FAILURE() << "the X server stamped a pause over " << longestGapMs << " ms inside the code in each of " << tries
                      << " tries (ms:" << said << "): the machine held the keys back";
        return false;
    }

    // Text typed as the X server delivers it to the window with the focus.
    void typeText(const QString& text)
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
        QApplication::processEvents();
    }

    // One key sent, without waiting for the program to receive it.
    void key(const QString& name)
    {
        xdotool({QStringLiteral("key"), name});
        QApplication::processEvents();
    }

    void xdotool(const QStringList& args) { run(QStringLiteral("xdotool"), args); }

    void run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        ASSERT_TRUE(p.waitForStarted(waitMs)) << program.toStdString() << " is missing (scripts/setup installs it)";
        // The program keeps handling its events while the keys arrive.
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, waitMs));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // The whole display, saved as NAME-LANGUAGE.png in POS_SHOTS_DIR when
    // the run asks for pictures.
    void shot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("POS_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        // The picture once the window is on the screen and its pending
        // paints have run.
        if (QWidget* shown = QApplication::activeWindow() ? QApplication::activeWindow() : m_window.get()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        }
        QApplication::processEvents();
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                       QDir(dir).filePath(name + QLatin1Char('-') + QString::fromLatin1(language())
                                                          + QStringLiteral(".png"))});
    }

    template <typename T>
    T* shownDialog() const
    {
        for (T* d : m_window->findChildren<T*>()) {
            if (d->isVisible())
                return d;
        }
        return nullptr;
    }

    // Waits for a dialog of that type to show and to be the active window.
    template <typename T>
    T* activeDialog()
    {
        T* d = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                d = shownDialog<T>();
                return d && d->isActiveWindow();
            },
            waitMs));
        return d;
    }

    QTemporaryDir m_dir;
    XKeyCounter m_keys;
    qint64 m_lastScanPauseMs = 0;
    std::unique_ptr<MainWindow> m_window;
};

class RealWindowTest : public RealWindowBase<const char*> {
protected:
    const char* language() const override { return GetParam(); }
};

} // namespace realwindow
