#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QVariantMap>

class QTcpServer;
class QTcpSocket;

namespace support {

// One request as the stand-in received it.
struct Recorded {
    QByteArray method;
    QString path;   // decoded, without the query
    QString query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const char* name) const { return headers.value(QByteArray(name).toLower()); }
};

// A scripted answer in place of a route's own.
struct Scripted {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    enum class Framing { Length, CloseDelimited, Chunked } framing = Framing::Length;
    qint64 cutAfter = -1;  // close the connection after this many body bytes
    int delayMs = 0;
    qint64 announcedLength = -1; // a Content-Length other than the body's
};

// The hosted backend's stand-in on 127.0.0.1 (plain HTTP, or TLS with a
// certificate of the test authority): its authentication with an in-memory
// user list, the resellers table, public objects and the storage upload.
// Every request is recorded; a route's answer can be scripted.
class FakeBackend : public QObject {
public:
    enum class Tls { None, ForLoopback, ForOtherHost };

    explicit FakeBackend(Tls tls = Tls::None, QObject* parent = nullptr);
    ~FakeBackend() override;

    QString baseUrl() const;
    QString apiKey() const { return QStringLiteral("anon-test-key"); }

    const QList<Recorded>& requests() const { return m_requests; }
    QList<Recorded> requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    // The next `times` requests of `method` `path` get `answer`.
    void script(const QByteArray& method, const QString& path, const Scripted& answer, int times = 1);

    // Accounts. A confirmed user can sign in; the id is made here.
    QString addUser(const QString& email, const QString& password, bool confirmed = true);
    QString passwordOf(const QString& email) const;
    QString recoveryCode(const QString& email) const { return m_codes.value(email); }
    QVariantMap signUpData(const QString& email) const;
    // Lifetime of the access tokens handed out from now on, in seconds.
    void setTokenLifetime(int seconds) { m_tokenLifetime = seconds; }
    // Makes every access token handed out so far invalid.
    void expireTokens();

    // Public and stored objects.
    void setFile(const QString& path, const QByteArray& body) { m_files.insert(path, body); }
    QByteArray object(const QString& bucket, const QString& name) const { return m_objects.value(bucket + '/' + name); }
    bool hasObject(const QString& bucket, const QString& name) const { return m_objects.contains(bucket + '/' + name); }
    void putObject(const QString& bucket, const QString& name, const QByteArray& bytes) { m_objects.insert(bucket + '/' + name, bytes); }
    void setUploadLimit(qint64 bytes) { m_uploadLimit = bytes; }

    void setWakil(const QJsonArray& rows) { m_wakil = rows; }

private:
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    struct User {
        QString id;
        QString email;
        QString password;
        bool confirmed = true;
        QVariantMap data;
    };
    struct Token {
        QString userId;
        qint64 expiresAt = 0;
    };

    void accept(QTcpSocket* socket);
    void readFrom(QTcpSocket* socket);
    void handle(QTcpSocket* socket, Recorded request);
    Answer route(const Recorded& r);
    void respond(QTcpSocket* socket, const Scripted& s);
    Answer session(const QString& userId);
    User* userOfBearer(const Recorded& r);
    static Answer error(int status, const QString& code, const QString& msg);

    QTcpServer* m_server = nullptr;
    Tls m_tls;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Recorded> m_requests;
    QMap<QString, QList<Scripted>> m_scripts;
    QMap<QString, User> m_users; // by e-mail
    QHash<QString, Token> m_access;
    QHash<QString, QString> m_refresh; // refresh token -> user id
    QHash<QString, QString> m_codes;
    QHash<QString, QByteArray> m_files;
    QHash<QString, QByteArray> m_objects;
    QJsonArray m_wakil;
    qint64 m_uploadLimit = 50 * 1024 * 1024;
    int m_tokenLifetime = 3600;
    int m_counter = 0;
};

// The client side of the TLS tests: the default configuration plus the test
// authority that signed the stand-in's certificates.
QSslConfiguration trustingTestAuthority();

} // namespace support
