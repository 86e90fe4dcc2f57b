#include "data/snapshot.h"

#include "data/connectionsetup.h"
#include "data/wholefilecheck.h"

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

} // namespace

Status copyDataFile(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return failed(source + QStringLiteral(": no such file"));
    QFile::remove(target);
    Closer from;
    Closer to;
    const auto waits = [](sqlite3* db) { sqlite3_busy_timeout(db, 5000); };
    if (Status s = connectionsetup::open(source, SQLITE_OPEN_READONLY, &from.db, waits); !s)
        return failed(source + QStringLiteral(": ") + s.failure().detail);
    // The copy is synced as the data file is before anyone reads it.
    if (Status s = connectionsetup::open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &to.db); !s)
        return failed(target + QStringLiteral(": ") + s.failure().detail);
    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        return failed(QString::fromUtf8(sqlite3_errmsg(to.db)));
    int rc = SQLITE_OK;
    for (int tries = 0; tries < 100; ++tries) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(50);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const QString why = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(to.db);
        to.db = nullptr;
        QFile::remove(target);
        return failed(why);
    }
    // A damaged page copies as it is: the copy is read whole before anyone
    // keeps it, and a damaged one is not kept.
    sqlite3_close_v2(to.db);
    to.db = nullptr;
    if (Status whole = wholefilecheck::run(target); !whole) {
        QFile::remove(target);
        if (whole.failure().key == QLatin1String("dataFileDamaged"))
            return Failure::ofKey(whole.failure().key, source + QStringLiteral(": ") + whole.failure().detail);
        return failed(whole.failure().detail);
    }
    return {};
}

} // namespace snapshot
