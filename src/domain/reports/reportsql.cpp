#include "domain/reports/reportsql.h"

namespace reportsql {

QString number(const QString& column)
{
    return QStringLiteral("(CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 ELSE 0 END)").arg(column);
}

QString nameWithUnit(const QString& name, const QString& unit)
{
    return QStringLiteral("(COALESCE(%1, '') || CASE WHEN %2 IS NULL OR %2 = ' ' THEN '' "
                          "ELSE '[' || %2 || ']' END)")
        .arg(name, unit);
}

QString productOfLine(const QString& p, const QString& lineProduct)
{
    return QStringLiteral("%1.product_id + 0 = +%2").arg(p, lineProduct);
}

QString paddedDate(const QString& date)
{
    // The year takes four places, so the month starts at 6: a dash at 7
    // says it has one digit; the day is then what follows the second dash.
    // A date already padded (ten characters) is taken as it is.
    return QStringLiteral("(CASE WHEN length(%1) = 10 THEN %1 "
                          "WHEN substr(%1, 7, 1) = '-' THEN substr(%1, 1, 5) || '0' || substr(%1, 6, 2) "
                          "|| CASE WHEN length(%1) = 8 THEN '0' ELSE '' END || substr(%1, 8) "
                          "ELSE substr(%1, 1, 8) || CASE WHEN length(%1) = 9 THEN '0' ELSE '' END "
                          "|| substr(%1, 9) END)")
        .arg(date);
}

} // namespace reportsql
