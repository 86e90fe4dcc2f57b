#include "data/selsec.h"

#include "data/sqldb.h"
#include "data/sqliteraw.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QStandardPaths>

#include <sqlite3.h>

#include <memory>

namespace selsec {
namespace {

// The old users file, opened on a connection of its own.
class OldFile {
public:
    ~OldFile()
    {
        if (m_handle)
            sqlite3_close_v2(m_handle);
    }

    Status open(const QString& path)
    {
        const QByteArray p = QDir::toNativeSeparators(path).toUtf8();
        if (sqlite3_open_v2(p.constData(), &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK) {
            Failure f = Failure::technical(path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_handle)));
            sqlite3_close_v2(m_handle);
            m_handle = nullptr;
            return f;
        }
        return {};
    }

    Result<Rows> read(const QString& sql, const QVariantList& args = {})
    {
        auto out = sqliteraw::run(m_handle, nullptr, sql, args);
        if (!out)
            return out.failure();
        return out.value().rows;
    }

    Status exec(const QString& sql)
    {
        auto out = sqliteraw::run(m_handle, nullptr, sql, {}, false);
        if (!out)
            return out.failure();
        return {};
    }

    Result<bool> hasTable(const QString& name)
    {
        auto rows = read(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {name});
        if (!rows)
            return rows.failure();
        return !rows.value().isEmpty();
    }

private:
    sqlite3* m_handle = nullptr;
};

// A column that an old row may lack or hold as null, with the value that
// keeps the NOT NULL column of the data file satisfied.
QVariant storedOr(const Row& row, const QString& column, const QVariant& fallback)
{
    const QVariant v = row.value(column);
    return v.isNull() ? fallback : v;
}

Result<qint64> insertMovedUser(SqlDb& db, const Row& user)
{
    return db.insertData(QStringLiteral("INSERT INTO artists (name, pass, username, type, state) VALUES (?, ?, ?, ?, ?)"),
                         {storedOr(user, QStringLiteral("name"), QString()),
                          storedOr(user, QStringLiteral("pass"), QString()),
                          storedOr(user, QStringLiteral("username"), QString()),
                          storedOr(user, QStringLiteral("type"), 0), storedOr(user, QStringLiteral("state"), 0)});
}

// Copies the flag columns the old row has; the others keep their default 0.
// Column names come from our own list, never from the old file.
Status insertMovedPermissions(SqlDb& db, const Row& permissions, qint64 newId)
{
    QStringList columns{QStringLiteral("id_aml")};
    QVariantList values{newId};
    for (const QString& c : permissionColumns()) {
        if (!permissions.contains(c))
            continue;
        columns << c;
        values << storedOr(permissions, c, 0);
    }
    const QString marks = QStringList(QList<QString>(columns.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    auto id = db.insertData(
        QStringLiteral("INSERT INTO salhyat (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks), values);
    if (!id)
        return id.failure();
    return {};
}

} // namespace

const QStringList& permissionColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("ison")};
        for (int i = 2; i <= 50; ++i) {
            if (i == 10 || i == 36)
                continue;
            c << QStringLiteral("ison%1").arg(i);
        }
        return c;
    }();
    return columns;
}

Status createUserTables(SqlDb& db)
{
    static const QString artists = QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS artists (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  username TEXT NOT NULL,
  pass TEXT NOT NULL,
  state INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL
))SQL");
    static const QString salhyat = QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS salhyat (
  id_aml INTEGER NOT NULL,
  ison INTEGER NOT NULL DEFAULT 0,
  ison2 INTEGER NOT NULL DEFAULT 0,
  ison3 INTEGER NOT NULL DEFAULT 0,
  ison4 INTEGER NOT NULL DEFAULT 0,
  ison5 INTEGER NOT NULL DEFAULT 0,
  ison6 INTEGER NOT NULL DEFAULT 0,
  ison7 INTEGER NOT NULL DEFAULT 0,
  ison8 INTEGER NOT NULL DEFAULT 0,
  ison9 INTEGER NOT NULL DEFAULT 0,
  ison11 INTEGER NOT NULL DEFAULT 0,
  ison12 INTEGER NOT NULL DEFAULT 0,
  ison13 INTEGER NOT NULL DEFAULT 0,
  ison14 INTEGER NOT NULL DEFAULT 0,
  ison15 INTEGER NOT NULL DEFAULT 0,
  ison16 INTEGER NOT NULL DEFAULT 0,
  ison17 INTEGER NOT NULL DEFAULT 0,
  ison18 INTEGER NOT NULL DEFAULT 0,
  ison19 INTEGER NOT NULL DEFAULT 0,
  ison20 INTEGER NOT NULL DEFAULT 0,
  ison21 INTEGER NOT NULL DEFAULT 0,
  ison22 INTEGER NOT NULL DEFAULT 0,
  ison23 INTEGER NOT NULL DEFAULT 0,
  ison24 INTEGER NOT NULL DEFAULT 0,
  ison25 INTEGER NOT NULL DEFAULT 0,
  ison26 INTEGER NOT NULL DEFAULT 0,
  ison27 INTEGER NOT NULL DEFAULT 0,
  ison28 INTEGER NOT NULL DEFAULT 0,
  ison29 INTEGER NOT NULL DEFAULT 0,
  ison30 INTEGER NOT NULL DEFAULT 0,
  ison31 INTEGER NOT NULL DEFAULT 0,
  ison32 INTEGER NOT NULL DEFAULT 0,
  ison33 INTEGER NOT NULL DEFAULT 0,
  ison34 INTEGER NOT NULL DEFAULT 0,
  ison35 INTEGER NOT NULL DEFAULT 0,
  ison37 INTEGER NOT NULL DEFAULT 0,
  ison38 INTEGER NOT NULL DEFAULT 0,
  ison39 INTEGER NOT NULL DEFAULT 0,
  ison40 INTEGER NOT NULL DEFAULT 0,
  ison41 INTEGER NOT NULL DEFAULT 0,
  ison42 INTEGER NOT NULL DEFAULT 0,
  ison43 INTEGER NOT NULL DEFAULT 0,
  ison44 INTEGER NOT NULL DEFAULT 0,
  ison45 INTEGER NOT NULL DEFAULT 0,
  ison46 INTEGER NOT NULL DEFAULT 0,
  ison47 INTEGER NOT NULL DEFAULT 0,
  ison48 INTEGER NOT NULL DEFAULT 0,
  ison49 INTEGER NOT NULL DEFAULT 0,
  ison50 INTEGER NOT NULL DEFAULT 0,
  FOREIGN KEY (id_aml) REFERENCES artists(id)
))SQL");
    // Each creation stands alone: one failing does not keep the other back.
    Status a = db.execute(artists);
    Status s = db.execute(salhyat);
    if (!a)
        return a;
    return s;
}

Status createRememberTable(SqlDb& db)
{
    return db.execute(QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS artists_remember (
  tokenhash TEXT NOT NULL PRIMARY KEY,
  id_aml INTEGER NOT NULL
))SQL"));
}

QString oldUsersFilePath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).filePath(QStringLiteral("Belvoqpos/data/testDB.sqlite"));
}

Result<MoveReport> conart(SqlDb& db, const QString& oldFilePath)
{
    // A table that exists already is the normal case; any other failure
    // shows again at the first read of the table.
    if (Status s = createUserTables(db); !s)
        qWarning() << "users tables:" << s.failure().detail;
    if (Status s = createRememberTable(db); !s)
        qWarning() << "remembered logins table:" << s.failure().detail;

    OldFile old;
    if (Status s = old.open(oldFilePath); !s)
        return s.failure();
    auto hasUsers = old.hasTable(QStringLiteral("artists"));
    auto hasPermissions = old.hasTable(QStringLiteral("salhyat"));
    if (!hasUsers)
        return hasUsers.failure();
    if (!hasPermissions)
        return hasPermissions.failure();
    if (!hasUsers.value() && !hasPermissions.value())
        return MoveReport{};

    Rows users;
    Rows permissions;
    if (hasUsers.value()) {
        auto r = old.read(QStringLiteral("SELECT * FROM artists"));
        if (!r)
            return r.failure();
        users = r.value();
    }
    if (hasPermissions.value()) {
        auto r = old.read(QStringLiteral("SELECT * FROM salhyat"));
        if (!r)
            return r.failure();
        permissions = r.value();
    }

    // The drops wait in an open transaction of the old file and commit only
    // after the copy has committed in the data file.
    if (Status s = old.exec(QStringLiteral("BEGIN IMMEDIATE")); !s)
        return s.failure();
    Status dropped = catchFailure([&] {
        if (hasUsers.value())
            old.exec(QStringLiteral("DROP TABLE artists")).value();
        if (hasPermissions.value())
            old.exec(QStringLiteral("DROP TABLE salhyat")).value();
    });
    if (!dropped) {
        (void)old.exec(QStringLiteral("ROLLBACK"));
        return dropped.failure();
    }

    auto moved = db.transaction([&](Tx& tx) {
        MoveReport report;
        QHash<qint64, qint64> newIds;
        for (const Row& user : users) {
            const qint64 newId = insertMovedUser(tx.db(), user).value();
            if (user.contains(QStringLiteral("id")) && !user.isNull(QStringLiteral("id")))
                newIds.insert(user.integer(QStringLiteral("id")), newId);
            ++report.users;
        }
        for (const Row& p : permissions) {
            const auto it = newIds.constFind(p.integer(QStringLiteral("id_aml")));
            if (p.isNull(QStringLiteral("id_aml")) || it == newIds.constEnd()) {
                ++report.orphanRows;
                continue;
            }
            insertMovedPermissions(tx.db(), p, it.value()).value();
            ++report.permissionRows;
        }
        return report;
    });
    if (!moved) {
        (void)old.exec(QStringLiteral("ROLLBACK"));
        return moved.failure();
    }
    if (Status s = old.exec(QStringLiteral("COMMIT")); !s) {
        // The users are in the data file but the old tables stay: the next
        // start would copy them again, so say so loudly.
        qWarning() << "old users file: moved, but its tables could not be dropped:" << s.failure().detail;
        return s.failure();
    }
    return moved;
}

} // namespace selsec
