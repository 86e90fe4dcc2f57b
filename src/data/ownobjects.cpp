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
#include <QSet>
#include <QRegularExpression>

#include <sqlite3.h>

#include <functional>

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

// How the maker reaches the file: the open's own connection before any
// statement runs, or the start's unit of work.
struct Reach {
    std::function<Status(const QString& sql)> run;
    std::function<Result<Rows>(const QString& sql, const QVariantList& args)> read;
};

Result<QList<Stored>> catalogue(const Reach& reach)
{
    auto rows = reach.read(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"), {});
    if (!rows)
        return rows.failure();
    QList<Stored> out;
    for (const Row& r : rows.value())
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

// The open's connection: a failure keyed by what SQLite answered (a file
// that cannot be written, a damaged page).
Reach rawReach(sqlite3* db)
{
    return {[db](const QString& sql) -> Status {
                if (Status s = sqliteraw::runScript(db, sql); !s)
                    return sqliteraw::errorOf(db, sql);
                return {};
            },
            [db](const QString& sql, const QVariantList& args) -> Result<Rows> {
                auto r = sqliteraw::run(db, nullptr, sql, args);
                if (!r)
                    return r.failure();
                return std::move(r.value().rows);
            }};
}

Reach unitReach(SqlDb& db)
{
    return {[&db](const QString& sql) { return db.execute(sql); },
            [&db](const QString& sql, const QVariantList& args) { return db.readData(sql, args); }};
}

// Words of an index's columns and WHERE that name no column.
const QSet<QString>& sqlWords()
{
    static const QSet<QString> words{
        QStringLiteral("and"),  QStringLiteral("or"),     QStringLiteral("not"),  QStringLiteral("is"),
        QStringLiteral("null"), QStringLiteral("in"),     QStringLiteral("between"), QStringLiteral("where"),
        QStringLiteral("collate"), QStringLiteral("nocase"), QStringLiteral("binary"), QStringLiteral("rtrim"),
        QStringLiteral("asc"),  QStringLiteral("desc"),   QStringLiteral("like"), QStringLiteral("glob"),
        QStringLiteral("case"), QStringLiteral("when"),   QStringLiteral("then"), QStringLiteral("else"),
        QStringLiteral("end"),
    };
    return words;
}

// True when `statement` needs a table, or a column of it, that the file
// does not hold yet: a start-time repair that makes it is still to run (or
// failed, and says so itself), and the start that makes it makes the
// object. Read from the file's schema: an index needs its table and every
// column it names, a trigger the table it is on.
Result<bool> waitsForARepair(const Reach& reach, const QString& statement)
{
    const QString type = objectType(statement);
    if (type != QLatin1String("index") && type != QLatin1String("trigger"))
        return false;
    const QString table = tableOf(statement);
    auto columns = reach.read(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    if (!columns)
        return columns.failure();
    if (columns.value().isEmpty())
        return true;
    if (type == QLatin1String("trigger"))
        return false;
    QSet<QString> held;
    for (const Row& r : columns.value())
        held.insert(r.text(QStringLiteral("name")).toLower());
    static const QRegularExpression name(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*(\\()?"));
    const qsizetype from = onTablePattern().match(statement, createPattern().match(statement).capturedEnd(3)).capturedEnd(1);
    for (auto it = name.globalMatch(statement, from); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString word = m.captured(1).toLower();
        // A function's name, or a word of SQL.
        if (m.capturedLength(2) > 0 || sqlWords().contains(word))
            continue;
        if (!held.contains(word))
            return true;
    }
    return false;
}

// The one maker of the program's own objects, at the open and at the start
// alike: in a file whose catalogue is `stored`, each object of `family`
// whose text is not today's is dropped, then each one missing is made from
// its statement, but for one that waits for a repair. When any was made
// and the family is whole, its kept table is emptied (unless its fill reads
// it again whole) and filled anew; a family filled at every start is
// filled when nothing was to be made.
Status makeFamily(const Reach& reach, const OwnObjects& family, const QList<Stored>& stored)
{
    // Each object by its type and name: a trigger and an index may share
    // a name, and each is looked at on its own.
    const auto byKeyOf = [](const QList<Stored>& list) {
        QHash<std::pair<QString, QString>, QString> out;
        for (const Stored& s : list)
            out.insert({s.type, s.name}, s.sql);
        return out;
    };
    QHash<std::pair<QString, QString>, QString> byKey = byKeyOf(stored);
    // Triggers and indexes first, the table last: a table dropped takes its
    // indexes with it, and none is left to be dropped twice.
    bool dropped = false;
    for (auto it = family.statements.crbegin(); it != family.statements.crend(); ++it) {
        const auto found = byKey.constFind({objectType(*it), objectName(*it)});
        if (found == byKey.constEnd() || found.value() == storedText(*it))
            continue;
        if (Status s = reach.run(QStringLiteral("DROP %1 IF EXISTS %2").arg(objectType(*it).toUpper(), sqliteraw::quoted(objectName(*it))));
            !s)
            return s;
        dropped = true;
    }
    if (dropped) {
        auto now = catalogue(reach);
        if (!now)
            return now.failure();
        byKey = byKeyOf(now.value());
    }

    bool made = false;
    bool whole = true;
    for (const QString& statement : family.statements) {
        if (byKey.contains({objectType(statement), objectName(statement)}))
            continue;
        auto waits = waitsForARepair(reach, statement);
        if (!waits)
            return waits.failure();
        if (waits.value()) {
            whole = false;
            continue;
        }
        if (Status s = reach.run(statement); !s)
            return s;
        made = true;
    }
    if (family.table.isEmpty() || !whole)
        return {};
    if (!made)
        return family.filledAtEveryStart ? reach.run(family.fill) : Status{};
    if (family.emptiedFirst) {
        if (Status s = reach.run(QStringLiteral("DELETE FROM ") + family.table); !s)
            return s;
    }
    if (!family.fill.isEmpty())
        return reach.run(family.fill);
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
        const Reach reach = unitReach(tx.db());
        makeFamily(reach, objects, catalogue(reach).value()).value();
    });
}

Status makeOwnObjectsOf(SqlDb& db, const QString& statement)
{
    for (const OwnObjects& family : ownObjects()) {
        if (family.statements.contains(statement))
            return makeOwnObjects(db, family);
    }
    return Failure::technical(QStringLiteral("not one of the program's own objects: ") + statement);
}

Status createOwnIndexes(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        const Reach reach = unitReach(tx.db());
        const QList<Stored> stored = catalogue(reach).value();
        for (const OwnObjects& family : ownObjects()) {
            if (family.table.isEmpty())
                makeFamily(reach, family, stored).value();
        }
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
    auto stored = catalogue(rawReach(db));
    if (!stored)
        return stored.failure();
    auto changed = changedFamilies(stored.value());
    if (!changed)
        return changed.failure();
    return !changed.value().isEmpty();
}

Status remakeChangedOwnObjects(sqlite3* db)
{
    const Reach reach = rawReach(db);
    if (Status s = reach.run(QStringLiteral("BEGIN IMMEDIATE")); !s)
        return s;
    // Read again under the write lock: another workstation may have made
    // them again meanwhile.
    const Status done = [&]() -> Status {
        auto stored = catalogue(reach);
        if (!stored)
            return stored.failure();
        auto changed = changedFamilies(stored.value());
        if (!changed)
            return changed.failure();
        for (int family : std::as_const(changed.value())) {
            if (Status s = makeFamily(reach, ownObjects().at(family), stored.value()); !s)
                return s;
        }
        return reach.run(QStringLiteral("COMMIT"));
    }();
    if (!done)
        (void)sqliteraw::runScript(db, QStringLiteral("ROLLBACK"));
    return done;
}

} // namespace startup
