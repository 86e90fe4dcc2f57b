/*
 * Answers a client's HTTP requests from memory over a loopback socket, with TLS when asked. Bytes
 * collect per socket in readFrom until one request is whole; handle records it and takes the next
 * scripted answer for its method and path, or else asks route, and respond writes the answer and
 * closes the connection. route works on users, tokens, codes and objects that live as long as the
 * backend, so an upload needs an earlier sign-in and a verify needs an earlier recover. It all
 * runs on the event loop, which a test must keep turning while it waits.
 */
#include "support/hosted/fakebackend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace support {
namespace {

// A test authority and two server certificates signed by it, made once per
// test program with the openssl tool.
struct Certificates {
    QTemporaryDir dir;
    bool made = false;

    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }

    static bool run(const QStringList& args, const QString& folder)
    {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.start(QStringLiteral("openssl"), args);
        // A tool that is missing, runs past 30 seconds, crashes or exits with an error gives
        // false.
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    Certificates()
    {
        const QString d = dir.path();
        auto ext = [&](const char* name, const char* san) {
            QFile f(file(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray("subjectAltName=") + san + "\nbasicConstraints=CA:FALSE\n");
        };
        ext("loopback.ext", "IP:127.0.0.1,DNS:localhost");
        ext("other.ext", "DNS:other.example");
        // The authority has to exist first: both signings below read ca.pem and ca.key.
        made = run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Test Authority"},
                   d);
        for (const char* name : {"loopback", "other"}) {
            const QString n = QLatin1String(name);
            // Once a step fails the remaining ones are skipped, so `made` ends true only if all
            // five runs succeeded.
            made = made
                   && run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                           n + ".key", "-out", n + ".csr", "-subj", "/CN=" + n},
                          d)
                   && run({"x509", "-req", "-in", n + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                           "-out", n + ".pem", "-days", "2", "-extfile", n + ".ext"},
                          d);
        }
    }
};

// Built on first use, so a test over plain HTTP never starts openssl. Server and client side must
// both come here, or the client would trust a different authority than the one that signed.
const Certificates& certificates()
{
    static Certificates c;
    return c;
}

// Gives an empty list when the file cannot be opened.
QList<QSslCertificate> readPem(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(f.readAll(), QSsl::Pem);
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 502: return "Bad Gateway";
    default: return "Status";
    }
}

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

// Adds the authority to the default roots in a copy, leaving the default configuration of the
// process as it was. Peer verification is on, so a wrong host or an unknown signer ends the
// handshake.
QSslConfiguration trustingTestAuthority()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> roots = conf.caCertificates();
    roots += readPem(certificates().file("ca.pem"));
    conf.setCaCertificates(roots);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return conf;
}

FakeBackend::FakeBackend(Tls tls, QObject* parent)
    : QObject(parent)
    , m_tls(tls)
{
    if (tls == Tls::None) {
        m_server = new QTcpServer(this);
    } else {
        const Certificates& c = certificates();
        // The failure is only noted here and the constructor runs on, with whatever files were
        // made.
        EXPECT_TRUE(c.made) << "the openssl tool could not make the test certificates";
        const char* name = tls == Tls::ForLoopback ? "loopback" : "other";
        auto* ssl = new QSslServer(this);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificateChain(readPem(c.dir.filePath(QLatin1String(name) + QStringLiteral(".pem"))));
        QFile keyFile(c.dir.filePath(QLatin1String(name) + QStringLiteral(".key")));
        if (keyFile.open(QIODevice::ReadOnly))
            conf.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        // Clients are not asked for a certificate of their own.
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(conf);
        m_server = ssl;
    }
    // With TLS a connection is queued only after its handshake, so a client that rejects the
    // certificate leaves no recorded request. The loop empties the queue because one signal may
    // stand for several connections.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection())
            accept(s);
    });
    // Port 0 lets the system pick a free port, so several backends can run side by side; baseUrl
    // reads the chosen one.
    EXPECT_TRUE(m_server->listen(QHostAddress::LocalHost, 0));
}

FakeBackend::~FakeBackend() = default;

QString FakeBackend::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_tls == Tls::None ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(m_server->serverPort());
}

QList<Recorded> FakeBackend::requestsTo(const QString& path) const
{
    QList<Recorded> out;
    for (const Recorded& r : m_requests) {
        if (r.path == path)
            out << r;
    }
    return out;
}

// Queues the answer `times` times behind those already waiting for the same key. The key looks
// like "POST /auth/v1/token" and holds no query, so requests that differ only in their query share
// one queue.
void FakeBackend::script(const QByteArray& method, const QString& path, const Scripted& answer, int times)
{
    for (int i = 0; i < times; ++i)
        m_scripts[QString::fromLatin1(method) + QLatin1Char(' ') + path] << answer;
}

// Adding an e-mail again replaces the account under a new id. Tokens of the old id then find no
// user.
QString FakeBackend::addUser(const QString& email, const QString& password, bool confirmed)
{
    User u;
    u.id = QStringLiteral("0000-user-%1").arg(++m_counter);
    u.email = email;
    u.password = password;
    u.confirmed = confirmed;
    m_users.insert(email, u);
    return u.id;
}

QString FakeBackend::passwordOf(const QString& email) const
{
    return m_users.value(email).password;
}

QVariantMap FakeBackend::signUpData(const QString& email) const
{
    return m_users.value(email).data;
}

// The tokens stay listed but fail the time check in userOfBearer. Refresh tokens are left alone,
// so a client can still get a new session.
void FakeBackend::expireTokens()
{
    for (Token& t : m_access)
        t.expiresAt = 0;
}

void FakeBackend::accept(QTcpSocket* socket)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        // Deleted later, not now, because this runs inside a signal of the socket itself.
        socket->deleteLater();
    });
    // Bytes that came before readyRead was connected raise no new signal, so they are read here.
    if (socket->bytesAvailable() > 0)
        readFrom(socket);
}

// Called for each batch of bytes. An incomplete request returns early with the buffer untouched,
// and the next batch parses it again from the start.
void FakeBackend::readFrom(QTcpSocket* socket)
{
    QByteArray& buf = m_buffers[socket];
    buf += socket->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    Recorded r;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    const QUrl url(QString::fromLatin1(first.value(1)));
    r.path = url.path(QUrl::FullyDecoded);
    r.query = url.query(QUrl::FullyDecoded);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            r.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    QByteArray rest = buf.mid(end + 4);
    if (r.header("transfer-encoding") == "chunked") {
        QByteArray body;
        qsizetype at = 0;
        // Traced for "5\r\nhello\r\n0\r\n\r\n": the line end is at 1, the size is 5, and 1 + 2 + 5
        // + 2 = 10 bytes must be there. "hello" is taken from 3, the next chunk starts at 10, and
        // its size 0 ends the body.
        for (;;) {
            const qsizetype eol = rest.indexOf("\r\n", at);
            if (eol < 0)
                return; // more to come
            const qsizetype size = rest.mid(at, eol - at).toLongLong(nullptr, 16);
            if (size == 0)
                break;
            if (rest.size() < eol + 2 + size + 2)
                return;
            body += rest.mid(eol + 2, size);
            at = eol + 2 + size + 2;
        }
        r.body = body;
    } else {
        // Without the header the length is 0, so a GET is complete as soon as its head is.
        const qint64 length = r.header("content-length").toLongLong();
        if (rest.size() < length)
            return;
        r.body = rest.left(length);
    }
    // Cleared before handling: `buf` refers into m_buffers, and the answer closes the socket,
    // which drops that entry.
    buf.clear();
    handle(socket, r);
}

void FakeBackend::handle(QTcpSocket* socket, Recorded request)
{
    // Recorded before any answer, so a test also sees requests whose answer is delayed or cut.
    m_requests << request;
    const QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    Scripted s;
    // A scripted answer skips route entirely: no token is issued and no object stored. When the
    // queue is used up, the route answers again.
    if (auto it = m_scripts.find(key); it != m_scripts.end() && !it->isEmpty()) {
        s = it->takeFirst();
    } else {
        const Answer a = route(request);
        s.status = a.status;
        s.body = a.body;
        s.headers = a.headers;
    }
    // The client may hang up during the delay and the socket be deleted; the guard is then null
    // and nothing is sent.
    QPointer<QTcpSocket> guard(socket);
    if (s.delayMs > 0) {
        QTimer::singleShot(s.delayMs, this, [this, guard, s] {
            if (guard)
                respond(guard, s);
        });
        return;
    }
    respond(socket, s);
}

void FakeBackend::respond(QTcpSocket* socket, const Scripted& s)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(s.status) + ' ' + reasonOf(s.status) + "\r\n";
    bool typed = false;
    for (const auto& [name, value] : s.headers) {
        head += name + ": " + value + "\r\n";
        typed = typed || name.toLower() == "content-type";
    }
    if (!typed)
        head += "Content-Type: application/json\r\n";
    head += "Connection: close\r\n";
    QByteArray body = s.body;
    switch (s.framing) {
    case Scripted::Framing::Length:
        // Any announced length from 0 up replaces the real one, so a test can promise more or
        // fewer bytes than it sends.
        head += "Content-Length: " + QByteArray::number(s.announcedLength >= 0 ? s.announcedLength : body.size()) + "\r\n";
        break;
    case Scripted::Framing::Chunked: {
        head += "Transfer-Encoding: chunked\r\n";
        QByteArray chunked;
        // A body of 2500 bytes goes out as chunks of 1000, 1000 and 500, with the sizes 3e8, 3e8
        // and 1f4 in hex. An empty body is the closing chunk alone.
        for (qsizetype at = 0; at < body.size(); at += 1000) {
            const QByteArray part = body.mid(at, 1000);
            chunked += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
        }
        body = chunked + "0\r\n\r\n";
        break;
    }
    // No length is sent, so the end of the connection marks the end of the body.
    case Scripted::Framing::CloseDelimited:
        break;
    }
    head += "\r\n";
    socket->write(head);
    // With a body of 100 bytes and cutAfter 40, the head still promises 100 but 40 arrive. In
    // chunked framing the count includes the size lines. abort drops unsent data, hence the flush
    // and the 50 ms before it.
    if (s.cutAfter >= 0) {
        socket->write(body.left(s.cutAfter));
        socket->flush();
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(50, this, [guard] {
            if (guard)
                guard->abort();
        });
        return;
    }
    socket->write(body);
    // Closes only after the pending bytes are written.
    socket->disconnectFromHost();
}

FakeBackend::Answer FakeBackend::error(int status, const QString& code, const QString& msg)
{
    Answer a;
    a.status = status;
    a.body = json({{QStringLiteral("code"), status}, {QStringLiteral("error_code"), code}, {QStringLiteral("msg"), msg}});
    return a;
}

// Ids, tokens and codes draw on one counter, so none repeats: after a first addUser took 1, the
// session gets access-2 and refresh-3.
FakeBackend::Answer FakeBackend::session(const QString& userId)
{
    const QString access = QStringLiteral("access-%1").arg(++m_counter);
    const QString refresh = QStringLiteral("refresh-%1").arg(++m_counter);
    const qint64 expires = QDateTime::currentSecsSinceEpoch() + m_tokenLifetime;
    m_access.insert(access, {userId, expires});
    m_refresh.insert(refresh, userId);
    QString email;
    // Users are keyed by e-mail, so an id has to be searched for.
    for (const User& u : m_users) {
        if (u.id == userId)
            email = u.email;
    }
    Answer a;
    a.body = json({{QStringLiteral("access_token"), access},
                   {QStringLiteral("token_type"), QStringLiteral("bearer")},
                   {QStringLiteral("expires_in"), m_tokenLifetime},
                   {QStringLiteral("expires_at"), double(expires)},
                   {QStringLiteral("refresh_token"), refresh},
                   {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), userId}, {QStringLiteral("email"), email}}}});
    return a;
}

// Null for a missing, unknown or expired token, and for one whose user is gone. The pointer leads
// into m_users, so writes through it last, but it must not be kept across a change of that map.
FakeBackend::User* FakeBackend::userOfBearer(const Recorded& r)
{
    const QByteArray auth = r.header("authorization");
    if (!auth.startsWith("Bearer "))
        return nullptr;
    const Token t = m_access.value(QString::fromLatin1(auth.mid(7)));
    if (t.userId.isEmpty() || t.expiresAt <= QDateTime::currentSecsSinceEpoch())
        return nullptr;
    for (User& u : m_users) {
        if (u.id == t.userId)
            return &u;
    }
    return nullptr;
}

FakeBackend::Answer FakeBackend::route(const Recorded& r)
{
    // Public objects and plain files need no key.
    if (r.method == "GET" && m_files.contains(r.path))
        return {200, m_files.value(r.path), {{"Content-Type", "application/octet-stream"}}};
    if (r.method == "GET" && r.path.startsWith(QLatin1String("/storage/v1/object/public/")))
        return {404, R"({"statusCode":"404","error":"not_found","message":"Object not found"})", {}};

    if (r.header("apikey") != apiKey().toLatin1())
        return {401, R"({"message":"Invalid API key"})", {}};

    const QJsonObject in = QJsonDocument::fromJson(r.body).object();
    const QString email = in.value(QLatin1String("email")).toString();
    const QUrlQuery query(r.query);

    if (r.method == "POST" && r.path == QLatin1String("/auth/v1/token")) {
        if (query.queryItemValue(QStringLiteral("grant_type")) == QLatin1String("refresh_token")) {
            const QString token = in.value(QLatin1String("refresh_token")).toString();
            // take makes a refresh token good for one use; a second try gets the 400.
            const QString userId = m_refresh.take(token);
            if (userId.isEmpty())
                return error(400, QStringLiteral("refresh_token_not_found"), QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
            return session(userId);
        }
        auto it = m_users.find(email);
        // An unknown e-mail and a wrong password get the same answer, and the unconfirmed state
        // shows only after the right password.
        if (it == m_users.end() || it->password != in.value(QLatin1String("password")).toString())
            return error(400, QStringLiteral("invalid_credentials"), QStringLiteral("Invalid login credentials"));
        if (!it->confirmed)
            return error(400, QStringLiteral("email_not_confirmed"), QStringLiteral("Email not confirmed"));
        return session(it->id);
    }
    if (r.method == "POST" && r.path == QLatin1String("/auth/v1/recover")) {
        // The answer is the same for unknown e-mails. A new code replaces the earlier one, and
        // tests read it through recoveryCode.
        if (m_users.contains(email))
            m_codes.insert(email, QStringLiteral("%1").arg(100000 + ++m_counter));
        return {200, "{}", {}};
    }
    if (r.method == "POST" && r.path == QLatin1String("/auth/v1/verify")) {
        const QString code = in.value(QLatin1String("token")).toString();
        // The empty check matters: an e-mail without a code looks up as empty and would match an
        // empty token.
        if (in.value(QLatin1String("type")).toString() != QLatin1String("recovery") || code.isEmpty()
            || m_codes.value(email) != code || !m_users.contains(email))
            return error(403, QStringLiteral("otp_expired"), QStringLiteral("Token has expired or is invalid"));
        m_codes.remove(email);
        return session(m_users.value(email).id);
    }
    if (r.method == "PUT" && r.path == QLatin1String("/auth/v1/user")) {
        User* u = userOfBearer(r);
        if (!u)
            return error(401, QStringLiteral("bad_jwt"), QStringLiteral("invalid JWT"));
        const QString password = in.value(QLatin1String("password")).toString();
        // Compared before the length, so repeating a short old password reports same_password.
        if (password == u->password)
            return error(422, QStringLiteral("same_password"), QStringLiteral("New password should be different from the old password."));
        if (password.size() < 6)
            return error(422, QStringLiteral("weak_password"), QStringLiteral("Password should be at least 6 characters."));
        u->password = password;
        return {200, json({{QStringLiteral("id"), u->id}, {QStringLiteral("email"), u->email}}), {}};
    }
    if (r.method == "POST" && r.path == QLatin1String("/auth/v1/signup")) {
        if (m_users.contains(email))
            return error(422, QStringLiteral("user_already_exists"), QStringLiteral("User already registered"));
        const QString id = addUser(email, in.value(QLatin1String("password")).toString(), false);
        // Set after addUser, which stores a fresh User without data. The account stays
        // unconfirmed, so signing in is refused.
        m_users[email].data = in.value(QLatin1String("data")).toObject().toVariantMap();
        return {200, json({{QStringLiteral("id"), id}, {QStringLiteral("email"), email},
                           {QStringLiteral("identities"), QJsonArray{QJsonObject{{QStringLiteral("id"), id}}}}}), {}};
    }
    if (r.method == "POST" && r.path == QLatin1String("/auth/v1/logout")) {
        const QByteArray auth = r.header("authorization");
        // Skips the 7 characters of "Bearer ". The refresh token stays valid, and an unknown token
        // gets 204 too.
        m_access.remove(QString::fromLatin1(auth.mid(7)));
        return {204, {}, {}};
    }
    if (r.method == "GET" && r.path == QLatin1String("/rest/v1/wakil"))
        return {200, QJsonDocument(m_wakil).toJson(QJsonDocument::Compact), {}};

    const QString storage = QStringLiteral("/storage/v1/object/");
    if (r.method == "POST" && r.path.startsWith(storage)) {
        // For "/storage/v1/object/box/a/b" the bucket is "box" and the name "a/b".
        const QString rest = r.path.mid(storage.size());
        const QString bucket = rest.section(QLatin1Char('/'), 0, 0);
        const QString name = rest.section(QLatin1Char('/'), 1);
        User* u = userOfBearer(r);
        if (!u)
            return {400, R"({"statusCode":"400","error":"InvalidJWT","message":"\"exp\" claim timestamp check failed"})", {}};
        // A user may write one name only, built from the own id: "XX0000-user-1XXbelvoqpos.Belvoq"
        // for 0000-user-1.
        if (name != QStringLiteral("XX") + u->id + QStringLiteral("XXbelvoqpos.Belvoq"))
            return {403, R"({"statusCode":"403","error":"Unauthorized","message":"new row violates row-level security policy"})", {}};
        if (hasObject(bucket, name) && r.header("x-upsert") != "true")
            return {409, R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})", {}};
        // A body of exactly the limit still passes.
        if (r.body.size() > m_uploadLimit)
            return {413, R"({"statusCode":"413","error":"Payload too large","message":"The object exceeded the maximum allowed size"})", {}};
        putObject(bucket, name, r.body);
        return {200, json({{QStringLiteral("Key"), bucket + QLatin1Char('/') + name}, {QStringLiteral("Id"), QStringLiteral("obj-1")}}), {}};
    }
    return {404, R"({"message":"no route"})", {}};
}

} // namespace support
