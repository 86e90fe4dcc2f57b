#include "ui/reports/activity/cirecle.h"

#include "data/sqldb.h"

Cirecle::Cirecle(const reportdata::Period& period, QWidget* parent)
    : ActivityPie(QStringLiteral("Cirecle"), QStringLiteral(" المنتجات الأكثر مبيعا من الفترة"), period, parent)
{
    idis();
}

void Cirecle::idis()
{
    SqlDb db;
    for (const Slice& s : drawShares(reportdata::activitycharts::bestSelling(db, m_period)))
        m_rows.append({s.name, s.share});
}
