#include "data/clientopenings.h"

#include "data/sqldb.h"
#include "data/ownobjects.h"

namespace startup {
namespace {

// The movements of a client's statement that a row `R` (NEW or OLD) of a
// table takes part in, each as a client `c` and the day `d` the movement
// is dated on. A movement of an invoice reads the invoice, its discounted
// lines, its payments and the surplus that paid it; a payment's movement
// reads its invoice and whether its voucher still exists; a return's reads
// the invoice it returns, with that invoice's payments.
struct Watched {
    const char* table;
    QStringList sources; // with R for the row
};

const QList<Watched>& watched()
{
    static const QList<Watched> tables{
        {"fact",
         {QStringLiteral("SELECT R.amil_id AS c, R.date AS d"),
          QStringLiteral("SELECT R.amil_id AS c, p.date AS d FROM tasdidfact p WHERE p.fact_id = R.fact_id"),
          QStringLiteral("SELECT r.momid AS c, r.date AS d FROM freturn r WHERE r.f_id = R.fact_id")}},
        {"saledprod", {QStringLiteral("SELECT f.amil_id AS c, f.date AS d FROM fact f WHERE f.fact_id = R.fact_id")}},
        {"tasdidfact",
         {QStringLiteral("SELECT f.amil_id AS c, f.date AS d FROM fact f WHERE f.fact_id = R.fact_id"),
          QStringLiteral("SELECT f.amil_id AS c, R.date AS d FROM fact f WHERE f.fact_id = R.fact_id"),
          QStringLiteral("SELECT r.momid AS c, r.date AS d FROM freturn r WHERE r.f_id = R.fact_id")}},
        {"tasdidfactfromfact",
         {QStringLiteral("SELECT f.amil_id AS c, f.date AS d FROM fact f WHERE f.fact_id = R.fact_id"),
          QStringLiteral("SELECT r.momid AS c, r.date AS d FROM freturn r WHERE r.f_id = R.fact_id")}},
        {"sandam",
         {QStringLiteral("SELECT R.amil_id AS c, R.date AS d"),
          QStringLiteral("SELECT f.amil_id AS c, p.date AS d FROM tasdidfact p JOIN fact f ON f.fact_id = p.fact_id "
                         "WHERE p.sandid = R.sand_id")}},
        {"freturn", {QStringLiteral("SELECT R.momid AS c, R.date AS d")}},
        {"fbreturn", {QStringLiteral("SELECT R.momid AS c, R.date AS d")}},
        {"cfyiftitah", {QStringLiteral("SELECT R.amil_id AS c, R.date AS d")}},
    };
    return tables;
}

// Deletes the kept openings of the movements of `source` for row `row`:
// those of the movement's client whose last day the movement's day is not
// surely after (a day that is none counts as within).
QString forget(QString source, const QString& row)
{
    source.replace(QStringLiteral("R."), row + QLatin1Char('.'));
    return QStringLiteral("DELETE FROM client_openings WHERE amil_id IN (SELECT m.c FROM (%1) m) "
                          "AND EXISTS (SELECT 1 FROM (%1) m WHERE m.c = client_openings.amil_id "
                          "AND (m.d > client_openings.lastday) IS NOT 1); ")
        .arg(source);
}

QString triggerName(const char* table, const char* event)
{
    return QStringLiteral("client_openings_%1_%2").arg(QString::fromLatin1(table), QString::fromLatin1(event));
}

// A sale line counts only with a discount: one of a numeric 0 moves no
// statement, and most lines of a sale are such.
QString undiscounted(const QString& row)
{
    return QStringLiteral("(typeof(%1.rimis) IN ('integer', 'real') AND %1.rimis = 0)").arg(row);
}

QString whenOf(const char* table, const char* event)
{
    if (qstrcmp(table, "saledprod") != 0)
        return {};
    if (qstrcmp(event, "insert") == 0)
        return QStringLiteral("WHEN NOT ") + undiscounted(QStringLiteral("NEW")) + QLatin1Char(' ');
    if (qstrcmp(event, "delete") == 0)
        return QStringLiteral("WHEN NOT ") + undiscounted(QStringLiteral("OLD")) + QLatin1Char(' ');
    return QStringLiteral("WHEN NOT (") + undiscounted(QStringLiteral("OLD")) + QStringLiteral(" AND ")
        + undiscounted(QStringLiteral("NEW")) + QStringLiteral(") ");
}

} // namespace

const QString& clientOpeningsTableStatement()
{
    static const QString statement =
        QStringLiteral("CREATE TABLE IF NOT EXISTS client_openings (amil_id INTEGER NOT NULL, lastday TEXT NOT NULL, "
                       "laho TEXT NOT NULL, alih TEXT NOT NULL, PRIMARY KEY (amil_id, lastday)) WITHOUT ROWID");
    return statement;
}

const QStringList& clientOpeningsTriggers()
{
    static const QStringList triggers = [] {
        QStringList out;
        for (const Watched& w : watched()) {
            for (const char* event : {"insert", "update", "delete"}) {
                QString body;
                for (const QString& source : w.sources) {
                    if (qstrcmp(event, "delete") != 0)
                        body += forget(source, QStringLiteral("NEW"));
                    if (qstrcmp(event, "insert") != 0)
                        body += forget(source, QStringLiteral("OLD"));
                }
                out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 FOR EACH ROW %4BEGIN %5END")
                           .arg(triggerName(w.table, event), QString::fromLatin1(event).toUpper(),
                                QString::fromLatin1(w.table), whenOf(w.table, event), body);
            }
        }
        return out;
    }();
    return triggers;
}

namespace {

// The table first, then its triggers.
const QStringList& clientOpeningsStatements()
{
    static const QStringList statements = QStringList{clientOpeningsTableStatement()} + clientOpeningsTriggers();
    return statements;
}

} // namespace

const OwnObjects& clientOpeningsObjects()
{
    // Filled as the statements ask for their openings.
    static const OwnObjects objects{QString::fromLatin1(clientOpeningsTable), clientOpeningsStatements(), QString(), true};
    return objects;
}

Result<bool> clientOpeningsWatched(SqlDb& db)
{
    return allObjectsPresent(db, clientOpeningsObjects());
}

Status createClientOpenings(SqlDb& db)
{
    return makeOwnObjects(db, clientOpeningsObjects());
}

} // namespace startup
