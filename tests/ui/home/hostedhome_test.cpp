// The home screen's online parts on a real data file, by keys offscreen: the
// closing copy through the close dialog, the start-time alerts into a
// recorder, and the update notice.
#include "base/config.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/hostedsigner.h"
#include "platform/hosted/hostedclient.h"
#include "platform/notify/desktopnotifier.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/hosted/await.h"
#include "support/hosted/fakebackend.h"
#include "support/hosted/signingkey.h"
#include "support/users.h"
#include "ui/home/closeupload.h"
#include "ui/home/homehooks.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/home/startalertsrun.h"
#include "ui/screens/defaulthooks.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"
#include "ui/updates/updatenotice.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Stands in for the desktop's notifier and appends each notice to a list it holds by reference.
// The list belongs to the fixture and must outlive this object, which is why TearDown removes the
// notifier before the fixture's members go.
class RecordingNotifier : public notify::DesktopNotifier {
public:
    explicit RecordingNotifier(QList<notify::Notice>& into) : m_into(into) {}
    void show(const notify::Notice& n) override { m_into << n; }

private:
    QList<notify::Notice>& m_into;
};

// Runs the real main window and home screen against a fake backend, with a data file and home
// directory of its own for each test. Tests seed rows, call openHome() and then find dialogs by
// object name through shown(). Much of the state involved is process-wide (hooks, hosted client,
// notifier, login, pos flags, application version), so SetUp sets it and TearDown puts it back.
class HostedHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // HOME is pointed at the temporary directory so that paths derived from it stay out of the
        // real home; the old value is kept for TearDown.
        m_home = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        m_file = support::freshDataFile(m_dir);
        support::query(QStringLiteral("INSERT INTO iadadat (mas_id, omla, numpart, Storename) VALUES (1, 'DZD', 2, 'متجر')"));
        support::resetLoginState();
        support::loadConfig(m_dir, {{QStringLiteral("UPDATE_BASE_URL"), backend.baseUrl()}});
        // The fixture owns this client, and setSupabase is given the bare pointer. TearDown
        // therefore unregisters it before deleting it.
        client = new hosted::HostedClient(backend.baseUrl(), backend.apiKey());
        hosted::setSupabase(client);
        notify::setNotifier(std::make_unique<RecordingNotifier>(notices));
        // Fills in the hooks the program normally uses. A test that wants its own replaces it
        // after this point and before openHome().
        homehooks::installDefaults();
        // These flags last for the whole process. Left over from an earlier test, they would make
        // the start alerts or the update notice count as already dealt with.
        pos::notifdone = 0;
        pos::updateanswered = false;
        m_version = QCoreApplication::applicationVersion();
        // Pinned so that the 1.0.6 offered in the update test is newer, whatever version the test
        // program carries.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.5"));
    }

    void TearDown() override
    {
        // The window goes first, and pending events are run, while the hooks, client and notifier
        // that its screens may use are still in place.
        m_window.reset();
        QApplication::processEvents();
        // Also drops hooks set by a test, such as the startAlerts lambda that refers to a local
        // variable of a finished test body.
        HomeHooks::instance() = HomeHooks{};
        hosted::setSupabase(nullptr);
        delete client;
        notify::setNotifier(nullptr);
        support::resetLoginState();
        QCoreApplication::setApplicationVersion(m_version);
        qputenv("HOME", m_home);
    }

    // Creates the window on the first call only. Later calls clear the page stack and push a new
    // home screen within the same run, which is how tests check what happens only once. The result
    // is page 0 of the navigator, or null if that is not a home screen, and pointers from earlier
    // calls should not be used afterwards.
    ModernHomeScreen* openHome()
    {
        if (!m_window) {
            m_window = std::make_unique<MainWindow>();
            m_window->resize(1200, 800);
            m_window->show();
            m_window->activateWindow();
            // The tests press keys and look at the focus widget, and there is one only while a
            // window is active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        screens::pushAndRemoveAll(m_window->root().navigator().top(), ScreenId::ModernHomeScreen);
        QApplication::processEvents();
        auto* h = qobject_cast<ModernHomeScreen*>(m_window->root().navigator().pages().value(0));
        // A login dialog that came up with the home screen would take the keys meant for the
        // dialogs under test.
        if (h && h->loginDialog())
            h->loginDialog()->close();
        return h;
    }

    // Finds a visible window by object name, or gives null, so it can be polled with qWaitFor. It
    // runs pending events first to let a dialog that was just requested appear. It needs m_window,
    // so openHome() has to come before it.
    QWidget* shown(const QString& name)
    {
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == name)
                return w;
        }
        for (QWidget* w : m_window->findChildren<QWidget*>(name)) {
            // isWindow() keeps out ordinary child widgets of that name that are merely part of a
            // page.
            if (w->isVisible() && w->isWindow())
                return w;
        }
        return nullptr;
    }

    // Presses a dialog's button by keys: Tab until it has the focus, then Space.
    void pressByKeys(QWidget* dialog, const QString& button)
    {
        auto* target = dialog->findChild<QPushButton*>(button);
        ASSERT_NE(target, nullptr) << button.toStdString();
        // Ten Tabs at most: a button that cannot be reached by keyboard then fails the assertion
        // below instead of looping forever. With no focus widget yet, the key goes to the dialog
        // itself.
        for (int i = 0; i < 10 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target) << button.toStdString();
        QTest::keyClick(target, Qt::Key_Space);
        QApplication::processEvents();
    }

    // Signs the online account in; `onThisFile` records it as the sign-in
    // page does, for whoever may sign it in now.
    QString signIn(bool onThisFile = true)
    {
        const QString id = backend.addUser(QStringLiteral("shop@example.com"), QStringLiteral("pw"));
        // The sign-in answers through a callback, and await runs until it has come, so the session
        // exists once this statement is done.
        EXPECT_TRUE(support::await<Status>([&](auto done) {
                        client->signInWithPassword(QStringLiteral("shop@example.com"), QStringLiteral("pw"), done);
                    })->ok());
        if (onThisFile) {
            SqlDb db;
            EXPECT_TRUE(account::recordHostedSigner(db, client->currentUserId()).ok());
        }
        return id;
    }

    // Asks the window to close, notes whether the dialog has the copy button, and closes the
    // dialog again so that the check can be repeated in one test. A missing dialog also gives
    // false, but the EXPECT records a failure, so a caller expecting false cannot pass by mistake.
    bool copyOffered()
    {
        m_window->close();
        QWidget* ask = shown(QStringLiteral("closeConfirmation"));
        EXPECT_NE(ask, nullptr);
        if (!ask)
            return false;
        const bool offered = ask->findChild<QPushButton*>(QStringLiteral("copyAndClose")) != nullptr;
        ask->close();
        QApplication::processEvents();
        return offered;
    }

    QTemporaryDir m_dir;
    QByteArray m_home;
    QString m_file;
    QString m_version;
    support::FakeBackend backend;
    hosted::HostedClient* client = nullptr;
    // Filled by the RecordingNotifier that SetUp installs, in the order the notices were shown.
    QList<notify::Notice> notices;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(HostedHomeTest, SignedOutTheCloseDialogOffersNoCopy)
{
    openHome();
    m_window->close();
    QWidget* ask = shown(QStringLiteral("closeConfirmation"));
    ASSERT_NE(ask, nullptr);
    // Nobody has signed in to the online account here, so the button must be absent altogether,
    // not just disabled.
    EXPECT_EQ(ask->findChild<QPushButton*>(QStringLiteral("copyAndClose")), nullptr);
    ask->close();
}

// The copy of the whole file is an administrator's, under an account an
// administrator signed in on this file.
TEST_F(HostedHomeTest, TheCloseDialogOffersTheCopyToAnAdministratorOfThisFileOnly)
{
    // The trailing 1 makes this user an administrator; the seller takes the default and is a plain
    // user.
    const qint64 owner = support::addUser(QStringLiteral("o"), QStringLiteral("owner"), QStringLiteral("p"), 1);
    const qint64 seller = support::addUser(QStringLiteral("s"), QStringLiteral("seller"), QStringLiteral("p"));
    // Signed in elsewhere (another data file): never offered here.
    support::logInAs(owner);
    // The client now holds a valid session, but the data file has no record of who signed it in.
    // That alone must keep the offer away, even with an administrator logged in.
    signIn(false);
    ModernHomeScreen* h = openHome();
    EXPECT_FALSE(copyOffered());

    // A plain user cannot record it; the administrator can.
    SqlDb db;
    support::logInAs(seller);
    // The refused attempt comes before the administrator's, so the file still has no recorded
    // signer when the owner records the same account.
    EXPECT_FALSE(account::recordHostedSigner(db, client->currentUserId()).ok());
    support::logInAs(owner);
    ASSERT_TRUE(account::recordHostedSigner(db, client->currentUserId()).ok());
    EXPECT_TRUE(copyOffered());

    // A plain user at the keyboard: no copy, and none at the upload either.
    support::resetLoginState();
    support::logInAs(seller);
    EXPECT_FALSE(copyOffered());
    // Counts exits from here to the end of the test; neither the refused upload nor the later
    // close request may end the program.
    QSignalSpy exits(&m_window->root(), &MyApp::exitRequested);
    ASSERT_NE(h->closeUpload(), nullptr);
    // Started directly, past the dialog that hides the button, to show that the upload checks the
    // user for itself.
    h->closeUpload()->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("uploadFailed")) != nullptr; }, 10000));
    EXPECT_FALSE(backend.hasObject(QStringLiteral("databases"), CloseUpload::objectName(client->currentUserId())));
    // No request at all may have reached the object's path: the refusal has to happen before
    // anything is sent, not in the backend's answer.
    EXPECT_TRUE(backend.requestsTo(QStringLiteral("/storage/v1/object/databases/")
                                   + CloseUpload::objectName(client->currentUserId()))
                    .isEmpty());
    shown(QStringLiteral("uploadFailed"))->close();

    // The administrator who signed it in demoted on another workstation.
    support::resetLoginState();
    support::logInAs(owner);
    // The owner logs in first and is demoted afterwards through another connection. The offer can
    // only disappear if the right is read from the data file again and not remembered from login.
    support::onSecondConnection(QStringLiteral("UPDATE artists SET type = 0 WHERE id = %1").arg(owner));
    EXPECT_FALSE(copyOffered());
    EXPECT_EQ(exits.count(), 0);
}

TEST_F(HostedHomeTest, CopyAndCloseUploadsASnapshotOfTheDataFileInUse)
{
    const QString id = signIn();
    // The amount 250.5 marks this invoice, so that it can be recognised in the uploaded copy at
    // the end.
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, date, time) VALUES (1, 250.5, 250.5, 0, '2024-05-01', '10:00:00')"));
    ModernHomeScreen* h = openHome();
    QSignalSpy exits(&m_window->root(), &MyApp::exitRequested);

    // The first copy fails: the program stays open and asks.
    support::Scripted down;
    down.status = 502;
    down.body = "<html>down</html>";
    const QString object = CloseUpload::objectName(id);
    backend.script("POST", QStringLiteral("/storage/v1/object/databases/") + object, down);

    m_window->close();
    QWidget* ask = shown(QStringLiteral("closeConfirmation"));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->findChild<QPushButton*>(QStringLiteral("copyAndClose"))->text(),
              QStringLiteral("نسخ بيانات و إغلاق البرنامج"));
    pressByKeys(ask, QStringLiteral("copyAndClose"));
    // The upload runs asynchronously, so its failure dialog is polled for, up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("uploadFailed")) != nullptr; }, 10000));
    EXPECT_EQ(exits.count(), 0);
    EXPECT_FALSE(h->closeUpload()->uploadOk());
    EXPECT_FALSE(backend.hasObject(QStringLiteral("databases"), object));

    // A close request meanwhile still opens its dialog; then retry.
    pressByKeys(shown(QStringLiteral("uploadFailed")), QStringLiteral("uploadRetry"));
    // The exit request comes only after the retried upload has finished, and exactly one is
    // expected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return exits.count() == 1; }, 10000));
    EXPECT_TRUE(h->closeUpload()->uploadOk());

    // The object is a whole SQLite file holding the invoice.
    const QString copy = m_dir.filePath(QStringLiteral("uploaded.Belvoq"));
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(backend.object(QStringLiteral("databases"), object));
    }
    sqlite3* db = nullptr;
    // Read with plain SQLite calls and read-only, so the check does not pass through the program's
    // own database code and does not alter the copy.
    ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT total FROM fact", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_DOUBLE_EQ(sqlite3_column_double(st, 0), 250.5);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Sent with the user's own fresh token, replacing an older copy.
    const support::Recorded sent = backend.requestsTo(QStringLiteral("/storage/v1/object/databases/") + object).last();
    EXPECT_EQ(sent.header("authorization"), "Bearer " + client->session()->accessToken.toLatin1());
    EXPECT_EQ(sent.header("x-upsert"), "true");
}

TEST_F(HostedHomeTest, AFailedCopyCanCloseWithoutIt)
{
    signIn();
    // Here the backend turns down the upload because of its size, where the test above used a
    // scripted answer; both must lead to the same failure dialog.
    backend.setUploadLimit(10);
    openHome();
    QSignalSpy exits(&m_window->root(), &MyApp::exitRequested);
    m_window->close();
    pressByKeys(shown(QStringLiteral("closeConfirmation")), QStringLiteral("copyAndClose"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("uploadFailed")) != nullptr; }, 10000));
    EXPECT_EQ(exits.count(), 0);
    pressByKeys(shown(QStringLiteral("uploadFailed")), QStringLiteral("uploadCloseWithoutCopy"));
    // No waiting is needed: nothing is uploaded on this way out, and pressByKeys has already run
    // the pending events.
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(HostedHomeTest, StartAlertsGoToTheNotifierOnceARun)
{
    support::query(QStringLiteral("DELETE FROM notif"));
    // The three switches turn on the kinds of alert: the first is low stock, the second expired
    // products and the third late clients. The last is off here, so at most two notices can come.
    support::query(QStringLiteral("INSERT INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 1, 1, 0)"));
    // The milk counts twice. Its stock of 5 equals its limit of 5, which is already low, and its
    // date has passed. With the bread at 1 of 3 that makes two low products and one expired.
    support::newProduct({.name = QStringLiteral("حليب"), .stock = 5, .stockLimit = 5, .expiry = QStringLiteral("2020-1-1")});
    support::newProduct({.name = QStringLiteral("خبز"), .stock = 1, .stockLimit = 3});
    // The checks wait for the home screen's first picture.
    bool paintedFirst = false;
    // Replaces the default hook, so it must be set before the home screen opens. It records
    // whether the screen had been painted and then runs the real checks.
    HomeHooks::instance().startAlerts = [&](ModernHomeScreen& home) {
        paintedFirst = home.painted();
        startalerts::runnotif(home);
    };
    ModernHomeScreen* h = openHome();
    ASSERT_TRUE(QTest::qWaitFor([] { return pos::notifdone == 1; }, 5000));
    EXPECT_TRUE(paintedFirst);
    // One notification per kind, naming how many it found.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].title, QStringLiteral("منتجات على وشك النفاذ"));
    // Two findings give a line with their number, followed by one line for each product.
    EXPECT_EQ(notices[0].body, S::startAlertsFound().arg(2) + QStringLiteral("\nحليب الكمية 5.0\nخبز الكمية 1.0"));
    EXPECT_EQ(notices[1].title, QStringLiteral("منتجات منتهية الصلاحية"));
    // A single finding is shown without the number line, and the stored 2020-1-1 comes out with
    // leading zeros.
    EXPECT_EQ(notices[1].body, QStringLiteral("حليب\n منذ 2020-01-01"));
    EXPECT_EQ(h->alerts(), QStringList({QStringLiteral("منتجات على وشك النفاذ"), QStringLiteral("منتجات منتهية الصلاحية")}));

    // A second home screen in the same run: pos::notifdone is still 1, so nothing is notified
    // again and the new screen's bell starts without alerts.
    h = openHome();
    QApplication::processEvents();
    EXPECT_EQ(notices.size(), 2);
    EXPECT_TRUE(h->alerts().isEmpty());
}

// A shop with thousands of products under their limit gets one
// notification for them, not one each.
TEST_F(HostedHomeTest, ThousandsOfFindingsGiveOneNotification)
{
    support::query(QStringLiteral("DELETE FROM notif"));
    support::query(QStringLiteral("INSERT INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 1, 0, 1)"));
    // One recursive statement makes products p1 to p11000, each with a stock of 1 under a limit of
    // 2, which is far quicker than the builder called 11000 times. Their expiry is the text
    // 'null', and the expired check is switched off in any case.
    support::query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11000) "
                                  "INSERT INTO products2 (product_name, product_price, product_brc, price_cost, "
                                  "product_quantity, product_qnlim, Date_lim) "
                                  "SELECT 'p' || i, 10, i, 5, 1, 2, 'null' FROM n"));
    support::newClient({.name = QStringLiteral("سعيد"), .termDays = 30});
    // Selecting from amil gives each client one invoice with 60 of 100 unpaid, without having to
    // know the client's number.
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                                  "SELECT 4, 100, 40, 60, amil_num, '2020-01-01', '10:00:00', 0 FROM amil"));
    openHome();
    ASSERT_TRUE(QTest::qWaitFor([] { return pos::notifdone == 1; }, 10000));
    ASSERT_EQ(notices.size(), 2);
    // The number is the full 11000, but only the first three products are named before the
    // ellipsis.
    EXPECT_EQ(notices[0].body, S::startAlertsFound().arg(11000)
                                   + QStringLiteral("\np1 الكمية 1.0\np2 الكمية 1.0\np3 الكمية 1.0\n…"));
    EXPECT_EQ(notices[1].title, QStringLiteral("عملاء متأخرون في السداد"));
    // The date is the end of the term, not that of the invoice: 2020-01-01 plus 30 days is
    // 2020-01-31.
    EXPECT_EQ(notices[1].body, QStringLiteral("سعيد\n منذ 2020-01-31"));
}

TEST_F(HostedHomeTest, ANewerVersionSoundsAndAsksOnceARun)
{
    backend.setFile(QStringLiteral("/storage/v1/object/public/updates/versec.txt"), "1.0.6\n");
    // The counter runs for the whole process, so the test compares it with its value before and
    // not with zero.
    const int before = updatenotice::alertsPlayed();
    ModernHomeScreen* h = openHome();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("updateDialog")) != nullptr; }, 5000));
    EXPECT_EQ(h->updateState(), -1);
    EXPECT_EQ(updatenotice::alertsPlayed(), before + 1);
    QWidget* notice = shown(QStringLiteral("updateDialog"));
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("updateVersion"))->text(), QStringLiteral("رقم الإصدار 1.0.6\n"));
    // Escape does not dismiss it; its cancel button does, for the run.
    QTest::keyClick(notice, Qt::Key_Escape);
    ASSERT_NE(shown(QStringLiteral("updateDialog")), nullptr);
    pressByKeys(notice, QStringLiteral("updateCancel"));
    EXPECT_EQ(shown(QStringLiteral("updateDialog")), nullptr);
    EXPECT_TRUE(pos::updateanswered);

    h = openHome();
    // No dialog on the second home screen proves something only once that screen has been to the
    // network. The test therefore waits for a further request and runs its events before looking.
    const int requests = int(backend.requests().size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requests().size() > requests; }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(shown(QStringLiteral("updateDialog")), nullptr);
}

} // namespace
