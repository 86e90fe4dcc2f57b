#pragma once

#include "ui/reports/activity/activitypie.h"

// The five expense accounts of the period with the largest sums, as shares
// of those sums.
class masrofatcercle : public ActivityPie {
    Q_OBJECT
public:
    masrofatcercle(const reportdata::Period& period, QWidget* parent = nullptr);

    struct Row {
        QString foracc;
        double totalAmount = 0; // `total_amount`
        double percentage = 0;
    };
    const QList<Row>& rows() const { return m_rows; }

private:
    void idis();

    QList<Row> m_rows;
};
