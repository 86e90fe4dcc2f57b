/*
 * Drives an update as a state machine whose every step ends in setState(), which tells the screen
 * through changed(). prepare() reads the manifest and its signature side by side, and the later
 * answer calls fetched(), which verifies them and offers a newer version. press() downloads into a
 * fresh private folder, and install() checks the file again and starts it. A failed download or
 * start leads to Failed, from where press() begins anew.
 */
#include "platform/update/updateflow.h"

#include "platform/getversion.h"
#include "platform/hosted/answer.h"
#include "platform/sslconfig.h"
#include "platform/update/launcher.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>

#include <utility>

namespace update {
namespace {

constexpr qint64 maxManifest = 16 * 1024;

} // namespace

// The downloader is a member that also has this flow as its parent. Members are destroyed before
// the QObject base deletes its children, so it has left the child list by then and is not deleted
// twice.
UpdateFlow::UpdateFlow(QNetworkAccessManager& network, const QString& folderRoot, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_folderRoot(folderRoot)
    , m_downloader(network, this)
{
}

UpdateFlow::~UpdateFlow()
{
    // Set before the aborts, because they can run the answer callbacks, which then return without
    // touching the flow.
    m_closing = true;
    for (const QPointer<QNetworkReply>& read : std::exchange(m_reads, {})) {
        if (read)
            read->abort();
    }
    // Must happen here and not be left to the downloader's own destructor: the abort calls the
    // `done` given in press(), which writes m_failure and the state. m_failure is declared after
    // m_downloader and would already be destroyed.
    m_downloader.abort();
}

double UpdateFlow::progress() const
{
    return total() > 0 ? double(m_received) / double(total()) : 0.0;
}

void UpdateFlow::setState(State s)
{
    m_state = s;
    Q_EMIT changed();
}

void UpdateFlow::prepare()
{
    m_manifest.reset();
    m_fetchFailed = false;
    // Both reads are counted before either starts. If the base address is refused, each fetch
    // lowers the count at once, 2 to 1 to 0, and fetched() runs once, inside prepare().
    m_pending = 2;
    m_reads.removeIf([](const QPointer<QNetworkReply>& read) { return !read || read->isFinished(); });
    setState(State::Checking);
    auto fetch = [this](const QString& name, QByteArray* into) {
        QNetworkRequest request{QUrl(getversion::updateObjectUrl(name))};
        request.setTransferTimeout(30000);
        request.setSslConfiguration(sslconfig::forBackend());
        hosted::apiRequestOptions(request, 30000);
        if (!hosted::checkedBase(getversion::updateBaseUrl())) {
            m_fetchFailed = true;
            if (--m_pending == 0)
                fetched();
            return;
        }
        QNetworkReply* reply = m_network.get(request);
        m_reads.append(reply);
        QPointer<UpdateFlow> self(this);
        hosted::collect(reply, maxManifest, [self, into](const hosted::Answer& a) {
            if (!self || self->m_closing)
                return;
            // A failed read is only noted here; the decision waits until both have answered.
            if (a.status == 200 && a.transportError.isEmpty())
                *into = a.body;
            else
                self->m_fetchFailed = true;
            if (--self->m_pending == 0)
                self->fetched();
        });
    };
    fetch(QStringLiteral("manifest.json"), &m_manifestText);
    fetch(QStringLiteral("manifest.json.sig"), &m_signatureText);
}

void UpdateFlow::fetched()
{
    if (m_fetchFailed) {
        m_failure = Failure::ofKey(QStringLiteral("updateNotVerified"), QStringLiteral("manifest not readable"));
        setState(State::NoUpdate);
        return;
    }
    auto key = publicKey();
    // Without a usable key the manifest is not parsed at all, and the key's failure is passed on
    // as the manifest's.
    auto manifest = key ? readSigned(m_manifestText, m_signatureText, key.value()) : Result<Manifest>(key.failure());
    if (!manifest) {
        qWarning().noquote() << "update check:" << manifest.failure().detail;
        m_failure = manifest.failure();
        setState(State::NoUpdate);
        return;
    }
    // Never an older or the same version: an old manifest replayed offers
    // nothing.
    if (getversion::compareVersions(getversion::getAppVersion(), manifest.value().version) != -1) {
        m_failure = Failure::ofKey(QStringLiteral("updateNotNewer"), manifest.value().version);
        setState(State::NoUpdate);
        return;
    }
    // Stored before Ready is announced, since listeners read version() and total() on changed()
    // and press() dereferences it.
    m_manifest = manifest.value();
    setState(State::Ready);
}

void UpdateFlow::press()
{
    if (m_state != State::Ready && m_state != State::Failed)
        return;
    // Deletes the folder of the attempt before, with whatever it holds.
    m_folder.reset();
    QDir().mkpath(m_folderRoot);
    // QTemporaryDir replaces the X's with random characters but does not create parent folders,
    // hence mkpath() first. The "download-" prefix is what removeOldDownloads() looks for.
    m_folder = std::make_unique<QTemporaryDir>(QDir(m_folderRoot).filePath(QStringLiteral("download-XXXXXX")));
    if (!m_folder->isValid()) {
        m_failure = Failure::ofKey(QStringLiteral("updateDownloadFailed"), m_folder->errorString());
        setState(State::Failed);
        return;
    }
    QFile::setPermissions(m_folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_received = 0;
    m_file.clear();
    // Set before the download starts, because downloadFile() may answer with a failure at once; in
    // the other order Downloading would overwrite Failed.
    setState(State::Downloading);
    m_downloader.downloadFile(
        *m_manifest, m_folder->path(),
        [this](qint64 received, qint64) {
            m_received = received;
            Q_EMIT changed();
        },
        [this](Result<QString> path) {
            if (!path) {
                m_failure = path.failure();
                m_received = 0;
                setState(State::Failed);
                return;
            }
            m_file = path.value();
            setState(State::Downloaded);
        });
}

Status UpdateFlow::install()
{
    if (m_state != State::Downloaded)
        return Failure::ofKey(QStringLiteral("updateNotVerified"), QStringLiteral("nothing downloaded"));
    Status started = launcher::startVerified(m_file, m_manifest->sha256);
    if (!started) {
        // The file no longer matches or did not start, so it is dropped and the next press
        // downloads it again.
        QFile::remove(m_file);
        m_file.clear();
        m_received = 0;
        m_failure = started.failure();
        setState(State::Failed);
        return started;
    }
    // The installer runs from its folder: it stays until the next start.
    m_folder->setAutoRemove(false);
    setState(State::Started);
    return {};
}

void UpdateFlow::back()
{
    if (m_state != State::Downloaded)
        return;
    // Deletes the folder together with the file. The verified manifest stays, so Ready needs no
    // new check.
    m_folder.reset();
    m_file.clear();
    m_received = 0;
    setState(State::Ready);
}

// Takes every matching folder, even one in use, so it must not run while a download under the same
// root is going on.
void removeOldDownloads(const QString& folderRoot)
{
    QDir root(folderRoot);
    for (const QString& name : root.entryList({QStringLiteral("download-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(root.filePath(name)).removeRecursively();
}

QString downloadsRoot()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("updates"));
}

} // namespace update
