#pragma once

#include "domain/reports/activityfigures.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QGraphicsSimpleTextItem;

class QChart;
class QChartView;

// The activity of a period in seven columns: the cash-box movement, the
// live sales, what was paid for the live purchases, the live sales and
// purchase returns, the expenses and the profit (sales less purchases paid
// less expenses). Each column in its own colour with its amount above it;
// computed once when the screen opens.
class Columnsbar : public QWidget {
    Q_OBJECT
public:
    Columnsbar(const reportdata::Period& period, QWidget* parent = nullptr);

    // One column: its label, its amount and its colour. A figure whose
    // reading failed draws no column and shows "—" as its amount.
    struct SalesData {
        QString label;
        double value = 0;
        QColor color;
        bool failed = false;
    };
    QList<SalesData> getChartData() const;

    // The text shown above a column.
    static QString valueText(const SalesData& column);

    QChart* chart() const { return m_chart; }
    // The amount texts above the columns, in column order.
    const QList<QGraphicsSimpleTextItem*>& valueTexts() const { return m_valueTexts; }

private:
    // The four figures, each after those it uses.
    void moneydays();
    void bey();
    void faida();
    void saffaida();
    void returns();

    void buildView();
    void placeValueTexts();

    reportdata::Period m_period;
    QString m_fromDate;
    QString m_toDate;

    // A figure and whether its reading failed.
    struct Figure {
        double value = 0;
        bool failed = false;
    };
    Figure m_box;       // the cash-box movement
    Figure m_sales;     // the live sales
    Figure m_purchases; // what was paid for the live purchases
    Figure m_margin;    // sales less purchases paid
    Figure m_expenses;
    Figure m_profit;    // margin less expenses
    Figure m_salesReturns;
    Figure m_purchaseReturns;

    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QList<QGraphicsSimpleTextItem*> m_valueTexts;
};
