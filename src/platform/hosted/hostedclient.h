#pragma once

#include "base/result.h"
#include "platform/hosted/answer.h"

#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace hosted {

// A signed-in account, kept in memory for the run only.
struct Session {
    QString accessToken;
    QString refreshToken;
    qint64 expiresAt = 0; // seconds since 1970
    QString userId;
    QString email;
};

// Our client of the hosted backend: its authentication, its table reads and
// its storage upload, over HTTPS (plain HTTP only to a loopback host).
// Every call answers once through its callback, on the UI thread. Nothing
// it logs holds a body, a token, a password or a code.
class HostedClient : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(Status)>;
    using Rows = QList<QVariantMap>;

    HostedClient(const QString& baseUrl, const QString& apiKey, QObject* parent = nullptr);
    ~HostedClient() override;

    // The TLS settings of every call (the backend's by default).
    void setSslConfiguration(const QSslConfiguration& configuration);
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    QNetworkAccessManager& network() { return *m_network; }

    bool isSignedIn() const { return m_session.has_value(); }
    const std::optional<Session>& session() const { return m_session; }
    QString currentUserId() const { return m_session ? m_session->userId : QString(); }
    // True while a call runs.
    bool busy() const { return m_running > 0; }

    // The e-mail and password exactly as typed.
    void signInWithPassword(const QString& email, const QString& password, Done done);
    // Asks for the recovery e-mail with its one-time code.
    void resetPasswordForEmail(const QString& email, Done done);
    // Checks a recovery code; on success the account is signed in.
    void verifyRecoveryCode(const QString& email, const QString& code, Done done);
    // Replaces the signed-in account's password.
    void updatePassword(const QString& password, Done done);
    // Creates an account with its user data. Gives true when the service
    // asks for the e-mail to be confirmed first (the usual case).
    void signUp(const QString& email, const QString& password, const QVariantMap& data,
                std::function<void(Result<bool>)> done);
    // A new session for the current refresh token. A refused refresh ends
    // the session.
    void refreshSession(Done done);
    // Ends the session here and at the service; the local session ends
    // whatever the service says.
    void signOut(Done done);
    // Every row of a table.
    void selectAll(const QString& table, std::function<void(Result<Rows>)> done);
    // Uploads a file to `bucket` under `object`, replacing an object of that
    // name, streamed from disk with the signed-in account's token, refreshed
    // first.
    void uploadFile(const QString& bucket, const QString& object, const QString& filePath, Done done);

Q_SIGNALS:
    void sessionChanged();

private:
    void send(const QString& method, const QString& pathAndQuery, const QByteArray& body, bool withSession,
              std::function<void(const Answer&)> done);
    QNetworkRequest request(const QString& pathAndQuery, bool withSession) const;
    bool takeSession(const QByteArray& body);
    void setSession(std::optional<Session> session);
    void upload(const QString& bucket, const QString& object, const QString& filePath, Done done);

    QString m_base;
    QString m_apiKey;
    Failure m_baseFailure;
    bool m_baseOk = false;
    QNetworkAccessManager* m_network = nullptr;
    QSslConfiguration m_ssl;
    int m_timeoutMs = 30000;
    int m_running = 0;
    std::optional<Session> m_session;
};

// The process-wide client, made at its first use from the configuration's
// BASE_URL and API_KEY. Tests put their own in its place.
HostedClient& supabase();
void setSupabase(HostedClient* client);

} // namespace hosted
