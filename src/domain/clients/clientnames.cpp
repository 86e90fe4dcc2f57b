#include "domain/clients/clientnames.h"

#include "data/likepattern.h"
#include "data/sqldb.h"

namespace clients {

Result<bool> calculateElementCount(SqlDb& db, const QString& name, qint64 exceptId)
{
    // The default collation compares case-sensitively, as the rule wants.
    auto rows = db.readData(QStringLiteral("SELECT 1 FROM amil WHERE amil_name = ? AND amil_num <> ? LIMIT 1"),
                            {name, exceptId});
    if (!rows.ok())
        return rows.failure();
    return !rows.value().isEmpty();
}

Result<Rows> Serchforamil(SqlDb& db, const QString& text)
{
    if (text.isEmpty())
        return Rows();
    return db.readData(QStringLiteral("SELECT * FROM amil WHERE ") + likepattern::contains(QStringLiteral("amil_name")),
                       {likepattern::anywhere(text)});
}

Result<std::optional<qint64>> clientByExactName(SqlDb& db, const QString& name)
{
    auto rows = db.readData(QStringLiteral("SELECT amil_num FROM amil WHERE amil_name = ? ORDER BY amil_num LIMIT 1"),
                            {name});
    if (!rows.ok())
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<qint64>();
    return std::optional<qint64>(rows.value().first().integer(QStringLiteral("amil_num")));
}

Result<qint64> addClientByName(SqlDb& db, const QString& name, double balance)
{
    return db.insertData(QStringLiteral("INSERT INTO amil (amil_name, rasif, dmm) VALUES (?, ?, 0)"), {name, balance});
}

} // namespace clients
