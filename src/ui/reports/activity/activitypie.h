#pragma once

#include "domain/reports/activityfigures.h"

#include <QList>
#include <QString>
#include <QWidget>

class DamagedFileNote;
class QChart;
class QChartView;
class QLabel;
class QPieSeries;

// The page of an activity pie: a title with the period above a pie of up
// to five slices, each labelled with its name, a line break and its share
// with two decimals and "%" (a slice of nothing has no label), beside a
// legend of the names. A pie with
// nothing to show says so in words, one whose reading failed shows "—".
class ActivityPie : public QWidget {
    Q_OBJECT
public:
    QChart* chart() const { return m_chart; }
    QPieSeries* series() const { return m_series; }
    // What shows in place of the pie, empty while the pie shows.
    QString notice() const;

    // A slice's label: "نقدا" at 62.5 reads "نقدا", a line break, "62.50%".
    // The chart draws its labels as rich text: the name is escaped and the
    // line break written "<br>".
    static QString sliceLabel(const QString& name, double share);
    static QString noDataText();

protected:
    ActivityPie(const QString& name, const QString& title, const reportdata::Period& period, QWidget* parent);

    struct Slice {
        QString name;
        double share = 0;
    };
    // Draws the slices in order, or the words of an empty pie when there
    // are none or their shares add up to nothing.
    void draw(const QList<Slice>& slices);
    // Shows that the reading failed.
    void drawFailed();
    // Draws a reading of named shares, or shows that it failed; gives the
    // shares drawn (none after a failure).
    QList<Slice> drawShares(const Result<QList<reportdata::activitycharts::Slice>>& read);

    reportdata::Period m_period;
    QString m_fromDate;
    QString m_toDate;

private:
    void showNotice(const QString& text);

    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QPieSeries* m_series = nullptr;
    QLabel* m_notice = nullptr;
    DamagedFileNote* m_damaged = nullptr;
};
