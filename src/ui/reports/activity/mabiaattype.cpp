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
    for (const Slice& s : drawShares(reportdata::activitycharts::paymentKinds(db, m_period)))
        m_kinds.append({s.name, s.share});
}
