#pragma once

#include "ui/reports/activity/activitypie.h"

// The five products sold on most lines in the period's live sales, as
// shares of their lines.
class Cirecle : public ActivityPie {
    Q_OBJECT
public:
    Cirecle(const reportdata::Period& period, QWidget* parent = nullptr);

    struct Row {
        QString name;
        double occ = 0; // share of the kept lines, in per cent
    };
    const QList<Row>& rows() const { return m_rows; }

private:
    void idis();

    QList<Row> m_rows;
};
