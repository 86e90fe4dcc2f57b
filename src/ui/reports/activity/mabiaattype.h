#pragma once

#include "ui/reports/activity/activitypie.h"

// The period's live sales invoices by payment kind: cash, credit, card and
// cheque, each as its share of every such invoice.
class mabiaattype : public ActivityPie {
    Q_OBJECT
public:
    mabiaattype(const reportdata::Period& period, QWidget* parent = nullptr);

    // A slice: the kind's caption and its share in per cent.
    struct SalesData {
        QString label;
        double value = 0;
    };
    QList<SalesData> getChartData() const { return m_kinds; }

private:
    void idis();

    QList<SalesData> m_kinds;
};
