#include "data/datafilecheck.h"

#include "data/schema.h"
#include "data/sqliteraw.h"
#include "data/startup/clientopenings.h"
#include "data/startup/clientpayments.h"
#include "data/startup/keptpurchaselines.h"
#include "data/startup/searchindex.h"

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

// A schema object as the file's catalogue holds it.
QString objectKey(const Row& r)
{
    return r.text(QStringLiteral("type")) + QLatin1Char('\n') + r.text(QStringLiteral("name")) + QLatin1Char('\n')
        + r.text(QStringLiteral("tbl_name")) + QLatin1Char('\n') + r.text(QStringLiteral("sql"));
}

const QString codeObjectsSql =
    QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('trigger', 'view')");

// The triggers the program makes, as SQLite writes them into a file's
// catalogue: made once in a scratch database from the program's own
// statements, so that the two cannot drift apart.
const QSet<QString>& ownCodeObjects()
{
    static const QSet<QString> objects = [] {
        QSet<QString> out;
        sqlite3* scratch = nullptr;
        if (sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(scratch);
            return out;
        }
        QStringList statements{schema::tableDefinitionIfNotExists(QStringLiteral("products2")),
                               startup::productSearchTableStatement(), startup::productNamesVersionStatement()};
        statements << startup::productSearchTriggers() << startup::productNamesTriggers();
        for (const char* table : {"fact", "saledprod", "tasdidfact", "tasdidfactfromfact", "sandam", "freturn", "fbreturn",
                                  "cfyiftitah", "factb", "buyprod"})
            statements << schema::tableDefinitionIfNotExists(QString::fromLatin1(table));
        statements << startup::clientOpeningsTableStatement() << startup::clientOpeningsTriggers();
        statements << startup::clientPaymentsStatements() << startup::keptPurchaseLinesStatements();
        for (const QString& s : std::as_const(statements)) {
            if (!sqliteraw::runScript(scratch, s))
                qWarning("the program's own triggers could not be made for the data file check");
        }
        if (auto rows = sqliteraw::run(scratch, nullptr, codeObjectsSql, {})) {
            for (const Row& r : rows.value().rows)
                out.insert(objectKey(r));
        }
        sqlite3_close_v2(scratch);
        return out;
    }();
    return objects;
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

Status check(sqlite3* db, const QString& path, bool otherProgramAllowed)
{
    // The first read of the file: a file that is not SQLite fails here.
    auto objects = read(db, path, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    if (!objects)
        return objects.failure();

    // One error is enough to refuse; the check stops at it.
    auto checked = read(db, path, QStringLiteral("PRAGMA quick_check(1)"));
    if (!checked)
        return checked.failure();
    const QString verdict = checked.value().value(0).text(QStringLiteral("quick_check"));
    if (verdict != QLatin1String("ok"))
        return refusal(damagedKey, path, verdict);

    const QSet<QString>& own = ownCodeObjects();
    QSet<QString> tables;
    for (const Row& r : std::as_const(objects.value())) {
        const QString type = r.text(QStringLiteral("type"));
        if (type == QLatin1String("table"))
            tables.insert(r.text(QStringLiteral("name")));
        if ((type == QLatin1String("trigger") || type == QLatin1String("view")) && !own.contains(objectKey(r)))
            return refusal(foreignObjectsKey, path, type + QLatin1Char(' ') + r.text(QStringLiteral("name")));
    }

    auto version = read(db, path, QStringLiteral("PRAGMA user_version"));
    if (!version)
        return version.failure();
    const qint64 stored = version.value().value(0).integer(QStringLiteral("user_version"));
    if (tables.isEmpty())
        return {}; // an empty file: made into a data file
    if (stored == 0) {
        if (otherProgramAllowed)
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
