#include "data/selsec.h"

#include "data/ownobjects.h"
#include "data/sqldb.h"
#include "data/sqliteraw.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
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
        // Read only, and never created: the file is only ever read.
        if (sqlite3_open_v2(p.constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr)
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

// The users table, named `name`. Its ids are never given twice
// (AUTOINCREMENT): a login names its user by the id, and a user made after
// one was deleted must never be taken for that one.
QString usersTableDefinition(const QString& name)
{
    return QStringLiteral(R"SQL(
CREATE TABLE %1 (
  id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  username TEXT NOT NULL,
  pass TEXT NOT NULL,
  state INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL
))SQL")
        .arg(name);
}

bool hasTable(SqlDb& db, const QString& name)
{
    return !db.readData(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {name})
                .value()
                .isEmpty();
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
    static const QString artists = usersTableDefinition(QStringLiteral("IF NOT EXISTS artists"));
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
    if (!s)
        return s;
    // Every guarded action reads its user's permission row.
    return startup::makeOwnObjectsOf(db, userRightsIndex());
}

const QString& userRightsIndex()
{
    static const QString statement = QStringLiteral("CREATE INDEX IF NOT EXISTS salhyat_user ON salhyat (id_aml)");
    return statement;
}

Status createLoginTables(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        createUserTables(tx.db()).value();
        createRememberTable(tx.db()).value();
        // No row: the lock is on.
        tx.db()
            .execute(QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS loginsetting (
  id INTEGER NOT NULL PRIMARY KEY CHECK (id = 1),
  lockon INTEGER NOT NULL
))SQL"))
            .value();
        tx.db()
            .execute(QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS hostedsigner (
  id INTEGER NOT NULL PRIMARY KEY CHECK (id = 1),
  hosteduser TEXT NOT NULL,
  adminid INTEGER NOT NULL
))SQL"))
            .value();
        tx.db()
            .execute(QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS loginfailures (
  namekey TEXT NOT NULL PRIMARY KEY,
  failures INTEGER NOT NULL,
  lastfail INTEGER NOT NULL
))SQL"))
            .value();
    });
}

namespace {

// The highest user id any table of the file names: the users themselves,
// a permission row, a remembered login or the online account's signer left
// behind by a user deleted, and the seller of every invoice (`fact.userid`)
// or of any row of a table that keeps its user in a column of that name.
qint64 highestUserIdNamed(SqlDb& d)
{
    QStringList named{QStringLiteral("SELECT max(id) AS m FROM artists")};
    QList<std::pair<QString, QString>> references{{QStringLiteral("salhyat"), QStringLiteral("id_aml")},
                                                  {QStringLiteral("artists_remember"), QStringLiteral("id_aml")},
                                                  {QStringLiteral("hostedsigner"), QStringLiteral("adminid")}};
    const Rows sellers = d.readData(QStringLiteral("SELECT m.name AS t FROM sqlite_master m, pragma_table_info(m.name) c "
                                                   "WHERE m.type = 'table' AND c.name = 'userid' COLLATE NOCASE"))
                             .value();
    for (const Row& r : sellers)
        references.append({r.text(QStringLiteral("t")), QStringLiteral("userid")});
    for (const auto& [table, column] : std::as_const(references)) {
        if (hasTable(d, table))
            named << QStringLiteral("SELECT max(%1) FROM %2").arg(sqliteraw::quoted(column), sqliteraw::quoted(table));
    }
    return d.readData(QStringLiteral("SELECT COALESCE(max(m), 0) AS m FROM (%1)").arg(named.join(QStringLiteral(" UNION ALL "))))
        .value()
        .first()
        .integer(QStringLiteral("m"));
}

// Sets the last id the users table gave to at least `highest`.
void raiseUserIdCounter(SqlDb& d, qint64 highest)
{
    if (highest <= 0)
        return;
    const int raised =
        d.updateData(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = 'artists'"), {highest}).value();
    if (raised == 0)
        d.insertData(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('artists', ?)"), {highest}).value();
}

// The mark that the counter was raised above every id the file's tables
// name, once a table of the users gives ids once: from then on no id named
// is given again, and the start reads no table to know it.
const QString raisedMarkTable = QStringLiteral("artists_ids_raised");

} // namespace

Status giveUserIdsOnce(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        const Rows table =
            d.readData(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'artists'")).value();
        if (table.isEmpty())
            return;
        const bool givesOnce = table.first().text(QStringLiteral("sql")).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        if (givesOnce && hasTable(d, raisedMarkTable))
            return;
        const qint64 highest = highestUserIdNamed(d);

        if (!givesOnce) {
            // The copy takes the columns both tables have, so that nothing of a
            // user is lost; a row the new table refuses stops the whole change.
            const QStringList old = d.columnsOf(QStringLiteral("artists")).value();
            d.execute(QStringLiteral("DROP TABLE IF EXISTS artists_ids")).value();
            d.execute(usersTableDefinition(QStringLiteral("artists_ids"))).value();
            QStringList columns;
            for (const QString& c : d.columnsOf(QStringLiteral("artists_ids")).value()) {
                if (old.contains(c))
                    columns << c;
            }
            const QString list = columns.join(QStringLiteral(", "));
            d.execute(QStringLiteral("INSERT INTO artists_ids (%1) SELECT %1 FROM artists ORDER BY id").arg(list)).value();
            d.execute(QStringLiteral("DROP TABLE artists")).value();
            d.execute(QStringLiteral("ALTER TABLE artists_ids RENAME TO artists")).value();
        }
        // The copy leaves the highest id copied as the last one given; a
        // table that gave ids once already may stand below a seller or a
        // permission row of a user deleted before it did.
        raiseUserIdCounter(d, highest);
        d.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER NOT NULL PRIMARY KEY CHECK (id = 1))").arg(raisedMarkTable))
            .value();
    });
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

Result<MoveReport> conart(SqlDb& db, const QString& oldFilePath, MoveWhen when)
{
    // Reads only, unless there are users to move: the home screen asks at
    // every build, while another workstation may be posting.
    auto hasUsers = [&db]() { return db.readData(QStringLiteral("SELECT EXISTS (SELECT 1 FROM artists) AS n")); };
    if (when == MoveWhen::OnlyWithoutUsers) {
        auto any = hasUsers();
        if (!any)
            return any.failure();
        if (any.value().first().integer(QStringLiteral("n")) != 0)
            return MoveReport{};
    }
    // Never created: a missing file has nothing to move.
    if (!QFileInfo(oldFilePath).isFile())
        return MoveReport{};

    OldFile old;
    if (Status s = old.open(oldFilePath); !s)
        return s.failure();
    auto oldUsers = old.hasTable(QStringLiteral("artists"));
    auto oldPermissions = old.hasTable(QStringLiteral("salhyat"));
    if (!oldUsers)
        return oldUsers.failure();
    if (!oldPermissions)
        return oldPermissions.failure();
    if (!oldUsers.value())
        return MoveReport{};

    auto users = old.read(QStringLiteral("SELECT * FROM artists"));
    if (!users)
        return users.failure();
    Rows permissions;
    if (oldPermissions.value()) {
        auto r = old.read(QStringLiteral("SELECT * FROM salhyat"));
        if (!r)
            return r.failure();
        permissions = r.value();
    }

    return db.transaction([&](Tx& tx) {
        MoveReport report;
        // Another workstation may have moved them or made a user meanwhile.
        if (when == MoveWhen::OnlyWithoutUsers
            && tx.db()
                       .readData(QStringLiteral("SELECT EXISTS (SELECT 1 FROM artists) AS n"))
                       .value()
                       .first()
                       .integer(QStringLiteral("n"))
                   != 0)
            return report;
        QHash<qint64, qint64> newIds;
        for (const Row& user : users.value()) {
            const QVariant login = storedOr(user, QStringLiteral("username"), QString());
            if (!tx.db()
                     .readData(QStringLiteral("SELECT 1 FROM artists WHERE username = ? LIMIT 1"), {login})
                     .value()
                     .isEmpty()) {
                ++report.alreadyThere;
                continue;
            }
            const qint64 newId = insertMovedUser(tx.db(), user).value();
            if (user.contains(QStringLiteral("id")) && !user.isNull(QStringLiteral("id")))
                newIds.insert(user.integer(QStringLiteral("id")), newId);
            report.names << storedOr(user, QStringLiteral("name"), QString()).toString();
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
}

} // namespace selsec
