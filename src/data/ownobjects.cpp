#include "data/ownobjects.h"

#include "data/clientopenings.h"
#include "data/clientpayments.h"
#include "data/keptpurchaselines.h"
#include "data/searchindex.h"
#include "data/selsec.h"
#include "data/sqldb.h"
#include "data/sqliteraw.h"
#include "data/startindexes.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

namespace startup {
namespace {

// "CREATE [UNIQUE |VIRTUAL ]TABLE|INDEX|TRIGGER|VIEW IF NOT EXISTS name ..."
const QRegularExpression& createPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^CREATE\\s+(UNIQUE\\s+|VIRTUAL\\s+)?(TABLE|INDEX|TRIGGER|VIEW)\\s+IF\\s+NOT\\s+EXISTS\\s+([A-Za-z0-9_]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// "... ON table": the table an index or a trigger is on, the first ON
// after the object's name.
const QRegularExpression& onTablePattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\bON\\s+([A-Za-z0-9_]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Every object of every family: the family's place in ownObjects(), its
// type, name and table as the catalogue names them, and the text the
// catalogue keeps of it.
struct Known {
    int family = -1;
    QString type;
    QString name;
    QString table;
    QString stored;
};

QString tableOf(const QString& statement)
{
    const QRegularExpressionMatch m = createPattern().match(statement);
    const QString type = m.captured(2).toLower();
    if (type == QLatin1String("table") || type == QLatin1String("view"))
        return m.captured(3);
    return onTablePattern().match(statement, m.capturedEnd(3)).captured(1);
}

const QMultiHash<QString, Known>& knownByName()
{
    static const QMultiHash<QString, Known> known = [] {
        QMultiHash<QString, Known> out;
        const QList<OwnObjects>& families = ownObjects();
        for (int i = 0; i < families.size(); ++i) {
            for (const QString& s : families.at(i).statements)
                out.insert(objectName(s), {i, objectType(s), objectName(s), tableOf(s), storedText(s)});
        }
        return out;
    }();
    return known;
}

// The program's own object of this type and name on this table, or null.
const Known* knownAs(const QString& type, const QString& name, const QString& table)
{
    for (auto it = knownByName().constFind(name); it != knownByName().constEnd() && it.key() == name; ++it) {
        if (it->type == type && it->table.compare(table, Qt::CaseInsensitive) == 0)
            return &*it;
    }
    return nullptr;
}

struct Stored {
    QString type;
    QString name;
    QString table;
    QString sql;
};

Result<QList<Stored>> catalogue(sqlite3* db)
{
    auto rows = sqliteraw::run(db, nullptr, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"), {});
    if (!rows)
        return rows.failure();
    QList<Stored> out;
    for (const Row& r : rows.value().rows)
        out.append({r.text(QStringLiteral("type")), r.text(QStringLiteral("name")), r.text(QStringLiteral("tbl_name")),
                    r.text(QStringLiteral("sql"))});
    return out;
}

// The families of which an object is in the file with another text than
// today's. An object of one of the program's names with another type, or
// on another table, is no family's: the file is refused before any of them
// is made again.
Result<QList<int>> changedFamilies(const QList<Stored>& stored)
{
    QList<int> out;
    for (const Stored& s : stored) {
        const Standing standing = standingOf(s.type, s.name, s.table);
        if (standing == Standing::Foreign)
            return Failure::ofKey(QStringLiteral("dataFileForeignObjects"),
                                  s.type + QLatin1Char(' ') + s.name + QStringLiteral(" on ") + s.table);
        if (standing != Standing::Own)
            continue;
        const Known* known = knownAs(s.type, s.name, s.table);
        if (s.sql != known->stored && !out.contains(known->family))
            out.append(known->family);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A statement of the open's repair; its failure keyed by what SQLite
// answered (a file that cannot be written, a damaged page).
Status run(sqlite3* db, const QString& sql)
{
    if (Status s = sqliteraw::runScript(db, sql); !s)
        return sqliteraw::errorOf(db, sql);
    return {};
}

// A table or column the statement needs that a start-time repair has not
// made yet: the start makes the object once it has.
bool waitsForARepair(const Failure& f)
{
    return f.detail.contains(QStringLiteral("no such table")) || f.detail.contains(QStringLiteral("no such column"));
}

Status remakeFamily(sqlite3* db, const OwnObjects& family, const QList<Stored>& stored)
{
    // Each object by its type and name: a trigger and an index may share
    // a name, and each is looked at on its own.
    QHash<std::pair<QString, QString>, Stored> byKey;
    for (const Stored& s : stored)
        byKey.insert({s.type, s.name}, s);
    // Triggers and indexes first, the table last: a table dropped takes its
    // indexes with it, and none is left to be dropped twice.
    for (auto it = family.statements.crbegin(); it != family.statements.crend(); ++it) {
        const auto found = byKey.constFind({objectType(*it), objectName(*it)});
        if (found == byKey.constEnd() || found->sql == storedText(*it))
            continue;
        if (Status s = run(db, QStringLiteral("DROP %1 IF EXISTS %2").arg(found->type.toUpper(), sqliteraw::quoted(found->name)));
            !s)
            return s;
    }
    bool whole = true;
    for (const QString& statement : family.statements) {
        if (Status s = run(db, statement); !s) {
            if (!waitsForARepair(s.failure()))
                return s;
            whole = false;
        }
    }
    if (family.table.isEmpty() || !whole)
        return {};
    if (family.emptiedFirst) {
        if (Status s = run(db, QStringLiteral("DELETE FROM ") + family.table); !s)
            return s;
    }
    if (!family.fill.isEmpty())
        return run(db, family.fill);
    return {};
}

} // namespace

const QList<OwnObjects>& ownObjects()
{
    static const QList<OwnObjects> families = [] {
        QList<OwnObjects> out{productSearchObjects(), productNamesVersionObjects(), clientPaymentsObjects(),
                              clientOpeningsObjects(), keptPurchaseLinesObjects()};
        for (const QString& index : startIndexes())
            out.append({QString(), {index}, QString(), true});
        out.append({QString(), {selsec::userRightsIndex()}, QString(), true});
        return out;
    }();
    return families;
}

QString storedText(const QString& statement)
{
    const QRegularExpressionMatch m = createPattern().match(statement);
    if (!m.hasMatch())
        return statement;
    QString head = QStringLiteral("CREATE ");
    if (m.capturedLength(1) > 0)
        head += m.captured(1).trimmed().toUpper() + QLatin1Char(' ');
    head += m.captured(2).toUpper() + QLatin1Char(' ');
    return head + statement.mid(m.capturedStart(3));
}

QString objectName(const QString& statement)
{
    return createPattern().match(statement).captured(3);
}

QString objectType(const QString& statement)
{
    return createPattern().match(statement).captured(2).toLower();
}

Result<bool> allObjectsPresent(SqlDb& db, const OwnObjects& objects)
{
    QVariantList names;
    QString marks;
    for (const QString& s : objects.statements) {
        names << objectName(s);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    auto rows = db.readData(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE name IN (%1)").arg(marks), names);
    if (!rows)
        return rows.failure();
    return rows.value().value(0).integer(QStringLiteral("n")) == objects.statements.size();
}

Status makeOwnObjects(SqlDb& db, const OwnObjects& objects)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        if (allObjectsPresent(d, objects).value()) {
            if (objects.filledAtEveryStart)
                d.execute(objects.fill).value();
            return;
        }
        for (const QString& statement : objects.statements)
            d.execute(statement).value();
        if (objects.emptiedFirst)
            d.execute(QStringLiteral("DELETE FROM ") + objects.table).value();
        if (!objects.fill.isEmpty())
            d.execute(objects.fill).value();
    });
}

Status createOwnObjects(SqlDb& db)
{
    Status first;
    for (const OwnObjects& family : ownObjects()) {
        if (family.table.isEmpty())
            continue;
        Status made = makeOwnObjects(db, family);
        if (!made && first)
            first = made;
    }
    return first;
}

Standing standingOf(const QString& type, const QString& name, const QString& table)
{
    if (!knownByName().contains(name))
        return Standing::Other;
    return knownAs(type, name, table) ? Standing::Own : Standing::Foreign;
}

Result<bool> anyOwnObjectChanged(sqlite3* db)
{
    auto stored = catalogue(db);
    if (!stored)
        return stored.failure();
    auto changed = changedFamilies(stored.value());
    if (!changed)
        return changed.failure();
    return !changed.value().isEmpty();
}

Status remakeChangedOwnObjects(sqlite3* db)
{
    if (Status s = run(db, QStringLiteral("BEGIN IMMEDIATE")); !s)
        return s;
    // Read again under the write lock: another workstation may have made
    // them again meanwhile.
    const Status done = [&]() -> Status {
        auto stored = catalogue(db);
        if (!stored)
            return stored.failure();
        auto changed = changedFamilies(stored.value());
        if (!changed)
            return changed.failure();
        for (int family : std::as_const(changed.value())) {
            if (Status s = remakeFamily(db, ownObjects().at(family), stored.value()); !s)
                return s;
        }
        return run(db, QStringLiteral("COMMIT"));
    }();
    if (!done)
        (void)sqliteraw::runScript(db, QStringLiteral("ROLLBACK"));
    return done;
}

} // namespace startup
