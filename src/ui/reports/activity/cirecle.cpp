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
    const auto best = reportdata::activitycharts::bestSelling(db, m_period);
    if (!best.ok()) {
        drawFailed();
        return;
    }
    QList<Slice> slices;
    for (const reportdata::activitycharts::Slice& s : best.value()) {
        m_rows.append({s.name, s.share});
        slices.append({s.name, s.share});
    }
    draw(slices);
}
