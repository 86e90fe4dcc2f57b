// Our hosted-backend client against the stand-in on 127.0.0.1: each call's
// request as sent, signed in, refused and offline; TLS checks; the upload.
#include "platform/hosted/hostedclient.h"
#include "support/hosted/await.h"
#include "support/hosted/fakebackend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using hosted::HostedClient;
using support::FakeBackend;
using support::Scripted;

// Waits for the one Status a client call hands to its callback. If none arrives, the result is a
// failure reading "no answer", so a test that compares the failure text can tell silence from a
// refusal by the service.
Status await(const std::function<void(HostedClient::Done)>& call)
{
    auto out = support::await<Status>(call);
    if (!out)
        return Failure::ofText(QStringLiteral("no answer"));
    return *out;
}

// Success gives an empty text, so comparing with an expected message also checks that the call
// failed.
QString failureText(const Status& s)
{
    return s.ok() ? QString() : s.failure().userText();
}

class HostedClientTest : public ::testing::Test {
protected:
    FakeBackend backend;
    // Must stay declared after the backend: its initializer reads the backend's address and key,
    // and members are destroyed in reverse order, so the client goes before the server it talks
    // to.
    std::unique_ptr<HostedClient> client = std::make_unique<HostedClient>(backend.baseUrl(), backend.apiKey());

    Status signIn(const QString& email, const QString& password)
    {
        return await([&](auto done) { client->signInWithPassword(email, password, done); });
    }
};

TEST_F(HostedClientTest, SignInSendsTheTextsAsTypedAndKeepsTheSession)
{
    // The space at the end of the address is deliberate test data: the user is registered with it,
    // and a client that trimmed its input would send a different body.
    const QString id = backend.addUser(QStringLiteral("shop@example.com "), QStringLiteral("pw"));
    // The spy has to exist before the sign-in, because it records only signals emitted after it is
    // connected.
    QSignalSpy changed(client.get(), &HostedClient::sessionChanged);

    ASSERT_TRUE(signIn(QStringLiteral("shop@example.com "), QStringLiteral("pw")).ok());
    ASSERT_EQ(backend.requests().size(), 1);
    const support::Recorded& r = backend.requests().first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, QStringLiteral("/auth/v1/token"));
    EXPECT_EQ(r.query, QStringLiteral("grant_type=password"));
    EXPECT_EQ(r.header("apikey"), "anon-test-key");
    EXPECT_TRUE(r.header("content-type").startsWith("application/json"));
    // Comparing the raw bytes fixes the member names, their order, the compact form and the
    // untrimmed address all at once.
    EXPECT_EQ(r.body, R"({"email":"shop@example.com ","password":"pw"})");
    EXPECT_TRUE(client->isSignedIn());
    EXPECT_EQ(client->currentUserId(), id);
    // One sign-in announces one session change, not one for each field that is filled.
    EXPECT_EQ(changed.count(), 1);

    ASSERT_TRUE(await([&](auto done) { client->signOut(done); }).ok());
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_EQ(backend.requests().last().path, QStringLiteral("/auth/v1/logout"));
    // The sign-out request still carries the user's access token although the session is gone
    // afterwards, so the header has to be built before the session is dropped.
    EXPECT_TRUE(backend.requests().last().header("authorization").startsWith("Bearer access-"));
}

TEST_F(HostedClientTest, RefusalsCarryTheServicesOwnText)
{
    backend.addUser(QStringLiteral("a@example.com"), QStringLiteral("right"));
    // The last argument leaves the address unconfirmed, so the right password is still refused,
    // with a text of its own.
    backend.addUser(QStringLiteral("new@example.com"), QStringLiteral("pw"), false);
    EXPECT_EQ(failureText(signIn(QStringLiteral("a@example.com"), QStringLiteral("wrong"))),
              QStringLiteral("Invalid login credentials"));
    EXPECT_EQ(failureText(signIn(QStringLiteral("new@example.com"), QStringLiteral("pw"))),
              QStringLiteral("Email not confirmed"));
    EXPECT_FALSE(client->isSignedIn());

    // Each body names its error in a different member. The readable text comes from msg, message
    // or error_description. With both error and error_description the description is shown, and
    // with error alone its code is shown. A body that is not JSON, like the HTML page, is not
    // shown at all: the user sees the status line, here 502 Bad Gateway.
    const struct {
        int status;
        QByteArray body;
        QString shown;
    } cases[] = {
        {429, R"({"code":429,"msg":"Too many requests"})", QStringLiteral("Too many requests")},
        {400, R"({"error":"invalid_grant","error_description":"Old server says no"})", QStringLiteral("Old server says no")},
        {400, R"({"error":"invalid_grant"})", QStringLiteral("invalid_grant")},
        {401, R"({"message":"Invalid API key"})", QStringLiteral("Invalid API key")},
        {502, "<html><body>Bad gateway</body></html>", QStringLiteral("502 Bad Gateway")},
    };
    for (const auto& c : cases) {
        Scripted s;
        s.status = c.status;
        s.body = c.body;
        // The sign-in below uses the right password, so the refusal can come only from this
        // scripted answer.
        backend.script("POST", QStringLiteral("/auth/v1/token"), s);
        EXPECT_EQ(failureText(signIn(QStringLiteral("a@example.com"), QStringLiteral("right"))), c.shown) << c.status;
    }
    // None of the refusals, whatever the form of its body, may leave a session behind.
    EXPECT_FALSE(client->isSignedIn());
}

TEST_F(HostedClientTest, OfflineAndRefusedAddressesFailWithoutASession)
{
    // A port nobody listens on.
    QTcpServer closed;
    // Port 0 lets the system choose a free port, which avoids a clash with a service already
    // running on the machine.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // The number must be read before close(), since a server that no longer listens reports port
    // 0.
    const quint16 port = closed.serverPort();
    closed.close();
    HostedClient offline(QStringLiteral("http://127.0.0.1:%1").arg(port), backend.apiKey());
    const Status s = await([&](auto done) { offline.signInWithPassword(QStringLiteral("a@b.c"), QStringLiteral("x"), done); });
    ASSERT_FALSE(s.ok());
    // The wording comes from the failed connection and may differ between systems, so the test
    // asks only that there is some text to show.
    EXPECT_FALSE(s.failure().userText().isEmpty());

    // Plain HTTP goes only to a loopback host; a missing address fails too.
    for (const QString& base : {QStringLiteral("http://backend.example.com"), QStringLiteral("default_url"),
                                QStringLiteral("ftp://127.0.0.1")}) {
        // The three addresses fail for different reasons: plain HTTP to a remote host, a text that
        // is no URL with a host, and a scheme other than HTTP even though its host is loopback.
        HostedClient refused(base, backend.apiKey());
        EXPECT_FALSE(await([&](auto done) { refused.resetPasswordForEmail(QStringLiteral("a@b.c"), done); }).ok())
            << base.toStdString();
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(HostedClientTest, ARedirectIsAnErrorAndIsNotFollowed)
{
    backend.addUser(QStringLiteral("a@example.com"), QStringLiteral("pw"));
    Scripted moved;
    moved.status = 302;
    moved.headers = {{"Location", backend.baseUrl().toLatin1() + "/elsewhere"}};
    backend.script("POST", QStringLiteral("/auth/v1/token"), moved);
    EXPECT_FALSE(signIn(QStringLiteral("a@example.com"), QStringLiteral("pw")).ok());
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_FALSE(client->isSignedIn());
}

TEST_F(HostedClientTest, RecoveryCodeSignsInAndThePasswordChanges)
{
    const QString email = QStringLiteral("a@example.com");
    backend.addUser(email, QStringLiteral("old-password"));
    ASSERT_TRUE(await([&](auto done) { client->resetPasswordForEmail(email, done); }).ok());
    // The reset request holds the address alone, and it is made without a session.
    EXPECT_EQ(backend.requests().last().body, R"({"email":"a@example.com"})");
    const QString code = backend.recoveryCode(email);
    ASSERT_FALSE(code.isEmpty());

    // The wrong code is tried first on purpose: it must not open a session, and the right code
    // must still work after it.
    EXPECT_EQ(failureText(await([&](auto done) { client->verifyRecoveryCode(email, QStringLiteral("999999"), done); })),
              QStringLiteral("Token has expired or is invalid"));
    EXPECT_FALSE(client->isSignedIn());
    ASSERT_TRUE(await([&](auto done) { client->verifyRecoveryCode(email, code, done); }).ok());
    // The type member tells the service which kind of code it is checking.
    EXPECT_EQ(QJsonDocument::fromJson(backend.requests().last().body).object().value("type").toString(),
              QStringLiteral("recovery"));
    EXPECT_TRUE(client->isSignedIn());

    // The session opened by the recovery code is what authorises this call. The refusal of an
    // unchanged password must leave that session usable, because the next call depends on it.
    EXPECT_EQ(failureText(await([&](auto done) { client->updatePassword(QStringLiteral("old-password"), done); })),
              QStringLiteral("New password should be different from the old password."));
    ASSERT_TRUE(await([&](auto done) { client->updatePassword(QStringLiteral("new-password"), done); }).ok());
    EXPECT_EQ(backend.requests().last().method, "PUT");
    EXPECT_TRUE(backend.requests().last().header("authorization").startsWith("Bearer access-"));
    EXPECT_EQ(backend.passwordOf(email), QStringLiteral("new-password"));
}

TEST_F(HostedClientTest, SignUpSendsTheUserDataAndTellsARegisteredAddress)
{
    // The keys mix cases and spaces, one value is Arabic and "Algeria " ends with a space. The
    // whole map is compared after the sign-up, so renaming a key or trimming a value on the way
    // breaks the test.
    const QVariantMap data{{QStringLiteral("full name"), QStringLiteral("سعيد")},
                           {QStringLiteral("Phone number"), QStringLiteral("0555123456")},
                           {QStringLiteral("Region"), QStringLiteral("Algeria ")},
                           {QStringLiteral("Code"), QStringLiteral("+213")},
                           {QStringLiteral("platform"), QStringLiteral("Windows")}};
    auto signUp = [&](const QString& email) {
        // The answer has three layers: the optional is empty if no callback came, the Result holds
        // a refusal, and the bool says whether the e-mail address still has to be confirmed.
        return support::await<Result<bool>>(
            [&](auto done) { client->signUp(email, QStringLiteral("secret1"), data, done); });
    };
    auto first = signUp(QStringLiteral("new@example.com "));
    ASSERT_TRUE(first && first->ok());
    EXPECT_TRUE(first->value()); // the e-mail is to be confirmed
    // A sign-up that waits for confirmation does not sign the user in.
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_EQ(backend.signUpData(QStringLiteral("new@example.com ")), data);

    auto again = signUp(QStringLiteral("new@example.com "));
    ASSERT_TRUE(again && !again->ok());
    EXPECT_EQ(again->failure().userText(), QStringLiteral("User already registered"));

    // The service may hide a confirmed address behind a user without identities.
    Scripted hidden;
    // This body holds no error text, so the client has to recognise the empty identities list by
    // itself.
    hidden.body = R"({"id":"x","email":"old@example.com","identities":[]})";
    backend.script("POST", QStringLiteral("/auth/v1/signup"), hidden);
    auto masked = signUp(QStringLiteral("old@example.com"));
    ASSERT_TRUE(masked && !masked->ok());
    // The failure is identified by the program's own message key here, because the service sent no
    // text that could be passed on.
    EXPECT_EQ(masked->failure().key, QStringLiteral("hostedAlreadyRegistered"));
}

TEST_F(HostedClientTest, RefreshRotatesTheTokenAndARefusedRefreshEndsTheSession)
{
    backend.addUser(QStringLiteral("a@example.com"), QStringLiteral("pw"));
    ASSERT_TRUE(signIn(QStringLiteral("a@example.com"), QStringLiteral("pw")).ok());
    // Both tokens are copied as values, since the refresh replaces the ones in the session.
    const QString firstAccess = client->session()->accessToken;
    const QString firstRefresh = client->session()->refreshToken;
    ASSERT_TRUE(await([&](auto done) { client->refreshSession(done); }).ok());
    EXPECT_NE(client->session()->accessToken, firstAccess);
    EXPECT_NE(client->session()->refreshToken, firstRefresh);
    // The refresh has to send the token held before the call, and the session must then keep the
    // new one. Holding on to the old token would break the next refresh if the service accepts
    // each token once.
    EXPECT_EQ(QJsonDocument::fromJson(backend.requests().last().body).object().value("refresh_token").toString(),
              firstRefresh);

    Scripted revoked;
    revoked.status = 400;
    revoked.body = R"({"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})";
    // Sign-in and refresh share this path and differ only in the grant_type of the query, so the
    // script set here answers the refresh.
    backend.script("POST", QStringLiteral("/auth/v1/token"), revoked);
    EXPECT_FALSE(await([&](auto done) { client->refreshSession(done); }).ok());
    // A refresh token the service refuses cannot be used again, so the client drops the session
    // and the user has to sign in anew.
    EXPECT_FALSE(client->isSignedIn());
}

TEST_F(HostedClientTest, ResellersAreTheTablesRows)
{
    // The rows are deliberately uneven: the first has a null img and no money, the second has
    // money and no img. They are also out of id order, so the check of index 1 below shows that
    // the client keeps the order of the answer.
    backend.setWakil(QJsonArray{QJsonObject{{"id", 2}, {"name", "B"}, {"img", QJsonValue()}},
                                QJsonObject{{"id", 1}, {"name", "A"}, {"money", 1500}}});
    auto rows = support::await<Result<HostedClient::Rows>>([&](auto done) { client->selectAll(QStringLiteral("wakil"), done); });
    ASSERT_TRUE(rows && rows->ok());
    ASSERT_EQ(rows->value().size(), 2);
    EXPECT_EQ(rows->value()[1].value("money").toInt(), 1500);
    const support::Recorded& r = backend.requests().last();
    EXPECT_EQ(r.path, QStringLiteral("/rest/v1/wakil"));
    EXPECT_EQ(r.query, QStringLiteral("select=*"));
    EXPECT_EQ(r.header("accept"), "application/json");
    // A publishable key is no bearer token.
    EXPECT_TRUE(r.header("authorization").isEmpty());

    // Only the key differs from the fixture's client, so the refusal can be put down to the key.
    HostedClient wrongKey(backend.baseUrl(), QStringLiteral("not-the-key"));
    auto refused = support::await<Result<HostedClient::Rows>>(
        [&](auto done) { wrongKey.selectAll(QStringLiteral("wakil"), done); });
    ASSERT_TRUE(refused && !refused->ok());
    EXPECT_EQ(refused->failure().userText(), QStringLiteral("Invalid API key"));
}

TEST_F(HostedClientTest, UploadRefreshesFirstAndStoresTheFilesBytesUnderTheUsersName)
{
    const QString id = backend.addUser(QStringLiteral("a@example.com"), QStringLiteral("pw"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.db"));
    // 300 KB is well above the small bodies of the other tests, and the content is binary. Since 7
    // and 256 share no factor, char(i * 7) runs through all 256 byte values before it repeats at i
    // = 256, so a text conversion or a stop at a zero byte would show in the comparison.
    QByteArray bytes(300 * 1024, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    {
        // The inner block closes the file, which flushes the bytes to disk before any upload reads
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The name contains the signed-in user's id, and the storage rule ties an object to its owner
    // by it: the same upload under another id is refused further down.
    const QString object = QStringLiteral("XX") + id + QStringLiteral("XXbelvoqpos.Belvoq");
    auto upload = [&](const QString& name, const QString& file) {
        return await([&](auto done) { client->uploadFile(QStringLiteral("databases"), name, file, done); });
    };

    // Signed out: nothing is sent.
    EXPECT_FALSE(upload(object, path).ok());
    EXPECT_TRUE(backend.requests().isEmpty());

    ASSERT_TRUE(signIn(QStringLiteral("a@example.com"), QStringLiteral("pw")).ok());
    // An object already stored under this name makes the upload an overwrite, which the service is
    // asked to allow through the x-upsert header checked below.
    backend.putObject(QStringLiteral("databases"), object, "older copy");
    // The token handed out at sign-in no longer works: the refresh before
    // the upload mends that.
    backend.expireTokens();
    // With the sign-in cleared from the record, index 0 is the refresh and index 1 the upload.
    backend.clearRequests();
    ASSERT_TRUE(upload(object, path).ok());
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].query, QStringLiteral("grant_type=refresh_token"));
    const support::Recorded& r = backend.requests()[1];
    EXPECT_EQ(r.path, QStringLiteral("/storage/v1/object/databases/") + object);
    EXPECT_EQ(r.header("x-upsert"), "true");
    // The session now holds the token from the refresh. Sending the one from sign-in, expired
    // above, would not match.
    EXPECT_EQ(r.header("authorization"), "Bearer " + client->session()->accessToken.toLatin1());
    EXPECT_EQ(backend.object(QStringLiteral("databases"), object), bytes);

    // Another account's object, an oversized file, a missing file.
    EXPECT_EQ(failureText(upload(QStringLiteral("XXsomeone-elseXXbelvoqpos.Belvoq"), path)),
              QStringLiteral("new row violates row-level security policy"));
    // The file has 307200 bytes, far above this limit of 1024, so the refusal is about its size.
    backend.setUploadLimit(1024);
    EXPECT_EQ(failureText(upload(object, path)), QStringLiteral("The object exceeded the maximum allowed size"));
    // A local file that cannot be opened is reported through the same callback as a refusal by the
    // service.
    EXPECT_FALSE(upload(object, dir.filePath(QStringLiteral("missing"))).ok());
}

TEST_F(HostedClientTest, NothingLoggedHoldsAPasswordOrAToken)
{
    // The list is static because the message handler is a plain function pointer, so its lambda
    // cannot capture a local. It is cleared because a static keeps its lines if the test runs
    // again in the same process.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        logged << m;
    });
    backend.addUser(QStringLiteral("a@example.com"), QStringLiteral("hunter22"));
    ASSERT_TRUE(signIn(QStringLiteral("a@example.com"), QStringLiteral("hunter22")).ok());
    // These are the tokens that the refresh below sends or replaces, so they have to be copied
    // before it.
    const QString access = client->session()->accessToken;
    const QString refresh = client->session()->refreshToken;
    ASSERT_TRUE(await([&](auto done) { client->refreshSession(done); }).ok());
    // The earlier handler goes back before the checks, so nothing is added to the list while the
    // loop reads it.
    qInstallMessageHandler(previous);
    // With an empty log the loop below would pass without having looked at anything.
    ASSERT_FALSE(logged.isEmpty());
    for (const QString& line : logged) {
        EXPECT_FALSE(line.contains(QStringLiteral("hunter22"))) << line.toStdString();
        EXPECT_FALSE(line.contains(access)) << line.toStdString();
        EXPECT_FALSE(line.contains(refresh)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("anon-test-key"))) << line.toStdString();
    }
}

// TLS: the stand-in's certificate is signed by a test authority.
TEST(HostedClientTls, TrustedAuthoritySucceedsAndUntrustedOrWrongHostFailBeforeAnyRequest)
{
    FakeBackend secure(FakeBackend::Tls::ForLoopback);
    secure.addUser(QStringLiteral("a@example.com"), QStringLiteral("pw"));
    // One sign-in serves all three clients, so the outcomes differ only through the certificate
    // and the trusted authorities.
    auto signIn = [](HostedClient& c) {
        return await([&](auto done) { c.signInWithPassword(QStringLiteral("a@example.com"), QStringLiteral("pw"), done); });
    };

    HostedClient trusting(secure.baseUrl(), secure.apiKey());
    // The configuration is set before the first call, since it has to be in place when the
    // connection is made.
    trusting.setSslConfiguration(support::trustingTestAuthority());
    EXPECT_TRUE(signIn(trusting).ok());
    EXPECT_EQ(secure.requests().size(), 1);

    // The program's own configuration does not know the test authority.
    HostedClient untrusting(secure.baseUrl(), secure.apiKey());
    EXPECT_FALSE(signIn(untrusting).ok());
    // The count is still the one request of the trusting client: the handshake failed before the
    // e-mail address and password were sent.
    EXPECT_EQ(secure.requests().size(), 1);

    FakeBackend otherHost(FakeBackend::Tls::ForOtherHost);
    HostedClient wrongName(otherHost.baseUrl(), otherHost.apiKey());
    // The authority is trusted here, so the only thing left to refuse is the host name in the
    // certificate.
    wrongName.setSslConfiguration(support::trustingTestAuthority());
    EXPECT_FALSE(signIn(wrongName).ok());
    EXPECT_TRUE(otherHost.requests().isEmpty());
}

} // namespace
