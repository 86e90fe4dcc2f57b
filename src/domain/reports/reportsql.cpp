#include "domain/reports/reportsql.h"

namespace reportsql {

QString nameWithUnit(const QString& name, const QString& unit)
{
    return QStringLiteral("(COALESCE(%1, '') || CASE WHEN %2 IS NULL OR %2 = ' ' THEN '' "
                          "ELSE '[' || %2 || ']' END)")
        .arg(name, unit);
}

QString paddedDate(const QString& date)
{
    // y-m-d split at its two dashes; each short part gets its "0".
    const QString rest = QStringLiteral("substr(%1, instr(%1, '-') + 1)").arg(date);
    const QString year = QStringLiteral("substr(%1, 1, instr(%1, '-') - 1)").arg(date);
    const QString month = QStringLiteral("substr(%1, 1, instr(%1, '-') - 1)").arg(rest);
    const QString day = QStringLiteral("substr(%1, instr(%1, '-') + 1)").arg(rest);
    auto two = [](const QString& part) {
        return QStringLiteral("(CASE WHEN length(%1) = 1 THEN '0' || %1 ELSE %1 END)").arg(part);
    };
    return QStringLiteral("(%1 || '-' || %2 || '-' || %3)").arg(year, two(month), two(day));
}

} // namespace reportsql
