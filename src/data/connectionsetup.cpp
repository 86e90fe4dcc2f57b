/*
 * Opens an SQLite connection and brings it to one fixed set of settings, or reports which setting
 * failed. Control runs from open through the caller's hook and apply to the test observer, and the
 * first failure ends it, so the observer sees only connections whose settings took hold. In the
 * other direction, read asks a live connection for its values and changes none.
 */
#include "data/connectionsetup.h"

#include <QFile>

#include <sqlite3.h>

namespace connectionsetup {
namespace {

Failure setupFailure(sqlite3* db, const char* what)
{
    return Failure::technical(QStringLiteral("connection setting %1: %2")
                                  .arg(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(db))));
}

Result<QString> pragmaText(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return setupFailure(db, sql);
    }
    QString value;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The text is already copied into value, since SQLite's pointer to it ends with the statement.
    // Finalizing repeats a failed step's error, so sqlite3_errmsg still describes it afterwards.
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return setupFailure(db, sql);
    return value;
}

} // namespace

std::function<void(sqlite3*)>& observer()
{
    static std::function<void(sqlite3*)> o;
    return o;
}

Status open(const QString& path, int flags, sqlite3** db, const std::function<void(sqlite3*)>& beforeSettings)
{
    *db = nullptr;
    // SQLite takes the path as UTF-8 on every system.
    if (sqlite3_open_v2(path.toUtf8().constData(), db, flags, nullptr) != SQLITE_OK)
        return Failure::technical(*db ? QString::fromUtf8(sqlite3_errmsg(*db)) : QStringLiteral("cannot open"));
    if (beforeSettings)
        beforeSettings(*db);
    if (Status s = apply(*db); !s)
        return s;
    if (observer())
        observer()(*db);
    return {};
}

void observeForTests(std::function<void(sqlite3*)> o)
{
    observer() = std::move(o);
}

Status apply(sqlite3* db)
{
    // SQLite writes the setting in force after the call into now, so a call that returns OK
    // without taking effect still fails.
    int now = -1;
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &now) != SQLITE_OK || now != 1)
        return setupFailure(db, "defensive");
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &now) != SQLITE_OK || now != 0)
        return setupFailure(db, "trusted_schema");
    // A pragma with no file access: it only sets how later commits sync.
    if (sqlite3_exec(db, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr) != SQLITE_OK)
        return setupFailure(db, "synchronous");
    return {};
}

Result<Settings> read(sqlite3* db)
{
    Settings s;
    int on = -1;
    // Passing -1 as the new value leaves the setting alone and only reports it.
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &on) != SQLITE_OK)
        return setupFailure(db, "defensive");
    s.defensive = on == 1;
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &on) != SQLITE_OK)
        return setupFailure(db, "trusted_schema");
    s.trustedSchema = on != 0;
    auto sync = pragmaText(db, "PRAGMA synchronous");
    if (!sync)
        return sync.failure();
    s.synchronous = sync.value().toInt();
    auto journal = pragmaText(db, "PRAGMA journal_mode");
    if (!journal)
        return journal.failure();
    s.journalMode = journal.value();
    return s;
}

} // namespace connectionsetup
