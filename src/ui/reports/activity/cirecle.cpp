/*
 * Passes the period's best-selling figures to drawShares() as the widget is constructed and keeps
 * the name and share of each returned slice.
 */
#include "ui/reports/activity/cirecle.h"

#include "base/texts/s.h"
#include "data/sqldb.h"

Cirecle::Cirecle(const reportdata::Period& period, QWidget* parent)
    : ActivityPie(QStringLiteral("Cirecle"), S::reports_bestSelling(), period, parent)
{
    idis();
}

void Cirecle::idis()
{
    SqlDb db;
    for (const Slice& s : drawShares(reportdata::activitycharts::bestSelling(db, m_period)))
        m_rows.append({s.name, s.share});
}
