/*
 * Fetches one installer at a time, writing and hashing each block as it arrives, and puts the file
 * in place once size and hash match the manifest. downloadFile() opens the target and starts the
 * request; three reply handlers sharing one Transfer do the rest. A handler that finds a problem
 * notes it and aborts the reply, which leads to the finished handler, where cleanup and the answer
 * happen. m_reply marks the manager as busy until then.
 */
#include "platform/update/filedownloadmanager.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <memory>

namespace update {
namespace {

Failure failed(const QString& why)
{
    qWarning().noquote() << "update download:" << why;
    return Failure::ofKey(QStringLiteral("updateDownloadFailed"), why);
}

// The reply handlers hold this through a shared_ptr, so it lives until the reply's connections are
// gone. A non-empty problem means the transfer has failed, and blocks that still arrive are
// ignored.
struct Transfer {
    std::unique_ptr<QSaveFile> file;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 received = 0;
    QString problem;
};

} // namespace

FileDownloadManager::FileDownloadManager(QNetworkAccessManager& network, QObject* parent)
    : QObject(parent)
    , m_network(network)
{
}

FileDownloadManager::~FileDownloadManager()
{
    // Aborting makes the reply emit finished, so the `done` of a running download is called from
    // inside this destructor; whatever it captured must still be alive.
    abort();
}

// Slashes are dropped and leading dots removed, so the result is a plain file name inside the
// folder. A path ending in "/.Setup%20v2.exe" decodes to ".Setup v2.exe", loses the space, then
// the dot, and gives "Setupv2.exe".
QString FileDownloadManager::fileNameOf(const QUrl& url)
{
    QString name = url.fileName(QUrl::FullyDecoded);
    QString safe;
    for (const QChar c : name) {
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('.') || c == QLatin1Char('-')
            || c == QLatin1Char('_'))
            safe += c;
    }
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    return safe.isEmpty() ? QStringLiteral("installer") : safe;
}

void FileDownloadManager::abort()
{
    if (m_reply)
        m_reply->abort();
}

// A refusal or a target that cannot be opened calls `done` before this method returns, so the
// caller must be ready for the answer beforehand.
void FileDownloadManager::downloadFile(const Manifest& manifest, const QString& folder, Progress progress, Done done)
{
    if (m_reply) {
        done(failed(QStringLiteral("a download is running")));
        return;
    }
    const QString path = QDir(folder).filePath(fileNameOf(manifest.url));
    auto t = std::make_shared<Transfer>();
    t->file = std::make_unique<QSaveFile>(path);
    if (!t->file->open(QIODevice::WriteOnly)) {
        done(failed(path + QStringLiteral(": ") + t->file->errorString()));
        return;
    }

    QNetworkRequest request(manifest.url);
    // The bytes hashed are the bytes stored: no compressed transfer.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setSslConfiguration(m_ssl);
    request.setTransferTimeout(m_stallMs);
    QNetworkReply* reply = m_network.get(request);
    m_reply = reply;
    const qint64 size = manifest.size;

    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, t, size] {
        if (!t->problem.isEmpty())
            return;
        // A reply without a length passes here; the byte counts in the later handlers still hold
        // the body to the manifest's size.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400)
            return; // a redirect being followed
        if (status != 200)
            t->problem = QStringLiteral("status %1").arg(status);
        else if (length.isValid() && length.toLongLong() != size)
            t->problem = QStringLiteral("announced size %1, expected %2").arg(length.toLongLong()).arg(size);
        if (!t->problem.isEmpty())
            reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, t, size, progress] {
        if (!t->problem.isEmpty())
            return;
        const QByteArray block = reply->readAll();
        // Tested before anything is written: with a size of 1000 and 900 bytes received, a block
        // of 150 would make 1050, so the whole block is dropped.
        if (t->received + block.size() > size) {
            t->problem = QStringLiteral("more bytes than the expected %1").arg(size);
            reply->abort();
            return;
        }
        t->received += block.size();
        t->hash.addData(block);
        if (t->file->write(block) != block.size()) {
            t->problem = t->file->errorString();
            reply->abort();
            return;
        }
        if (progress)
            progress(t->received, size);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, t, manifest, path, done] {
        if (t->problem.isEmpty() && reply->error() == QNetworkReply::NoError) {
            // Bytes no readyRead call took are still buffered in the reply and must be counted and
            // hashed before the totals are judged. A write that fails here makes commit() fail.
            const QByteArray rest = reply->readAll();
            if (t->received + rest.size() > manifest.size) {
                t->problem = QStringLiteral("more bytes than expected");
            } else if (!rest.isEmpty()) {
                t->received += rest.size();
                t->hash.addData(rest);
                t->file->write(rest);
            }
        }
        // The reply's own error counts only when no handler noted a problem, so "status 404" is
        // not replaced by the error of the abort it caused.
        if (t->problem.isEmpty() && reply->error() != QNetworkReply::NoError)
            t->problem = reply->errorString();
        if (t->problem.isEmpty() && t->received != manifest.size)
            t->problem = QStringLiteral("%1 of %2 bytes arrived").arg(t->received).arg(manifest.size);
        if (t->problem.isEmpty() && t->hash.result() != manifest.sha256)
            t->problem = QStringLiteral("the file's hash differs from the manifest's");
        reply->deleteLater();
        // Cleared before `done` is called, so that `done` may start the next download. The reply
        // is still emitting its signal, hence deleteLater() above.
        m_reply.clear();
        if (!t->problem.isEmpty()) {
            t->file->cancelWriting();
            t->file.reset();
            // This also removes a file that stood under the same name before the download.
            QFile::remove(path);
            done(failed(t->problem));
            return;
        }
        if (!t->file->commit()) {
            done(failed(path + QStringLiteral(": ") + t->file->errorString()));
            return;
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qInfo().noquote() << "update download:" << manifest.version << manifest.url.host() << manifest.size
                          << "bytes, hash verified";
        done(path);
    });
}

} // namespace update
