/*
 * Talks to the hosted backend over HTTP: accounts, reading tables and uploading files. Calls other
 * than the upload go through send(), which builds the request, counts it as running and gives the
 * finished Answer to the caller's handler. Sign-in, code check, sign-up and refresh pass their
 * answer to takeSession(), and the session kept there supplies the bearer token of later calls. A
 * forgotten password takes three calls in order: resetPasswordForEmail(), verifyRecoveryCode(),
 * which signs the user in, and updatePassword(), which needs that session.
 */
#include "platform/hosted/hostedclient.h"

#include "base/config.h"
#include "platform/sslconfig.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace hosted {
namespace {

// In bytes, for the answers to API calls and uploads; the file being uploaded does not count.
constexpr qint64 maxApiBody = 4 * 1024 * 1024;

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A legacy key is a token of three dot-separated parts and may stand as the
// bearer of a call without a session.
bool isTokenKey(const QString& key)
{
    // A key such as a.b.c passes; one without dots travels in the apikey header only.
    return key.count(QLatin1Char('.')) == 2 && !key.contains(QLatin1Char(' '));
}

void logCall(const QString& method, const QString& path, int status, qint64 ms)
{
    // Method, path (without its query) and status only.
    qInfo().noquote() << "hosted:" << method << path.section(QLatin1Char('?'), 0, 0) << status << ms << "ms";
}

} // namespace

HostedClient::HostedClient(const QString& baseUrl, const QString& apiKey, QObject* parent)
    : QObject(parent)
    , m_apiKey(apiKey)
    , m_network(new QNetworkAccessManager(this))
    , m_ssl(sslconfig::forBackend())
{
    // A refused address does not stop construction. Its failure is kept, and send() answers each
    // call with it.
    auto base = checkedBase(baseUrl);
    if (base) {
        m_baseOk = true;
        m_base = base.value().toString();
    } else {
        m_baseFailure = base.failure();
    }
}

HostedClient::~HostedClient() = default;

void HostedClient::setSslConfiguration(const QSslConfiguration& configuration)
{
    // Reaches only requests built from now on; those already running keep the configuration they
    // were sent with.
    m_ssl = configuration;
}

QNetworkRequest HostedClient::request(const QString& pathAndQuery, bool withSession) const
{
    // m_base has lost its trailing slashes in checkedBase(), so pathAndQuery must begin with one.
    QNetworkRequest r(QUrl(m_base + pathAndQuery));
    apiRequestOptions(r, m_timeoutMs);
    r.setSslConfiguration(m_ssl);
    r.setRawHeader("apikey", m_apiKey.toUtf8());
    r.setRawHeader("Accept", "application/json");
    // A call that asks for the session while nobody is signed in is still sent, with the key as
    // bearer if it has the token form.
    if (withSession && m_session)
        r.setRawHeader("Authorization", "Bearer " + m_session->accessToken.toUtf8());
    else if (isTokenKey(m_apiKey))
        r.setRawHeader("Authorization", "Bearer " + m_apiKey.toUtf8());
    return r;
}

// Never calls done before it returns, so a caller can finish its own setup first. A null body
// means a call without content, which then gets no content type; an empty but non-null body would
// get one.
void HostedClient::send(const QString& method, const QString& pathAndQuery, const QByteArray& body, bool withSession,
                        std::function<void(const Answer&)> done)
{
    if (!m_baseOk) {
        Answer a;
        a.transportError = m_baseFailure.userText();
        // Answer later, as a real call would.
        QTimer::singleShot(0, this, [a, done = std::move(done)] { done(a); });
        return;
    }
    QNetworkRequest r = request(pathAndQuery, withSession);
    if (!body.isNull())
        r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json;charset=UTF-8"));
    QNetworkReply* reply = m_network->sendCustomRequest(r, method.toLatin1(), body);
    ++m_running;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The handler belongs to the reply and not to this client, so it checks that the client still
    // exists before touching the counter. The count drops before done runs, because done may start
    // another call or delete the client.
    QPointer<HostedClient> self(this);
    collect(reply, maxApiBody, [self, method, pathAndQuery, clock, done = std::move(done)](const Answer& a) {
        logCall(method, pathAndQuery, a.status, clock->elapsed());
        if (self)
            --self->m_running;
        done(a);
    });
}

// Reads a session out of an answer and makes it the current one. Without an access token or a user
// id it returns false and leaves the session held so far untouched.
bool HostedClient::takeSession(const QByteArray& body)
{
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    const QString access = o.value(QLatin1String("access_token")).toString();
    if (access.isEmpty())
        return false;
    Session s;
    s.accessToken = access;
    s.refreshToken = o.value(QLatin1String("refresh_token")).toString();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The absolute time wins when the service sends one. Otherwise the lifetime is added to this
    // machine's clock, with 3600 seconds assumed if that is missing too: at 1000000 the session
    // would expire at 1003600.
    s.expiresAt = o.contains(QLatin1String("expires_at"))
                      ? qint64(o.value(QLatin1String("expires_at")).toDouble())
                      : now + qint64(o.value(QLatin1String("expires_in")).toDouble(3600));
    const QJsonObject user = o.value(QLatin1String("user")).toObject();
    s.userId = user.value(QLatin1String("id")).toString();
    s.email = user.value(QLatin1String("email")).toString();
    if (s.userId.isEmpty())
        return false;
    setSession(s);
    return true;
}

// Signals only when someone signs in or out or the user changes. A refresh that brings new tokens
// for the same user replaces them silently. The new session is in place before the signal, so a
// listener that asks for it sees the new state.
void HostedClient::setSession(std::optional<Session> session)
{
    const bool changed = session.has_value() != m_session.has_value()
                         || (session && m_session && session->userId != m_session->userId);
    m_session = std::move(session);
    if (changed)
        Q_EMIT sessionChanged();
}

void HostedClient::signInWithPassword(const QString& email, const QString& password, Done done)
{
    const QByteArray body = json({{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    // Sent without the session, so the token of a user still signed in does not go along.
    send(QStringLiteral("POST"), QStringLiteral("/auth/v1/token?grant_type=password"), body, false,
         [this, done = std::move(done)](const Answer& a) {
             if (!a.ok())
                 return done(failureOf(a, QStringLiteral("sign in")));
             if (!takeSession(a.body))
                 return done(Failure::ofKey(QStringLiteral("hostedAnswerUnreadable"), QStringLiteral("sign in")));
             done({});
         });
}

void HostedClient::resetPasswordForEmail(const QString& email, Done done)
{
    send(QStringLiteral("POST"), QStringLiteral("/auth/v1/recover"), json({{QStringLiteral("email"), email}}), false,
         [done = std::move(done)](const Answer& a) {
             // Success means only that the service accepted the request; no session comes from it.
             done(a.ok() ? Status() : Status(failureOf(a, QStringLiteral("recover"))));
         });
}

void HostedClient::verifyRecoveryCode(const QString& email, const QString& code, Done done)
{
    const QByteArray body = json({{QStringLiteral("type"), QStringLiteral("recovery")},
                                  {QStringLiteral("email"), email},
                                  {QStringLiteral("token"), code}});
    send(QStringLiteral("POST"), QStringLiteral("/auth/v1/verify"), body, false,
         [this, done = std::move(done)](const Answer& a) {
             if (!a.ok())
                 return done(failureOf(a, QStringLiteral("verify")));
             if (!takeSession(a.body))
                 return done(Failure::ofKey(QStringLiteral("hostedAnswerUnreadable"), QStringLiteral("verify")));
             done({});
         });
}

void HostedClient::updatePassword(const QString& password, Done done)
{
    // The service knows whose password to change by the session's token, so there is no call
    // without one. In that case done runs before this function returns, unlike the answers that
    // come through send().
    if (!m_session)
        return done(Failure::ofKey(QStringLiteral("hostedNotSignedIn"), QStringLiteral("update user")));
    send(QStringLiteral("PUT"), QStringLiteral("/auth/v1/user"), json({{QStringLiteral("password"), password}}), true,
         [done = std::move(done)](const Answer& a) {
             done(a.ok() ? Status() : Status(failureOf(a, QStringLiteral("update user"))));
         });
}

// Gives false when the answer already carried a session and the user is signed in, and true when
// the account was accepted without one.
void HostedClient::signUp(const QString& email, const QString& password, const QVariantMap& data,
                          std::function<void(Result<bool>)> done)
{
    const QByteArray body = json({{QStringLiteral("email"), email},
                                  {QStringLiteral("password"), password},
                                  {QStringLiteral("data"), QJsonObject::fromVariantMap(data)}});
    send(QStringLiteral("POST"), QStringLiteral("/auth/v1/signup"), body, false,
         [this, done = std::move(done)](const Answer& a) {
             if (!a.ok())
                 return done(failureOf(a, QStringLiteral("sign up")));
             if (takeSession(a.body))
                 return done(false);
             // An address already confirmed comes back as a user without
             // identities rather than as a refusal.
             const QJsonObject o = QJsonDocument::fromJson(a.body).object();
             // The user may stand under "user" or be the whole body; both forms are read alike.
             const QJsonObject user = o.contains(QLatin1String("user")) ? o.value(QLatin1String("user")).toObject() : o;
             const QJsonValue identities = user.value(QLatin1String("identities"));
             // Only an array that is present and empty means an address already registered. An
             // answer without the field falls through to true.
             if (identities.isArray() && identities.toArray().isEmpty())
                 return done(Failure::ofKey(QStringLiteral("hostedAlreadyRegistered"), QStringLiteral("sign up")));
             done(true);
         });
}

void HostedClient::refreshSession(Done done)
{
    if (!m_session)
        return done(Failure::ofKey(QStringLiteral("hostedNotSignedIn"), QStringLiteral("refresh")));
    // takeSession() stores the refresh token of the answer in place of the one sent here, so the
    // next refresh uses the newer one.
    const QByteArray body = json({{QStringLiteral("refresh_token"), m_session->refreshToken}});
    send(QStringLiteral("POST"), QStringLiteral("/auth/v1/token?grant_type=refresh_token"), body, false,
         [this, done = std::move(done)](const Answer& a) {
             if (a.ok() && takeSession(a.body))
                 return done({});
             // A refresh token the service refuses is used up or revoked: the
             // session is over. A transport failure keeps it for a retry.
             if (a.transportError.isEmpty())
                 setSession(std::nullopt);
             // Reached with a good status only when takeSession() could not read the body; that
             // case has ended the session as well.
             done(a.ok() ? Failure::ofKey(QStringLiteral("hostedAnswerUnreadable"), QStringLiteral("refresh"))
                         : failureOf(a, QStringLiteral("refresh")));
         });
}

void HostedClient::signOut(Done done)
{
    if (!m_session)
        return done({});
    send(QStringLiteral("POST"), QStringLiteral("/auth/v1/logout?scope=local"), QByteArray(), true,
         [this, done = std::move(done)](const Answer&) {
             // The session is dropped whatever the service answered, even when it could not be
             // reached, so signing out never fails for the caller.
             setSession(std::nullopt);
             done({});
         });
}

void HostedClient::selectAll(const QString& table, std::function<void(Result<Rows>)> done)
{
    // Encoding the name keeps a character such as "?" or "/" from changing the path or starting a
    // query.
    const QString path = QStringLiteral("/rest/v1/") + QString::fromLatin1(QUrl::toPercentEncoding(table))
                         + QStringLiteral("?select=*");
    send(QStringLiteral("GET"), path, QByteArray(), true, [done = std::move(done)](const Answer& a) {
        if (!a.ok())
            return done(failureOf(a, QStringLiteral("select")));
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(a.body, &error);
        // A body that is no JSON gives an empty document, which is no array either, so this check
        // covers both cases.
        if (!doc.isArray())
            return done(Failure::ofKey(QStringLiteral("hostedAnswerUnreadable"), QStringLiteral("select")));
        Rows rows;
        for (const QJsonValue& v : doc.array()) {
            // An element that is no object is left out, so there can be fewer rows than array
            // elements.
            if (v.isObject())
                rows << v.toObject().toVariantMap();
        }
        done(rows);
    });
}

void HostedClient::uploadFile(const QString& bucket, const QString& object, const QString& filePath, Done done)
{
    // The access token lasts an hour and the program stays open all day: the
    // upload always goes with a fresh one.
    refreshSession([this, bucket, object, filePath, done = std::move(done)](Status refreshed) mutable {
        // A failed refresh ends the upload here, before the file is opened. It also means that
        // upload() is entered from here only with a session and a usable address, which upload()
        // does not check itself.
        if (!refreshed)
            return done(refreshed.failure());
        upload(bucket, object, filePath, std::move(done));
    });
}

void HostedClient::upload(const QString& bucket, const QString& object, const QString& filePath, Done done)
{
    // On the heap, because the request reads from the file after this function has returned.
    auto* file = new QFile(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString why = file->errorString();
        delete file;
        return done(Failure::ofKey(QStringLiteral("hostedFileUnreadable"), filePath + QStringLiteral(": ") + why));
    }
    // A slash inside the object's name is encoded too: a/b becomes a%2Fb and stays one part of the
    // path.
    const QString path = QStringLiteral("/storage/v1/object/") + QString::fromLatin1(QUrl::toPercentEncoding(bucket))
                         + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(object));
    // Sets the usual timeout as well, so the longer one for transfers has to be set after it.
    QNetworkRequest r = request(path, true);
    // Asks the service to replace an object that already has this name instead of refusing the
    // upload.
    r.setRawHeader("x-upsert", "true");
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    r.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
    // A transfer may be slow but must not stall.
    r.setTransferTimeout(m_timeoutMs * 2);
    QNetworkReply* reply = m_network->post(r, file);
    // The reply now owns the file, so the file stays open as long as the transfer needs it and
    // goes when collect() deletes the reply.
    file->setParent(reply);
    ++m_running;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<HostedClient> self(this);
    collect(reply, maxApiBody, [self, clock, done = std::move(done)](const Answer& a) {
        // Logs a fixed pattern in place of the real path, which keeps bucket and object names out
        // of the log.
        logCall(QStringLiteral("POST"), QStringLiteral("/storage/v1/object/<bucket>/<object>"), a.status,
                clock->elapsed());
        if (self)
            --self->m_running;
        done(a.ok() ? Status() : Status(failureOf(a, QStringLiteral("upload"))));
    });
}

namespace {
// Returns a reference to the pointer itself, so supabase() and setSupabase() change the same one.
HostedClient*& current()
{
    static HostedClient* client = nullptr;
    return client;
}
} // namespace

// Builds the shared client on first use from the configuration as it is then; later changes to the
// address or key do not reach it.
HostedClient& supabase()
{
    if (!current())
        current() = new HostedClient(config::baseUrl(), config::apiKey());
    return *current();
}

// Neither deletes the client held before nor takes over the new one, which must outlive its use
// through supabase(). Passing null makes the next supabase() build a new client.
void setSupabase(HostedClient* client)
{
    current() = client;
}

} // namespace hosted
