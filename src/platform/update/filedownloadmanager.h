#pragma once

#include "base/result.h"
#include "platform/update/manifest.h"

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace update {

// Downloads the installer a manifest describes into a folder, through a
// save file that appears under its name only when the whole body arrived
// with the manifest's size and hash. Anything else leaves no file.
class FileDownloadManager : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(qint64 received, qint64 total)>;
    using Done = std::function<void(Result<QString> path)>;

    explicit FileDownloadManager(QNetworkAccessManager& network, QObject* parent = nullptr);
    ~FileDownloadManager() override;

    void setSslConfiguration(const QSslConfiguration& configuration) { m_ssl = configuration; }
    // Fails when no block arrives for this long.
    void setStallTimeoutMs(int ms) { m_stallMs = ms; }

    // Starts the download; `done` answers once. A download already running
    // is refused.
    void downloadFile(const Manifest& manifest, const QString& folder, Progress progress, Done done);
    bool running() const { return !m_reply.isNull(); }
    // Stops a running download; its `done` reports the failure.
    void abort();

    // The file name a download of `url` is stored under: the last part of
    // its path, letters, digits and ".-_" only.
    static QString fileNameOf(const QUrl& url);

private:
    QNetworkAccessManager& m_network;
    QSslConfiguration m_ssl = QSslConfiguration::defaultConfiguration();
    int m_stallMs = 60000;
    QPointer<QNetworkReply> m_reply;
};

} // namespace update
