/*
 * Opens addresses through one replaceable launcher kept in a static slot. launchFirst() asks that
 * launcher about each address in turn and stops at the first one opened. The system launcher asks
 * the registry on Windows and xdg-mime elsewhere, and a recording one can take its place.
 */
#include "platform/urllauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QSettings>

namespace urllauncher {
namespace {

bool isWeb(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

class SystemLauncher : public Launcher {
public:
    bool canLaunch(const QUrl& url) override
    {
        if (!url.isValid() || url.scheme().isEmpty())
            return false;
        if (isWeb(url))
            return true;
        const QString scheme = url.scheme().toLower();
#ifdef Q_OS_WIN
        // A URL protocol registered for the user or the machine.
        QSettings key(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme, QSettings::NativeFormat);
        // The presence of this value marks a URL protocol, so it is tested for existence and not
        // for content.
        return key.contains(QStringLiteral("URL Protocol"));
#else
        // The desktop's handler of the scheme; the scheme is one argument,
        // never a command line.
        QProcess query;
        query.start(QStringLiteral("xdg-mime"),
                    {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
        // Blocks the calling thread for up to 3 seconds. A missing xdg-mime also ends here, as
        // waitForFinished() then gives false.
        if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
            return false;
        // The answer is the handler's desktop file name; no output means that no handler is set.
        return !query.readAllStandardOutput().trimmed().isEmpty();
#endif
    }

    bool launch(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

std::unique_ptr<Launcher>& slot()
{
    static std::unique_ptr<Launcher> launcher = makeSystemLauncher();
    return launcher;
}

} // namespace

std::unique_ptr<Launcher> makeSystemLauncher()
{
    return std::make_unique<SystemLauncher>();
}

Launcher& current()
{
    return *slot();
}

// The caller owns the launcher handed back. References from current() still point to it, so they
// end when the caller destroys it.
std::unique_ptr<Launcher> setLauncher(std::unique_ptr<Launcher> launcher)
{
    std::unique_ptr<Launcher> before = std::move(slot());
    slot() = launcher ? std::move(launcher) : makeSystemLauncher();
    return before;
}

std::optional<QUrl> launchFirst(const QList<QUrl>& urls)
{
    Launcher& launcher = current();
    for (const QUrl& url : urls) {
        // An address that can be launched but fails to open is passed over, and the next one is
        // tried.
        if (launcher.canLaunch(url) && launcher.launch(url))
            return url;
    }
    return std::nullopt;
}

bool RecordingLauncher::canLaunch(const QUrl& url)
{
    m_asked.append(url);
    // QUrl keeps schemes in lower case and this comparison is case-sensitive, so the openable
    // schemes must be given in lower case.
    return m_schemes.contains(url.scheme());
}

bool RecordingLauncher::launch(const QUrl& url)
{
    m_launched.append(url);
    return m_schemes.contains(url.scheme());
}

} // namespace urllauncher
