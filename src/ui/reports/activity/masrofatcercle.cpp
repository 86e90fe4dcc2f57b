/*
 * Reads the expenses by account once, in the constructor, and fills the stored rows and the pie's
 * slices in one pass.
 */
#include "ui/reports/activity/masrofatcercle.h"

#include "base/texts/s.h"
#include "data/sqldb.h"

masrofatcercle::masrofatcercle(const reportdata::Period& period, QWidget* parent)
    : ActivityPie(QStringLiteral("masrofatcercle"), S::reports_expensesFrom(), period, parent)
{
    idis();
}

void masrofatcercle::idis()
{
    SqlDb db;
    const auto accounts = reportdata::activitycharts::expensesByAccount(db, m_period);
    // Returning before the loop leaves m_rows empty after a failed read.
    if (!accounts.ok()) {
        drawFailed();
        return;
    }
    QList<Slice> slices;
    for (const reportdata::activitycharts::AccountSlice& a : accounts.value()) {
        m_rows.append({a.foracc, a.totalAmount, a.percentage});
        slices.append({a.foracc, a.percentage});
    }
    draw(slices);
}
