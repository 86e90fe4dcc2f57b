#include "ui/reports/activity/mabiaattype.h"

#include "data/sqldb.h"

mabiaattype::mabiaattype(const reportdata::Period& period, QWidget* parent)
    : ActivityPie(QStringLiteral("mabiaattype"), QStringLiteral(" المبيعات حسب طريقة الدفع من الفترة"), period,
                  parent)
{
    idis();
}

void mabiaattype::idis()
{
    SqlDb db;
    const auto kinds = reportdata::activitycharts::paymentKinds(db, m_period);
    if (!kinds.ok()) {
        drawFailed();
        return;
    }
    QList<Slice> slices;
    for (const reportdata::activitycharts::Slice& s : kinds.value()) {
        m_kinds.append({s.name, s.share});
        slices.append({s.name, s.share});
    }
    draw(slices);
}
