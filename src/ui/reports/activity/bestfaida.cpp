#include "ui/reports/activity/bestfaida.h"

#include "data/sqldb.h"

Bestfaida::Bestfaida(const QDate& from, const QDate& to, QWidget* parent)
    : ActivityPie(QStringLiteral("Bestfaida"), QStringLiteral(" المنتجات الأكثر ربحا من الفترة"), from, to, parent)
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
