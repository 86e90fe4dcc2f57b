#include "data/upgrade.h"

#include "data/schema.h"
#include "data/sqliteraw.h"

namespace upgrade {
namespace {

Status rebuildSettingsWithoutLang(sqlite3* db)
{
    auto existing = sqliteraw::columnsOf(db, QStringLiteral("iadadat"));
    if (!existing)
        return existing.failure();
    if (!existing.value().contains(QStringLiteral("Lang")))
        return {};

    // A table left by an earlier failed attempt would break the CREATE.
    if (Status s = sqliteraw::runScript(db, QStringLiteral("DROP TABLE IF EXISTS iadadat_new")); !s)
        return s;
    QString create = schema::tableDefinitionIfNotExists(QStringLiteral("iadadat"));
    create.replace(QStringLiteral("IF NOT EXISTS iadadat"), QStringLiteral("iadadat_new"));
    if (Status s = sqliteraw::runScript(db, create); !s)
        return s;

    auto target = sqliteraw::run(db, nullptr,
                                 QStringLiteral("SELECT name, type, \"notnull\" AS required, dflt_value "
                                                "FROM pragma_table_info('iadadat_new') ORDER BY cid"),
                                 {});
    if (!target)
        return target.failure();
    // Copy the columns both tables have, so that an old file lacking one of
    // the switch columns keeps its settings (the column takes its default).
    // Old files could leave a setting empty that the new table requires: it
    // takes the column's default rather than stopping the upgrade.
    QStringList names;
    QStringList values;
    for (const Row& c : target.value().rows) {
        const QString name = c.text(QStringLiteral("name"));
        if (!existing.value().contains(name))
            continue;
        names << sqliteraw::quoted(name);
        // The default is the SQL text of our own creation script's table.
        QString fallback;
        if (c.integer(QStringLiteral("required")) != 0) {
            if (!c.isNull(QStringLiteral("dflt_value")))
                fallback = c.text(QStringLiteral("dflt_value"));
            else if (c.text(QStringLiteral("type")).compare(QStringLiteral("TEXT"), Qt::CaseInsensitive) == 0)
                fallback = QStringLiteral("''");
        }
        values << (fallback.isEmpty() ? sqliteraw::quoted(name)
                                      : QStringLiteral("COALESCE(") + sqliteraw::quoted(name) + QStringLiteral(", ")
                                            + fallback + QStringLiteral(")"));
    }
    const QString copy = QStringLiteral("INSERT INTO iadadat_new (") + names.join(QStringLiteral(", "))
        + QStringLiteral(") SELECT ") + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM iadadat");
    if (Status s = sqliteraw::runScript(db, copy); !s)
        return s;
    if (Status s = sqliteraw::runScript(db, QStringLiteral("DROP TABLE iadadat")); !s)
        return s;
    return sqliteraw::runScript(db, QStringLiteral("ALTER TABLE iadadat_new RENAME TO iadadat"));
}

} // namespace

Status onUpgrade(sqlite3* db, int storedVersion, int newVersion)
{
    if (storedVersion >= newVersion)
        return {};
    if (Status s = sqliteraw::runScript(db, QStringLiteral("SAVEPOINT schema_upgrade")); !s)
        return s;
    Status done = rebuildSettingsWithoutLang(db);
    if (!done) {
        (void)sqliteraw::runScript(db, QStringLiteral("ROLLBACK TO schema_upgrade; RELEASE schema_upgrade"));
        return done;
    }
    return sqliteraw::runScript(db, QStringLiteral("RELEASE schema_upgrade"));
}

} // namespace upgrade
