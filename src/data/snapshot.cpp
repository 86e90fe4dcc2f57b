#include "data/snapshot.h"

#include "data/connectionsetup.h"
#include "data/wholefilecheck.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace snapshot {
namespace {

struct Closer {
    sqlite3* db = nullptr;
    ~Closer()
    {
        if (db)
            sqlite3_close_v2(db);
    }
};

Failure failed(const QString& detail)
{
    return Failure::ofKey(QStringLiteral("snapshotFailed"), detail);
}

// Pages a step copies under one read lock of the file: 256 KiB, well under
// a millisecond from the disk's cache.
constexpr int pagesPerStep = 64;
// How long the copy goes on while the file stays locked or keeps changing
// under it before it gives up for another time.
constexpr qint64 busyBoundMs = 60000;

} // namespace

Status copyPages(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return failed(source + QStringLiteral(": no such file"));
    QFile::remove(target);
    Closer from;
    Closer to;
    if (Status s = connectionsetup::open(source, SQLITE_OPEN_READONLY, &from.db); !s) {
        if (wholefilecheck::answeredDamaged(from.db))
            return Failure::ofKey(QStringLiteral("dataFileDamaged"), source + QStringLiteral(": ") + s.failure().detail);
        return failed(source + QStringLiteral(": ") + s.failure().detail);
    }
    // The copy is synced as the data file is before anyone reads it.
    if (Status s = connectionsetup::open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &to.db); !s)
        return failed(target + QStringLiteral(": ") + s.failure().detail);
    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        return failed(QString::fromUtf8(sqlite3_errmsg(to.db)));
    int rc = SQLITE_OK;
    QElapsedTimer since;
    since.start();
    for (;;) {
        rc = sqlite3_backup_step(backup, pagesPerStep);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        if (since.elapsed() > busyBoundMs)
            break;
        // Locked by a writer: it goes first.
        if (rc != SQLITE_OK)
            sqlite3_sleep(2);
    }
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return {};
    const QString why = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(to.db);
    to.db = nullptr;
    QFile::remove(target);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return Failure::ofKey(QStringLiteral("dataFileBusy"), source + QStringLiteral(": ") + why);
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        return Failure::ofKey(QStringLiteral("dataFileDamaged"), source + QStringLiteral(": ") + why);
    return failed(why);
}

Status copyDataFile(const QString& source, const QString& target)
{
    if (Status copied = copyPages(source, target); !copied)
        return copied.failure().key == QLatin1String("dataFileDamaged") ? copied.failure() : failed(copied.failure().detail);
    // A damaged page copies as it is, and so does an index that no longer
    // agrees with its table: the copy is checked in full before anyone
    // keeps it, and a damaged one is not kept.
    if (Status whole = wholefilecheck::checkFile(target, wholefilecheck::Depth::full); !whole) {
        QFile::remove(target);
        if (whole.failure().key == QLatin1String("dataFileDamaged"))
            return Failure::ofKey(whole.failure().key, source + QStringLiteral(": ") + whole.failure().detail);
        return failed(whole.failure().detail);
    }
    return {};
}

} // namespace snapshot
