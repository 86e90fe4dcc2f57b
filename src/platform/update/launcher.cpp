/*
 * Checks an installer's hash and starts it through a replaceable starter. startVerified() is the
 * way in; the starter lives in one static slot that starter() fills on first use and setStarter()
 * replaces.
 */
#include "platform/update/launcher.h"

#include "platform/update/manifest.h"

#include <QDebug>
#include <QFileInfo>
#include <QProcess>

namespace launcher {
namespace {

class ProcessStarter : public ProgramStarter {
public:
    bool startDetached(const QString& program, const QString& folder) override
    {
        // The program path and the empty argument list are passed separately, so a path with
        // spaces stays whole.
        return QProcess::startDetached(program, {}, folder);
    }
};

std::unique_ptr<ProgramStarter>& current()
{
    static std::unique_ptr<ProgramStarter> s;
    return s;
}

} // namespace

std::unique_ptr<ProgramStarter> makeProcessStarter()
{
    return std::make_unique<ProcessStarter>();
}

ProgramStarter& starter()
{
    if (!current())
        current() = makeProcessStarter();
    return *current();
}

// Destroys the starter before it, so references from starter() end here. After a null one, the
// next starter() call makes a process starter.
void setStarter(std::unique_ptr<ProgramStarter> s)
{
    current() = std::move(s);
}

Status startVerified(const QString& path, const QByteArray& sha256)
{
    const QFileInfo info(path);
    // The file may have been replaced since its download was checked.
    if (!info.isFile() || update::fileSha256(path) != sha256) {
        qWarning().noquote() << "update start: the installer no longer matches its manifest";
        return Failure::ofKey(QStringLiteral("updateNotVerified"), QStringLiteral("hash differs before start"));
    }
    const bool started = starter().startDetached(info.absoluteFilePath(), info.absolutePath());
    qInfo().noquote() << "update start:" << (started ? "started" : "did not start");
    if (!started)
        return Failure::ofKey(QStringLiteral("updateNotStarted"), info.absoluteFilePath());
    return {};
}

} // namespace launcher
