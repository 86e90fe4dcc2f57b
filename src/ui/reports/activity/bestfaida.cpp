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
    const auto best = reportdata::activitycharts::mostProfitable(db, m_period);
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
