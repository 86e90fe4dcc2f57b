#pragma once

#include "base/result.h"
#include "platform/update/filedownloadmanager.h"
#include "platform/update/manifest.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace update {

// The states of an update, from reading the signed manifest to starting the
// verified installer. The download screen shows the state and sends the
// presses; every rule of what a press does lives here.
class UpdateFlow : public QObject {
    Q_OBJECT
public:
    enum class State {
        Checking,    // reading the manifest and its signature
        NoUpdate,    // no signed manifest of a newer version: nothing to install
        Ready,       // a verified newer version may be downloaded
        Downloading,
        Downloaded,  // the file arrived whole with the manifest's size and hash
        Failed,      // the last download failed; it may be tried again
        Started,     // the installer runs; the program is to close
    };
    Q_ENUM(State)

    // `folderRoot` holds the private folders of the downloads.
    UpdateFlow(QNetworkAccessManager& network, const QString& folderRoot, QObject* parent = nullptr);
    ~UpdateFlow() override;

    FileDownloadManager& downloader() { return m_downloader; }

    // Reads the manifest and its signature from the update host.
    void prepare();

    // The download button: starts a download in Ready and Failed; nothing
    // in the other states.
    void press();
    // The confirmation's "go on": starts the downloaded installer after its
    // hash is checked once more.
    Status install();
    // The confirmation's "back": drops the downloaded file; the next press
    // downloads again.
    void back();

    State state() const { return m_state; }
    // The verified version on offer, empty until known.
    QString version() const { return m_manifest ? m_manifest->version : QString(); }
    qint64 received() const { return m_received; }
    qint64 total() const { return m_manifest ? m_manifest->size : 0; }
    // Received share, 0 to 1.
    double progress() const;
    // Why the last download or check failed.
    Failure failure() const { return m_failure; }
    QString downloadedFile() const { return m_file; }

Q_SIGNALS:
    void changed();

private:
    void setState(State s);
    void fetched();

    QNetworkAccessManager& m_network;
    QString m_folderRoot;
    FileDownloadManager m_downloader;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::optional<Manifest> m_manifest;
    QByteArray m_manifestText;
    QByteArray m_signatureText;
    int m_pending = 0;
    bool m_fetchFailed = false;
    // The manifest reads still running: a flow closed before they answer
    // stops them, and their answers find nothing to fill.
    QList<QPointer<QNetworkReply>> m_reads;
    bool m_closing = false;
    State m_state = State::Checking;
    qint64 m_received = 0;
    Failure m_failure;
    QString m_file;
};

// Removes what earlier runs downloaded under `folderRoot`.
void removeOldDownloads(const QString& folderRoot);
// The folder of the downloads: "updates" in the program's local data folder.
QString downloadsRoot();

} // namespace update
