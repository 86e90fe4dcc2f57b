#include "data/wholefilecheck.h"

#include "base/prefs.h"
#include "data/connectionsetup.h"
#include "data/sqliteraw.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QSettings>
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

Status run(const QString& path)
{
    sqlite3* db = nullptr;
    const auto waits = [](sqlite3* d) {
        sqlite3_busy_timeout(d, 5000);
        sqlite3_extended_result_codes(d, 1);
    };
    Status opened = connectionsetup::open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &db, waits);
    Status out;
    if (!opened) {
        out = Failure::technical(path + QStringLiteral(": ") + opened.failure().detail);
    } else {
        // Every page, stopping at the first fault found.
        auto checked = sqliteraw::run(db, nullptr, QStringLiteral("PRAGMA quick_check(1)"), {});
        if (!checked) {
            const Failure& f = checked.failure();
            out = f.key.isEmpty() ? Failure::technical(path + QStringLiteral(": ") + f.detail) : f;
        } else {
            const QString verdict = checked.value().rows.value(0).text(QStringLiteral("quick_check"));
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
                // A file another workstation kept locked is checked another time.
                if (checked || checked.failure().key != QLatin1String("dataFileBusy"))
                    markChecked(path, today);
                if (done && guard)
                    done(checked);
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace wholefilecheck
