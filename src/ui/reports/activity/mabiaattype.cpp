/*
 * Passes the period's payment-kind figures to drawShares() as the widget is constructed and keeps
 * each returned slice's caption and share for getChartData().
 */
#include "ui/reports/activity/mabiaattype.h"

#include "base/texts/s.h"
#include "data/sqldb.h"

mabiaattype::mabiaattype(const reportdata::Period& period, QWidget* parent)
    : ActivityPie(QStringLiteral("mabiaattype"), S::reports_salesByPayment(), period,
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
