/*
 * Finds out over a local socket whether another instance runs, and takes the socket's name when
 * none answers. A later start writes its arguments as one line of compact JSON in handOver; the
 * running instance reads that line in accept and emits it as messageReceived. accept is called
 * from the event loop, so a hand-over is delivered only while that loop runs.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int kConnectMs = 500;
constexpr int kWriteMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString& id, QObject* parent)
    : QObject(parent)
    , m_name(serverName(id))
{
}

QString SingleInstance::serverName(const QString& id)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(id);
}

bool SingleInstance::claim(const QStringList& arguments)
{
    if (handOver(arguments))
        return false;
    if (listen())
        return true;
    // Two starts at the same moment: the other one may have won.
    if (handOver(arguments))
        return false;
    // A socket left behind by an instance that crashed.
    QLocalServer::removeServer(m_name);
    return listen();
}

bool SingleInstance::handOver(const QStringList& arguments)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    // Compact JSON escapes a newline inside an argument, so the one raw newline is the end mark
    // appended next.
    QByteArray message = QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
    message.append('\n');
    socket.write(message);
    socket.waitForBytesWritten(kWriteMs);
    socket.disconnectFromServer();
    // A disconnect with nothing left to send finishes at once, and then there is nothing to wait
    // for.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kWriteMs);
    return true;
}

bool SingleInstance::listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    }
    return m_server->listen(m_name);
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Shared by every call of deliver for this socket, since a line may arrive in pieces.
        auto buffer = std::make_shared<QByteArray>();
        auto deliver = [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf('\n');
            if (end < 0)
                return;
            const QJsonDocument doc = QJsonDocument::fromJson(buffer->left(end));
            buffer->clear();
            QStringList arguments;
            for (const QJsonValue& v : doc.array())
                arguments << v.toString();
            Q_EMIT messageReceived(arguments);
        };
        connect(socket, &QLocalSocket::readyRead, this, deliver);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before the connect above may raise no further readyRead, so they are
        // read now.
        deliver();
    }
}
