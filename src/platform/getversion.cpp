/*
 * Fetches the published version as a small text file and compares it with the installed one.
 * checkUpdates() builds on runExecutable(), which starts no program but sends the request and
 * hands on the body as text. A failed fetch arrives as "0.0.0", so a failure can never look like
 * an update.
 */
#include "platform/getversion.h"

#include "base/config.h"
#include "platform/hosted/answer.h"
#include "platform/sslconfig.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace getversion {
namespace {

// In bytes; a longer body makes collect() report a failure.
constexpr qint64 maxVersionBody = 256;
const QString noVersion = QStringLiteral("0.0.0");

// isVersion() has already limited each part to nine digits, so the conversion cannot overflow. An
// empty list stands for a text that is no version.
QList<qint64> partsOf(const QString& text)
{
    if (!isVersion(text))
        return {};
    QList<qint64> parts;
    for (const QString& p : text.trimmed().split(QLatin1Char('.')))
        parts << p.toLongLong();
    return parts;
}

} // namespace

QString getAppVersion()
{
    // The program entry sets it from the build's project version.
    return QCoreApplication::applicationVersion();
}

QString updateBaseUrl()
{
    return config::value(QStringLiteral("UPDATE_BASE_URL"), QStringLiteral("default_url"));
}

QString updateObjectUrl(const QString& name)
{
    QString base = updateBaseUrl().trimmed();
    // The path appended below begins with its own slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/storage/v1/object/public/updates/") + name;
}

bool isVersion(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*\\d{1,9}(\\.\\d{1,9}){0,3}\\s*$"));
    return pattern.match(text).hasMatch();
}

int compareVersions(const QString& installed, const QString& published)
{
    const QList<qint64> a = partsOf(installed);
    const QList<qint64> b = partsOf(published);
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const qint64 x = a.value(i, 0);
        const qint64 y = b.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

void runExecutable(QNetworkAccessManager& network, std::function<void(QString)> done)
{
    auto base = hosted::checkedBase(updateBaseUrl());
    if (!base) {
        // Here the callback runs before the function returns; after a request it runs later, from
        // the event loop.
        done(noVersion);
        return;
    }
    QNetworkRequest request{QUrl(updateObjectUrl(QStringLiteral("versec.txt")))};
    request.setTransferTimeout(30000);
    request.setSslConfiguration(sslconfig::forBackend());
    QNetworkReply* reply = network.get(request);
    hosted::collect(reply, maxVersionBody, [done = std::move(done)](const hosted::Answer& a) {
        if (!a.transportError.isEmpty() || a.status != 200) {
            done(noVersion);
            return;
        }
        // The text is passed on unchecked, and compareVersions() counts anything that is no
        // version as zeros.
        done(QString::fromUtf8(a.body));
    });
}

void checkUpdates(QNetworkAccessManager& network, std::function<void(int)> done)
{
    runExecutable(network, [done = std::move(done)](const QString& published) {
        done(compareVersions(getAppVersion(), published));
    });
}

} // namespace getversion
