#pragma once

#include <QString>

#include <functional>
#include <optional>

// Whether a file lies on a network file system, where a commit is on the
// disk only as far as the computer that shares the folder keeps it.
namespace networkshare {

// True for the file-system type numbers (statfs's f_type on Linux) of the
// network file systems: NFS, SMB/CIFS, AFS, Coda, NCP, 9P, Ceph, Lustre and
// the cluster file systems. FUSE is not among them: it also carries local
// disks.
bool isNetworkFileSystemType(qint64 type);

// For the file at `path` (or its folder, when the file does not exist yet):
// true on a network file system, false on a local one, none when the system
// cannot tell.
std::optional<bool> isOnNetworkShare(const QString& path);

// Tests: answers isOnNetworkShare in place of the system, until cleared.
void standInForTests(std::function<std::optional<bool>(const QString&)> answer);

} // namespace networkshare
