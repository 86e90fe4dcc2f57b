#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// Only one instance of the program runs per user. A second start hands its
// command-line arguments to the running one and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& id, QObject* parent = nullptr);

    // True when this process is now the one instance; false when another
    // instance runs, after the arguments were handed to it.
    bool claim(const QStringList& arguments);

    // The local socket of an identifier, in the user's runtime folder.
    static QString serverName(const QString& id);

Q_SIGNALS:
    // A later start handed over its arguments.
    void messageReceived(const QStringList& arguments);

private:
    bool handOver(const QStringList& arguments);
    bool listen();
    void accept();

    QString m_name;
    QLocalServer* m_server = nullptr;
};
