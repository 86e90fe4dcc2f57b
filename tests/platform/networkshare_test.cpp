/*
 * Checks that file systems are sorted into network and local ones by their type number, and that a
 * temporary folder on this machine counts as local.
 */
#include "platform/networkshare.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct FsCase {
    const char* name;
    qint64 type;
    bool network;
};

TEST(NetworkShare, TellsTheNetworkFileSystemsByTheirTypeNumber)
{
    // Values such as 0xFF534D42 exceed a signed 32-bit integer, so the type has to stay 64 bits
    // wide to keep them positive.
    const FsCase cases[] = {
        {"nfs", 0x6969, true},          {"smb", 0x517B, true},        {"cifs", 0xFF534D42, true},
        {"smb2", 0xFE534D42, true},     {"9p", 0x01021997, true},     {"ceph", 0x00C36400, true},
        {"afs", 0x6B414653, true},      {"ext4", 0xEF53, false},      {"tmpfs", 0x01021994, false},
        {"btrfs", 0x9123683E, false},   {"xfs", 0x58465342, false},   {"ntfs", 0x5346544E, false},
        {"vfat", 0x4D44, false},        {"overlay", 0x794C7630, false}, {"fuse", 0x65735546, false},
    };
    for (const FsCase& c : cases)
        EXPECT_EQ(networkshare::isNetworkFileSystemType(c.type), c.network) << c.name;
}

TEST(NetworkShare, AFolderOfThisMachineIsNoShare)
{
    QTemporaryDir dir;
    // The file does not exist yet, and still the answer must be a definite false, not an empty
    // optional.
    EXPECT_EQ(networkshare::isOnNetworkShare(dir.filePath("not-yet.BELVOQ")), std::optional<bool>(false));
    EXPECT_EQ(networkshare::isOnNetworkShare(dir.path()), std::optional<bool>(false));
}

} // namespace
