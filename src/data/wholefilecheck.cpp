#include "data/wholefilecheck.h"

#include "base/prefs.h"
#include "data/connectionsetup.h"
#include "data/snapshot.h"
#include "data/sqldb.h"
#include "data/sqliteraw.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>

#include <sqlite3.h>

namespace wholefilecheck {
namespace {

// The days of the checks, one key a file named by a digest of its full
// path, in a file of their own beside the preferences (the preferences
// stay as the user left them).
QString checkedDaysFile()
{
    return QFileInfo(prefs::filePath()).dir().filePath(QStringLiteral("wholefilechecks.ini"));
}

QString keyOf(const QString& path)
{
    const QByteArray digest =
        QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("wholefilechecked_") + QString::fromLatin1(digest);
}

Failure damaged(const QString& path, const QString& detail)
{
    return Failure::ofKey(QStringLiteral("dataFileDamaged"), path + QStringLiteral(": ") + detail);
}

} // namespace

bool answeredDamaged(sqlite3* db)
{
    const int code = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_CANTOPEN;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

Status checkFile(const QString& path, Depth depth)
{
    sqlite3* db = nullptr;
    const auto waits = [](sqlite3* d) {
        sqlite3_busy_timeout(d, 5000);
        sqlite3_extended_result_codes(d, 1);
    };
    Status opened = connectionsetup::open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &db, waits);
    Status out;
    if (!opened) {
        if (answeredDamaged(db))
            out = damaged(path, opened.failure().detail);
        else
            out = Failure::technical(path + QStringLiteral(": ") + opened.failure().detail);
    } else {
        // The full check looks every row up in each of its indexes: with
        // 64 MB of pages kept it took half the time of SQLite's 2 MB on a
        // shop of five years (9 s against 20), more bought little.
        if (depth == Depth::full)
            (void)sqliteraw::runScript(db, QStringLiteral("PRAGMA cache_size = -65536"));
        // Every page, stopping at the first fault found.
        const QString pragma = depth == Depth::full ? QStringLiteral("integrity_check") : QStringLiteral("quick_check");
        auto checked = sqliteraw::run(db, nullptr, QStringLiteral("PRAGMA %1(1)").arg(pragma), {});
        if (!checked) {
            const Failure& f = checked.failure();
            if (answeredDamaged(db))
                out = damaged(path, f.detail);
            else
                out = f.key.isEmpty() ? Failure::technical(path + QStringLiteral(": ") + f.detail) : f;
        } else {
            const QString verdict = checked.value().rows.value(0).text(pragma);
            if (verdict != QLatin1String("ok"))
                out = damaged(path, verdict);
        }
    }
    if (db) {
        sqliteraw::forgetConnection(db);
        sqlite3_close_v2(db);
    }
    return out;
}

Status run(const QString& path)
{
    // The copy lies on this workstation's own disk, whatever the data
    // file's: the check reads it there, seconds perhaps, with no lock of
    // the data file.
    const QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("wholefilecheck-XXXXXX")));
    if (!dir.isValid())
        return Failure::technical(QStringLiteral("no temporary folder for the check's copy"));
    const QString copy = dir.filePath(QStringLiteral("check.copy"));
    if (Status copied = snapshot::copyPages(path, copy); !copied) {
        const Failure& f = copied.failure();
        if (f.key == QLatin1String("dataFileDamaged") || f.key == QLatin1String("dataFileBusy"))
            return f;
        return Failure::technical(f.detail);
    }
    Status checked = checkFile(copy, Depth::full);
    if (!checked && checked.failure().key == QLatin1String("dataFileDamaged"))
        return damaged(path, checked.failure().detail);
    return checked;
}

bool due(const QString& path, const QDate& day)
{
    const QSettings days(checkedDaysFile(), QSettings::IniFormat);
    return days.value(keyOf(path)).toString() != day.toString(Qt::ISODate);
}

void markChecked(const QString& path, const QDate& day)
{
    QSettings days(checkedDaysFile(), QSettings::IniFormat);
    days.setValue(keyOf(path), day.toString(Qt::ISODate));
    days.sync();
}

bool startWhenDue(const QString& path, QObject* context, std::function<void(const Status&)> done)
{
    // One check a file at a time, however many starts (a change of
    // language starts again) come while it runs.
    static QSet<QString> running;
    const QDate today = QDate::currentDate();
    if (path.isEmpty() || running.contains(path) || !due(path, today))
        return false;
    running.insert(path);
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([path, guard, today, done = std::move(done)] {
        const Status checked = run(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [path, today, checked, guard, done] {
                running.remove(path);
                // A file another workstation kept locked is checked another
                // time; a damaged one at every start until it passes.
                const bool damagedFile = !checked && checked.failure().key == QLatin1String("dataFileDamaged");
                if (damagedFile)
                    SqlDb::noteDamage(path);
                if (checked || (checked.failure().key != QLatin1String("dataFileBusy") && !damagedFile))
                    markChecked(path, today);
                if (done && guard)
                    done(checked);
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace wholefilecheck
