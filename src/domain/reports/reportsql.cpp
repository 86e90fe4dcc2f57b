#include "domain/reports/reportsql.h"

#include "domain/sales/salecodes.h"

namespace reportsql {

QString number(const QString& column)
{
    // The same as asking typeof() for 'integer' or 'real', at well under
    // half its cost on a year of lines: taken without affinity (the unary plus),
    // any number is at most infinity, while a text or a blob sorts after
    // every number and a null compares to nothing.
    return QStringLiteral("(CASE WHEN +(%1) <= 9e999 THEN %1 ELSE 0 END)").arg(column);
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

namespace {

// The surplus of a cash sale paid beyond its total: -`rest`, else 0.
QString cashSurplus(const QString& f)
{
    const QString rest = number(f + QStringLiteral(".rest"));
    return QStringLiteral("(CASE WHEN %1.fact_type = %2 AND %3 < 0 THEN -%3 ELSE 0 END)")
        .arg(f, QString::number(sales::codes::cash), rest);
}

} // namespace

QString saleOwed(const QString& f)
{
    return QStringLiteral("(%1 + %2)").arg(number(f + QStringLiteral(".rest")), cashSurplus(f));
}

QString salePaid(const QString& f)
{
    return QStringLiteral("(%1 - %2)").arg(number(f + QStringLiteral(".paye")), cashSurplus(f));
}

QString saleChange(const QString& f)
{
    return QStringLiteral("(CASE WHEN COALESCE(%1.amil_id, 0) = 0 THEN %2 ELSE MIN(%2, MAX(%3, 0)) END)")
        .arg(f, cashSurplus(f), number(f + QStringLiteral(".returner")));
}

QString basketReturnsMargin(const QString& products)
{
    return QStringLiteral("(SELECT TOTAL((%1 - %2) * %3) FROM freturn r JOIN retprod2 l ON l.fr_id = r.fr_id "
                          "JOIN products2 p ON %4 WHERE r.state = 0 AND r.f_id = 0 AND r.date BETWEEN ?1 AND ?2 "
                          "AND %5)")
        .arg(number(QStringLiteral("l.product_cost")), number(QStringLiteral("p.price_cost")),
             number(QStringLiteral("l.product_quantity")), productOfLine(QStringLiteral("p"), QStringLiteral("l.product_id")),
             products);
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
