#pragma once

#include "ui/reports/activity/activitypie.h"

// The five products of the period's live sales with the largest margin
// between their current selling and cost prices, as shares of those
// margins.
class Bestfaida : public ActivityPie {
    Q_OBJECT
public:
    Bestfaida(const reportdata::Period& period, QWidget* parent = nullptr);

    struct Row {
        QString name;
        double fai = 0; // share of the kept margins, in per cent, to two decimals
    };
    const QList<Row>& rows() const { return m_rows; }

private:
    void idis();

    QList<Row> m_rows;
};
