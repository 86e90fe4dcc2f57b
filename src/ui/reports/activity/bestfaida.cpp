/*
 * Reads the period's most profitable products once, at construction, draws them as a pie and keeps
 * them as rows, none after a failure.
 */
#include "ui/reports/activity/bestfaida.h"

#include "base/texts/s.h"
#include "data/sqldb.h"

Bestfaida::Bestfaida(const reportdata::Period& period, QWidget* parent)
    : ActivityPie(QStringLiteral("Bestfaida"), S::reports_mostProfitable(), period, parent)
{
    idis();
}

void Bestfaida::idis()
{
    SqlDb db;
    for (const Slice& s : drawShares(reportdata::activitycharts::mostProfitable(db, m_period)))
        m_rows.append({s.name, s.share});
}
