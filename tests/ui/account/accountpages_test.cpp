// The online account's pages by keys offscreen, against the stand-in:
// sign-in, password reset and registration.
#include "base/texts/s.h"
#include "platform/hosted/hostedclient.h"
#include "support/datafile.h"
#include "support/hosted/fakebackend.h"
#include "support/users.h"
#include "support/keys.h"
#include "ui/account/signinpage.h"
#include "ui/account/signuppage.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/placeholderpage.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test starts on the sign-in page with a data file, window and client of its own, the client
// talking to the `backend` member. Fields are looked up by object name on the page on top, so
// after a navigation the same helper acts on the new page.
class AccountPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::resetLoginState();
        client = new hosted::HostedClient(backend.baseUrl(), backend.apiKey());
        hosted::setSupabase(client);
        window = std::make_unique<MainWindow>();
        window->resize(1200, 900);
        window->show();
        // The page under the sign-in page: a sign-in that succeeds closes the latter and leaves a
        // depth of 1.
        nav().pushAndRemoveAll(new PlaceholderPage(QStringLiteral("home")));
        nav().push(new Signinpage);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the client its pages work with still exists; the global
        // pointer is cleared before the client is deleted, so that it does not dangle.
        window.reset();
        hosted::setSupabase(nullptr);
        delete client;
        support::resetLoginState();
    }

    Navigator& nav() { return window->root().navigator(); }
    QString top() { return nav().top()->objectName(); }
    // Null when the top page has no child of that name and type; type() and the tests use the
    // result unchecked.
    template <typename T = QLineEdit>
    T* field(const char* name) { return nav().top()->findChild<T*>(QLatin1String(name)); }
    // Does not clear the field; the tests do that themselves before they type a second value.
    void type(const char* name, const QString& text)
    {
        QLineEdit* f = field(name);
        f->setFocus();
        support::typeText(f, text);
    }
    // An empty string while there is no snackbar, so that a wait can poll it from the start.
    QString snackbarText()
    {
        auto* bar = window->findChild<QLabel*>(QStringLiteral("snackbar"));
        return bar ? bar->text() : QString();
    }
    // qWaitFor keeps the event loop running, which the answers to the requests need; it gives
    // false after 10 seconds.
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

    QTemporaryDir m_dir;
    support::FakeBackend backend;
    hosted::HostedClient* client = nullptr;
    std::unique_ptr<MainWindow> window;
};

TEST_F(AccountPagesTest, SignInByKeysShowsRefusalsThenSignsInOnce)
{
    // The address ends in a blank both in the account and in what is typed below.
    backend.addUser(QStringLiteral("shop@example.com "), QStringLiteral("right"));
    type("email", QStringLiteral("shop@example.com "));
    type("password", QStringLiteral("wrong"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return snackbarText() == QLatin1String("Invalid login credentials"); }))
        << snackbarText().toStdString() << " requests " << backend.requests().size() << " email '"
        << field("email")->text().toStdString() << "'";
    EXPECT_EQ(top(), QStringLiteral("Signinpage"));
    // Hiding or showing the password changes only its display.
    field("password")->actions().first()->trigger();
    EXPECT_EQ(field("password")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field("password")->text(), QStringLiteral("wrong"));

    field("password")->clear();
    type("password", QStringLiteral("right"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    // A second press while the first runs sends nothing more.
    field<QPushButton>("signIn")->click();
    ASSERT_TRUE(waitFor([&] { return client->isSignedIn(); }));
    // Two in all, the refused attempt and the one that succeeded; a click that sent its own would
    // make three.
    EXPECT_EQ(backend.requestsTo(QStringLiteral("/auth/v1/token")).size(), 2);
    ASSERT_TRUE(waitFor([&] { return nav().depth() == 1; }));
    // Signed in on this data file (which has no users yet).
    EXPECT_EQ(support::rowLines(QStringLiteral("SELECT hosteduser, adminid FROM hostedsigner")),
              QStringList{client->currentUserId() + QStringLiteral("|0")});
}

// Reached by a plain user, the page signs the account out again and says why.
TEST_F(AccountPagesTest, APlainUserCannotSignTheAccountIn)
{
    // With an administrator in the file the seller's rights count, unlike in the test before,
    // which signs in on a file without users.
    support::addUser(QStringLiteral("o"), QStringLiteral("owner"), QStringLiteral("p"), 1);
    support::logInAs(support::addUser(QStringLiteral("s"), QStringLiteral("seller"), QStringLiteral("p")));
    backend.addUser(QStringLiteral("shop@example.com"), QStringLiteral("right"));
    type("email", QStringLiteral("shop@example.com"));
    // The password is right, so the refusal comes from the user's rights and not from the service.
    type("password", QStringLiteral("right"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return snackbarText() == S::rightsHostedAdminOnly(); })) << snackbarText().toStdString();
    // The message may show before the sign-out is done, so that is waited for separately.
    ASSERT_TRUE(waitFor([&] { return !client->isSignedIn(); }));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM hostedsigner")), 0);
    EXPECT_EQ(top(), QStringLiteral("Signinpage"));
}

// Both pages have a button named "reset": on Signinpage it opens ResetPassword, and there it sends
// the code with the new password. A wrong code leaves the page open; the right one leads back to
// Signinpage.
TEST_F(AccountPagesTest, ResetWithTheMailedCodeChangesThePassword)
{
    const QString email = QStringLiteral("shop@example.com");
    backend.addUser(email, QStringLiteral("old-one"));
    // Nothing happens without an address.
    field<QPushButton>("reset")->click();
    EXPECT_EQ(top(), QStringLiteral("Signinpage"));

    type("email", email);
    field<QPushButton>("reset")->click();
    ASSERT_EQ(top(), QStringLiteral("ResetPassword"));
    EXPECT_EQ(field("email")->text(), email);
    // The code exists once the backend has handled the request, so it is waited for before the
    // form is filled in.
    ASSERT_TRUE(waitFor([&] { return !backend.recoveryCode(email).isEmpty(); }));

    type("code", QStringLiteral("000000"));
    type("newPassword", QStringLiteral("new-one"));
    field<QPushButton>("reset")->click();
    ASSERT_TRUE(waitFor([&] { return snackbarText() == QLatin1String("Token has expired or is invalid"); }));
    EXPECT_EQ(top(), QStringLiteral("ResetPassword"));

    // Just the code is typed again; the password checked at the end shows that the refusal left
    // the other field filled in.
    field("code")->clear();
    type("code", backend.recoveryCode(email));
    field<QPushButton>("reset")->click();
    ASSERT_TRUE(waitFor([&] { return top() == QLatin1String("Signinpage"); }));
    EXPECT_EQ(snackbarText(), QStringLiteral("تم إعادة تعيين كلمة السر بنجاح"));
    EXPECT_EQ(backend.passwordOf(email), QStringLiteral("new-one"));
    // The reset signs the client in as well, although the sign-in page is on top again.
    EXPECT_TRUE(client->isSignedIn());
}

// One form is put right step by step. The first try has both a bad phone number and a differing
// confirmation, the second only the latter, and the third is sent. Until then the backend must
// have seen no request at all.
TEST_F(AccountPagesTest, RegistrationSendsNothingUntilTheFormIsRight)
{
    field<QPushButton>("signUp")->click();
    ASSERT_EQ(top(), QStringLiteral("SignUPpage"));
    auto* page = qobject_cast<SignUPpage*>(nav().top());
    type("fullName", QStringLiteral("سعيد"));
    type("email", QStringLiteral("new@example.com "));
    type("phone", QStringLiteral("012345678"));
    type("password", QStringLiteral("secret1"));
    type("confirmation", QStringLiteral("secret2"));
    QTest::keyClick(field("confirmation"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(backend.requests().isEmpty()); // bad phone

    field("phone")->clear();
    type("phone", QStringLiteral("0555123456"));
    QTest::keyClick(field("confirmation"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(backend.requests().isEmpty()); // confirmation differs
    EXPECT_EQ(snackbarText(), S::signUpPasswordsDiffer());

    field("confirmation")->clear();
    type("confirmation", QStringLiteral("secret1"));
    // The first and third texts come back below in the sign-up data, as Region (its blank at the
    // end kept) and as Code.
    page->setCountry({QStringLiteral("tunisia "), QStringLiteral("tn"), QStringLiteral("+216")});
    QTest::keyClick(field("confirmation"), Qt::Key_Return);
    QDialog* confirm = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Looked up at each poll, since the dialog appears only after the service has answered;
        // the pointer is kept for the click below.
        confirm = window->findChild<QDialog*>(QStringLiteral("confirmEmail"));
        return confirm && confirm->isVisible();
    }));
    const QVariantMap data = backend.signUpData(QStringLiteral("new@example.com "));
    EXPECT_EQ(data.value("Region").toString(), QStringLiteral("tunisia "));
    EXPECT_EQ(data.value("Code").toString(), QStringLiteral("+216"));
    EXPECT_EQ(data.value("Phone number").toString(), QStringLiteral("0555123456"));
    EXPECT_EQ(data.value("full name").toString(), QStringLiteral("سعيد"));
    confirm->findChild<QPushButton*>(QStringLiteral("confirmOk"))->click();
    EXPECT_EQ(top(), QStringLiteral("Signinpage"));
    // The sign-in page was pushed over the registration page, which lies second from the top and
    // is still alive.
    EXPECT_EQ(nav().pages().at(nav().depth() - 2)->objectName(), QStringLiteral("SignUPpage"));

    // A second registration of the address: the service's refusal.
    nav().pop();
    // The pop above brought the same page back, so `page` is still valid and its fields still hold
    // the registered address.
    page->regesrtsuppa();
    ASSERT_TRUE(waitFor([&] { return snackbarText() == QLatin1String("User already registered"); }));
}

} // namespace
