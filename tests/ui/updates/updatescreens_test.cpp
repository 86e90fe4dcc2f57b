// The update pages, the resellers and the about page offscreen, against the
// stand-in.
#include "base/pos.h"
#include "platform/hosted/hostedclient.h"
#include "platform/update/launcher.h"
#include "support/hosted/fakebackend.h"
#include "support/hosted/signingkey.h"
#include "ui/about/aboutscreen.h"
#include "ui/about/wakills.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/placeholderpage.h"
#include "ui/updates/mydownloadscreen.h"
#include "ui/updates/uptodatescreen.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the real main window and its pages against a local fake backend and checks what the user
// would see or set off. The fixture fakes an installed version, points the configuration at the
// backend, and swaps in a recording program starter, so an accepted installer ends up in `started`
// instead of running. Tests push a page on the navigator, wait on the event loop for its replies,
// then press its buttons and read its labels by object name. Client, starter, version and decimals
// are process-wide, so teardown puts them back, window first.
class Recorder : public launcher::ProgramStarter {
public:
    explicit Recorder(QStringList& into) : m_into(into) {}
    bool startDetached(const QString& program, const QString&) override
    {
        m_into << program;
        // Reports a successful start, which lets the install path go on to its exit request
        // although no process runs.
        return true;
    }

private:
    // Refers to the fixture's list, because the recorder itself is handed over to the launcher;
    // the list has to outlive it.
    QStringList& m_into;
};

class UpdateScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.5"));
        // The public key belongs to `key`, so manifests signed with that same object pass the
        // signature check. The phone number keeps its plus sign and spaces on purpose, since the
        // about test checks how they are removed.
        support::loadConfig(dir, {{QStringLiteral("UPDATE_BASE_URL"), backend.baseUrl()},
                                  {QStringLiteral("UPDATE_PUBLIC_KEY"), QString::fromLatin1(key.publicKeyBase64())},
                                  {QStringLiteral("SUPPORT_PHONE"), QStringLiteral("+213 555 12 34 56")},
                                  {QStringLiteral("FACEBOOK_URL"), QStringLiteral("https://facebook.example/shop")},
                                  {QStringLiteral("TWITTER_URL"), QStringLiteral("https://twitter.example/shop")},
                                  {QStringLiteral("INSTAGRAM_URL"), QStringLiteral("https://instagram.example/shop")}});
        client = new hosted::HostedClient(backend.baseUrl(), backend.apiKey());
        hosted::setSupabase(client);
        launcher::setStarter(std::make_unique<Recorder>(started));
        window = std::make_unique<MainWindow>();
        window->resize(1200, 900);
        window->show();
        // Leaves one page at the bottom of the stack, so a test can pop the page it pushed and
        // still have somewhere to return to.
        nav().pushAndRemoveAll(new PlaceholderPage(QStringLiteral("home")));
    }
    void TearDown() override
    {
        // The pages go before the client, as they may still have requests running on it; the
        // global pointer is cleared before the client it points to is deleted.
        window.reset();
        launcher::setStarter(nullptr);
        hosted::setSupabase(nullptr);
        delete client;
        QCoreApplication::setApplicationVersion(m_version);
        pos::decimalplaces = 2;
    }
    Navigator& nav() { return window->root().navigator(); }

    QString m_version;
    QTemporaryDir dir;
    support::FakeBackend backend;
    support::SigningKey key;
    hosted::HostedClient* client = nullptr;
    QStringList started;
    std::unique_ptr<MainWindow> window;
};

TEST(DownloadPercent, CutToTheShopsDecimals)
{
    const int kept = pos::decimalplaces;
    pos::decimalplaces = 2;
    EXPECT_EQ(MyDownloadScreen::percentText(453700.0 / 1000000.0), QStringLiteral(" 45.37%"));
    // Tells cutting from rounding: 99.999 cut to two decimals is 99.99, while rounding would show
    // 100.00 before the download is complete.
    EXPECT_EQ(MyDownloadScreen::percentText(0.99999), QStringLiteral(" 99.99%"));
    pos::decimalplaces = 0;
    EXPECT_EQ(MyDownloadScreen::percentText(0.456), QStringLiteral(" 45%"));
    // The decimals are a global shared with other tests, so the value found at the start goes
    // back.
    pos::decimalplaces = kept;
}

TEST_F(UpdateScreensTest, DownloadConfirmStartAndEnd)
{
    const QByteArray installer = "#!/bin/sh\n" + QByteArray(50000, 'x');
    // The manifest is made from the same 50010 bytes that the backend serves below, so the
    // download matches what it describes.
    const QByteArray manifest = support::manifestFor("1.0.6", backend.baseUrl() + "/files/setup.sh", installer);
    backend.setFile(QStringLiteral("/storage/v1/object/public/updates/manifest.json"), manifest);
    // The signature covers these exact bytes; served file and signed text must come from the same
    // array.
    backend.setFile(QStringLiteral("/storage/v1/object/public/updates/manifest.json.sig"), key.sign(manifest));
    backend.setFile(QStringLiteral("/storage/v1/object/public/updates/versec.txt"), "1.0.6");
    backend.setFile(QStringLiteral("/files/setup.sh"), installer);

    auto* screen = new MyDownloadScreen;
    nav().push(screen);
    QPushButton* button = screen->button();
    // The later key presses need this state, so the test stops here if it is not reached and
    // prints the flow's state, its failure and the button's text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->text() == QStringLiteral("تحميل تحديث الآن"); }, 5000))
        << int(screen->flow().state()) << screen->flow().failure().detail.toStdString() << button->text().toStdString();
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("installedVersion"))->text(), QStringLiteral(": الأصدار المثبت 1.0.5"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("publishedVersion"))->text(), QStringLiteral("الإصدار :  1.0.6"));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->text() == QStringLiteral(" تحديث الآن"); }, 10000));

    // Set up before the install is confirmed, so that an exit asked for too early would be counted
    // as well.
    QSignalSpy exits(&window->root(), &MyApp::exitRequested);
    QTest::keyClick(button, Qt::Key_Space);
    // Looked up without waiting: the key press has already returned, so the confirmation must open
    // without blocking in an event loop of its own.
    auto* confirm = window->findChild<QDialog*>(QStringLiteral("installConfirmation"));
    ASSERT_NE(confirm, nullptr);
    // "Back" first: the next press downloads again.
    confirm->findChild<QPushButton*>(QStringLiteral("installBack"))->click();
    EXPECT_EQ(button->text(), QStringLiteral("تحميل تحديث الآن"));
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->text() == QStringLiteral(" تحديث الآن"); }, 10000));
    QTest::keyClick(button, Qt::Key_Space);
    confirm = nullptr;
    // The dialog closed with "Back" may still be a child of the window under the same name, so
    // only a visible one is taken.
    for (auto* d : window->findChildren<QDialog*>(QStringLiteral("installConfirmation")))
        if (d->isVisible())
            confirm = d;
    ASSERT_NE(confirm, nullptr);
    confirm->findChild<QPushButton*>(QStringLiteral("installGo"))->click();
    ASSERT_EQ(started.size(), 1);
    // The installer is started within the click itself, but the exit request comes later, from the
    // event loop.
    EXPECT_EQ(exits.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return exits.count() == 1; }, 5000));
}

TEST_F(UpdateScreensTest, WithoutASignedManifestNothingCanBeDownloaded)
{
    // Only the plain version text is served. A newer number there is not enough to offer a
    // download without the manifest and its signature.
    backend.setFile(QStringLiteral("/storage/v1/object/public/updates/versec.txt"), "1.0.6");
    auto* screen = new MyDownloadScreen;
    nav().push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->flow().state() == update::UpdateFlow::State::NoUpdate; }, 5000));
    EXPECT_FALSE(screen->button()->isEnabled());
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("updateProblem"))->isVisible());
}

// The user leaves the download page while the manifest is still on its
// way: its reads stop with the page, and the program goes on.
TEST_F(UpdateScreensTest, LeavingTheDownloadPageStopsItsManifestReads)
{
    support::Scripted slow;
    slow.body = "{}";
    // Far longer than the waits in this test, so a read that is no longer running was stopped and
    // did not simply finish.
    slow.delayMs = 60000;
    const QString manifestPath = QStringLiteral("/storage/v1/object/public/updates/manifest.json");
    backend.script("GET", manifestPath, slow);
    backend.script("GET", manifestPath + QStringLiteral(".sig"), slow);
    backend.setFile(QStringLiteral("/storage/v1/object/public/updates/versec.txt"), "1.0.6");
    const auto manifestReads = [this, &manifestPath] {
        int running = 0;
        // Replies are children of their network manager. The prefix matches both the manifest and
        // its ".sig", hence the 2 expected below, while versec.txt does not count.
        for (QNetworkReply* reply : client->network().findChildren<QNetworkReply*>()) {
            if (reply->url().path().startsWith(manifestPath) && reply->isRunning())
                ++running;
        }
        return running;
    };

    // Becomes null when the page is destroyed, which may happen some time after the pop.
    QPointer<MyDownloadScreen> screen = new MyDownloadScreen;
    nav().push(screen);
    // Both requests must have reached the backend before the page is left; otherwise finding no
    // running read afterwards would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return backend.requestsTo(manifestPath).size() == 1
                && backend.requestsTo(manifestPath + QStringLiteral(".sig")).size() == 1;
        },
        5000));
    ASSERT_EQ(manifestReads(), 2);
    nav().pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 5000));
    EXPECT_EQ(manifestReads(), 0);

    // A new page reads the manifest afresh.
    backend.setFile(manifestPath, "{}");
    // "{}" is no valid signature, so the flow ends in NoUpdate; getting there within 5 seconds
    // shows that the new page's reads were answered.
    backend.setFile(manifestPath + QStringLiteral(".sig"), "{}");
    auto* again = new MyDownloadScreen;
    nav().push(again);
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->flow().state() == update::UpdateFlow::State::NoUpdate; }, 5000));
}

TEST_F(UpdateScreensTest, UpToDateShowsTheInstalledVersion)
{
    auto* screen = new UpToDateScreen;
    nav().push(screen);
    QApplication::processEvents();
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("installedVersion"))->text(), QStringLiteral("الإصدار 1.0.5"));
}

TEST_F(UpdateScreensTest, ResellersInIdOrderWithPlainTextsAndTheirPrice)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    // The rows arrive as 3, 1, 2 and must show as 1, 2, 3. They also cover a missing picture, a
    // valid one, text that is no picture, and a name with markup.
    backend.setWakil(QJsonArray{
        QJsonObject{{"id", 3}, {"name", "<b>C</b>"}, {"reg", "Oran"}, {"img", QJsonValue()}, {"num", 2}, {"money", 9000}},
        QJsonObject{{"id", 1}, {"name", "A"}, {"img", QString::fromLatin1(png.toBase64())}},
        QJsonObject{{"id", 2}, {"name", "B"}, {"img", "not an image"}}});
    auto* screen = new Wakills;
    nav().push(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->cardCount() == 3; }, 8000));
    const auto cards = screen->findChildren<QFrame*>(QStringLiteral("wakilCard"));
    QStringList names;
    for (QFrame* card : cards)
        names << card->findChildren<QLabel*>().at(1)->text();
    EXPECT_EQ(names, QStringList({"A", "B", "<b>C</b>"}));
    // As plain text the name shows its "<b>" literally instead of turning bold.
    EXPECT_EQ(cards[2]->findChildren<QLabel*>().at(1)->textFormat(), Qt::PlainText);
    EXPECT_FALSE(cards[0]->findChildren<QLabel*>().at(0)->pixmap().isNull());
    EXPECT_TRUE(cards[1]->findChildren<QLabel*>().at(0)->pixmap().isNull());

    // Third in id order is id 3, the one row with "num" and "money", so the dialog must show 2 and
    // 9000.
    QTest::mouseClick(cards[2], Qt::LeftButton);
    auto* price = window->findChild<QDialog*>(QStringLiteral("wakilPrice"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->findChild<QLabel*>(QStringLiteral("num"))->text(), QStringLiteral("  2"));
    EXPECT_EQ(price->findChild<QLabel*>(QStringLiteral("money"))->text(), QStringLiteral("  9000"));
    price->close();

    // A refusal shows in place of the list; refresh tries again.
    support::Scripted refused;
    refused.status = 401;
    refused.body = R"({"message":"Invalid API key"})";
    backend.script("GET", QStringLiteral("/rest/v1/wakil"), refused);
    // Loads again on the same page; the error text is "Error: " followed by the message in the
    // refusal's JSON body.
    screen->getwakils();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->errorText().isEmpty(); }, 8000));
    EXPECT_EQ(screen->errorText(), QStringLiteral("Error: Invalid API key"));
}

TEST_F(UpdateScreensTest, AboutButtonsOpenTheirLinksAndFollowTheWidth)
{
    QList<QUrl> opened;
    AboutScreen::setLinkOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    auto* screen = new AboutScreen;
    nav().push(screen);
    window->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_TRUE(screen->wide());
    for (int i = 0; i < 4; ++i)
        screen->contactButton(i)->click();
    ASSERT_EQ(opened.size(), 4);
    // "+213 555 12 34 56" becomes 213555123456, digits only. The URL is decoded so that the
    // greeting compares as readable text.
    EXPECT_EQ(opened[0].toString(QUrl::FullyDecoded),
              QStringLiteral("https://wa.me/213555123456?text=السلام عليكم ورحمة الله تعالى و بركاته"));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://facebook.example/shop")));
    EXPECT_EQ(opened[3], QUrl(QStringLiteral("https://instagram.example/shop")));

    // Pins the boundary: 800 still counts as narrow with buttons of 160, and a single pixel more
    // gives 180.
    screen->resize(800, 600);
    EXPECT_FALSE(screen->wide());
    EXPECT_EQ(screen->contactButton(0)->width(), 160);
    screen->resize(801, 600);
    EXPECT_EQ(screen->contactButton(0)->width(), 180);
    // The opener refers to the local list `opened`, so it must not stay installed after the test.
    AboutScreen::setLinkOpener(nullptr);
}

} // namespace
