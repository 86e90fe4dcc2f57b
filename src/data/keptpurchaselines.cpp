#include "data/keptpurchaselines.h"

#include "data/sqldb.h"
#include "data/ownobjects.h"

namespace startup {
namespace {

// Forgets the kept rows a day `d` (an expression; none forgets nothing) is
// on or before the last day of, as the costing compares dates.
QString forget(const QString& days)
{
    return QStringLiteral("DELETE FROM purchase_lines_kept WHERE %1; ").arg(days);
}

QString onOrBefore(const QString& day)
{
    return QStringLiteral("(%1) <= lastday").arg(day);
}

// The date of the invoice of the line R (NEW or OLD).
QString invoiceDay(const char* row)
{
    return QStringLiteral("SELECT f.date FROM factb f WHERE f.factb_id = %1.factb_id").arg(QString::fromLatin1(row));
}

QString trigger(const char* name, const char* event, const QString& body)
{
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS purchase_lines_kept_%1 AFTER %2 FOR EACH ROW BEGIN %3END")
        .arg(QString::fromLatin1(name), QString::fromLatin1(event), body);
}

} // namespace

const QStringList& keptPurchaseLinesStatements()
{
    static const QStringList statements{
        QStringLiteral("CREATE TABLE IF NOT EXISTS purchase_lines_kept (lastday TEXT NOT NULL PRIMARY KEY, "
                       "lines BLOB NOT NULL) WITHOUT ROWID"),
        trigger("buyprod_insert", "INSERT ON buyprod", forget(onOrBefore(invoiceDay("NEW")))),
        // Any column: its invoice, product, cost, quantity or its place.
        trigger("buyprod_update", "UPDATE ON buyprod",
                forget(onOrBefore(invoiceDay("OLD")) + QStringLiteral(" OR ") + onOrBefore(invoiceDay("NEW")))),
        trigger("buyprod_delete", "DELETE ON buyprod", forget(onOrBefore(invoiceDay("OLD")))),
        trigger("factb_insert", "INSERT ON factb", forget(onOrBefore(QStringLiteral("NEW.date")))),
        trigger("factb_update", "UPDATE OF factb_id, date, time ON factb",
                forget(onOrBefore(QStringLiteral("OLD.date")) + QStringLiteral(" OR ") + onOrBefore(QStringLiteral("NEW.date")))),
        trigger("factb_delete", "DELETE ON factb", forget(onOrBefore(QStringLiteral("OLD.date")))),
    };
    return statements;
}

const OwnObjects& keptPurchaseLinesObjects()
{
    // Filled as the costings ask for their lines.
    static const OwnObjects objects{QString::fromLatin1(keptPurchaseLinesTable), keptPurchaseLinesStatements(), QString(),
                                    true};
    return objects;
}

Result<bool> keptPurchaseLinesWatched(SqlDb& db)
{
    return allObjectsPresent(db, keptPurchaseLinesObjects());
}

Status createKeptPurchaseLines(SqlDb& db)
{
    return makeOwnObjects(db, keptPurchaseLinesObjects());
}

} // namespace startup
