#include "platform/networkshare.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/vfs.h>
#endif

namespace networkshare {

bool isNetworkFileSystemType(qint64 type)
{
    // The cast keeps the low 32 bits: where f_type is a signed 32-bit number, 0xFF534D42 arrives
    // negative and would otherwise match no case.
    switch (quint32(type)) {
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x5346414F: // AFS (OpenAFS)
    case 0x6B414653: // AFS (kernel)
    case 0x73757245: // Coda
    case 0x564C:     // NCP
    case 0x01021997: // 9P
    case 0x00C36400: // Ceph
    case 0x0BD00BD0: // Lustre
    case 0x01161970: // GFS2
    case 0x7461636F: // OCFS2
        return true;
    default:
        return false;
    }
}

namespace {

std::function<std::optional<bool>(const QString&)>& standIn()
{
    static std::function<std::optional<bool>(const QString&)> answer;
    return answer;
}

} // namespace

void standInForTests(std::function<std::optional<bool>(const QString&)> answer)
{
    standIn() = std::move(answer);
}

std::optional<bool> isOnNetworkShare(const QString& path)
{
    // An empty function tests false, so setting one brings the system's answer back.
    if (standIn())
        return standIn()(path);
    const QFileInfo info(path);
    const QString existing = info.exists() ? info.absoluteFilePath() : info.absolutePath();
#ifdef Q_OS_WIN
    const QString native = QDir::toNativeSeparators(existing);
    // A path such as \\host\share has no drive letter, so it is settled before the root is cut.
    if (native.startsWith(QLatin1String("\\\\")))
        return true;
    // "C:\data\x.db" gives "C:\", with the closing backslash GetDriveTypeW expects.
    const QString root = native.left(3);
    const UINT kind = GetDriveTypeW(reinterpret_cast<LPCWSTR>(root.utf16()));
    if (kind == DRIVE_UNKNOWN || kind == DRIVE_NO_ROOT_DIR)
        return std::nullopt;
    return kind == DRIVE_REMOTE;
#else
    struct statfs fs {};
    if (statfs(QFile::encodeName(existing).constData(), &fs) != 0)
        return std::nullopt;
    return isNetworkFileSystemType(qint64(fs.f_type));
#endif
}

} // namespace networkshare
