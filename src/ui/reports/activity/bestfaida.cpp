#include "ui/reports/activity/bestfaida.h"

#include "data/sqldb.h"

Bestfaida::Bestfaida(const reportdata::Period& period, QWidget* parent)
    : ActivityPie(QStringLiteral("Bestfaida"), QStringLiteral(" المنتجات الأكثر ربحا من الفترة"), period, parent)
{
    idis();
}

void Bestfaida::idis()
{
    SqlDb db;
    for (const Slice& s : drawShares(reportdata::activitycharts::mostProfitable(db, m_period)))
        m_rows.append({s.name, s.share});
}
