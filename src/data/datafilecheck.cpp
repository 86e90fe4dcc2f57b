#include "data/datafilecheck.h"

#include "data/schema.h"
#include "data/schemacode.h"
#include "data/sqliteraw.h"
#include "data/ownobjects.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

namespace datafilecheck {
namespace {

const QString notOursKey = QStringLiteral("dataFileNotOurs");
const QString damagedKey = QStringLiteral("dataFileDamaged");
const QString foreignObjectsKey = QStringLiteral("dataFileForeignObjects");
const QString otherProgramKey = QStringLiteral("dataFileOtherProgram");

Failure refusal(const QString& key, const QString& path, const QString& detail)
{
    return Failure::ofKey(key, path + QStringLiteral(": ") + detail);
}

// The code of an SQLite answer that tells what is wrong with the file.
Failure byCode(int code, const QString& path, const QString& detail)
{
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return refusal(notOursKey, path, detail);
    case SQLITE_CORRUPT:
        return refusal(damagedKey, path, detail);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return refusal(QStringLiteral("dataFileBusy"), path, detail);
    default:
        return refusal(QStringLiteral("dataFileOpenFailed"), path, detail);
    }
}

Result<Rows> read(sqlite3* db, const QString& path, const QString& sql)
{
    auto r = sqliteraw::run(db, nullptr, sql, {});
    if (!r)
        return byCode(sqlite3_extended_errcode(db), path, r.failure().detail);
    return std::move(r.value().rows);
}

} // namespace

Failure openFailureOf(sqlite3* db, const QString& path, const QString& detail)
{
    return byCode(db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN, path, detail);
}

bool isRefusal(const Failure& f)
{
    return f.key == notOursKey || f.key == damagedKey || f.key == foreignObjectsKey || f.key == otherProgramKey;
}

namespace {

// The columns of the program's tables that a file of an earlier version
// may lack (the start appends them), and the tables it may lack (the start
// makes them).
const QSet<QString>& appendedAtStart()
{
    static const QSet<QString> columns{
        QStringLiteral("products2.visibl"), QStringLiteral("products2.isfav"), QStringLiteral("iadadat.ison21"),
        QStringLiteral("iadadat.ison24"),   QStringLiteral("iadadat.ison32"),  QStringLiteral("iadadat.ison33"),
        QStringLiteral("iadadat.ison34"),   QStringLiteral("iadadat.ison35"),  QStringLiteral("fact.returner"),
    };
    return columns;
}

const QSet<QString>& madeAtStart()
{
    static const QSet<QString> tables{QStringLiteral("latamilprix"), QStringLiteral("tasdidfactfromfact"),
                                      QStringLiteral("tasdidfactbfromfact"), QStringLiteral("cfyiftitah")};
    return tables;
}

} // namespace

Result<bool> holdsTheProgramsTables(sqlite3* db)
{
    auto rows = sqliteraw::run(db, nullptr,
                               QStringLiteral("SELECT m.name AS t, c.name AS c FROM sqlite_master m, "
                                              "pragma_table_info(m.name) c WHERE m.type = 'table'"),
                               {});
    if (!rows)
        return rows.failure();
    QSet<QString> present;
    for (const Row& r : rows.value().rows)
        present.insert(r.text(QStringLiteral("t")) + QLatin1Char('.') + r.text(QStringLiteral("c")));

    // A scratch file with the creation script gives each table's columns.
    static const QHash<QString, QStringList> script = [] {
        QHash<QString, QStringList> out;
        sqlite3* scratch = nullptr;
        if (sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK
            && sqliteraw::runScript(scratch, schema::creationScript())) {
            for (const QString& table : schema::tableNames())
                out.insert(table, sqliteraw::columnsOf(scratch, table).valueOr({}));
        }
        sqlite3_close_v2(scratch);
        return out;
    }();
    if (script.isEmpty())
        return false;
    for (auto it = script.cbegin(); it != script.cend(); ++it) {
        if (madeAtStart().contains(it.key()))
            continue;
        for (const QString& column : it.value()) {
            const QString name = it.key() + QLatin1Char('.') + column;
            if (!present.contains(name) && !appendedAtStart().contains(name))
                return false;
        }
    }
    return true;
}

Status check(sqlite3* db, const QString& path, bool otherProgramAllowed)
{
    // The first read of the file: its header and its catalogue. A file that
    // is not SQLite, or one whose header tells more pages than it holds,
    // fails here. The rest of its pages are checked off the start
    // (wholefilecheck.h), and a damaged one met by a statement fails that
    // statement.
    auto objects = read(db, path, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    if (!objects) {
        // A catalogue text SQLite cannot read with the program's functions.
        if (objects.failure().detail.contains(QStringLiteral("malformed database schema"))
            && !objects.failure().detail.contains(QStringLiteral("rootpage")))
            return refusal(foreignObjectsKey, path, objects.failure().detail);
        return objects.failure();
    }

    QSet<QString> tables;
    for (const Row& r : std::as_const(objects.value())) {
        const QString type = r.text(QStringLiteral("type"));
        const QString name = r.text(QStringLiteral("name"));
        if (type == QLatin1String("table"))
            tables.insert(name);
        // One of the program's objects, by its name, type and table, is the
        // program's: one whose text is not today's is made again before
        // anything runs. Any other of one of its names is foreign.
        const startup::Standing standing = startup::standingOf(type, name, r.text(QStringLiteral("tbl_name")));
        if (standing == startup::Standing::Own)
            continue;
        if (standing == startup::Standing::Foreign || type == QLatin1String("trigger") || type == QLatin1String("view"))
            return refusal(foreignObjectsKey, path, type + QLatin1Char(' ') + name);
        if (type == QLatin1String("index") || type == QLatin1String("table")) {
            const QString call = schemacode::firstCall(r.text(QStringLiteral("sql")));
            if (!call.isEmpty())
                return refusal(foreignObjectsKey, path, type + QLatin1Char(' ') + name + QStringLiteral(" calls ") + call);
        }
    }

    auto version = read(db, path, QStringLiteral("PRAGMA user_version"));
    if (!version)
        return version.failure();
    const qint64 stored = version.value().value(0).integer(QStringLiteral("user_version"));
    if (tables.isEmpty())
        return {}; // an empty file: made into a data file
    if (stored == 0) {
        // A data file rebuilt from its text (the sqlite3 shell's .dump)
        // loses its version mark and keeps its tables: the start upgrades it.
        auto ours = holdsTheProgramsTables(db);
        if (!ours)
            return byCode(sqlite3_extended_errcode(db), path, ours.failure().detail);
        if (ours.value() || otherProgramAllowed)
            return {};
        return refusal(otherProgramKey, path, QStringLiteral("%1 tables, no layout version").arg(tables.size()));
    }
    if (stored <= schema::currentVersion) {
        const QStringList ours = schema::tableNames();
        const bool anyOfOurs = std::any_of(ours.cbegin(), ours.cend(), [&](const QString& t) { return tables.contains(t); });
        if (!anyOfOurs)
            return refusal(notOursKey, path, QStringLiteral("layout version %1 without the program's tables").arg(stored));
    }
    return {};
}

} // namespace datafilecheck
