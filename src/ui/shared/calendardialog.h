#pragma once

#include "ui/counter/overlaydialog.h"

#include <QDate>

#include <functional>

class QCalendarWidget;

// The sale-date dialog of the counter: a month calendar in which a tapped
// day becomes the sale date at once; save and the close cross only close
// it, cancel puts today back.
class CalendarDialog : public OverlayDialog {
    Q_OBJECT
public:
    // `setDate` gets each date chosen, "yyyy-MM-dd" with Western digits.
    CalendarDialog(QWidget* context, const QDate& shown, std::function<void(const QString&)> setDate);

    // A date as the counter stores it.
    static QString dateText(const QDate& date);

    QCalendarWidget* calendar() const { return m_calendar; }

private:
    void choose(const QDate& date);

    QCalendarWidget* m_calendar = nullptr;
    std::function<void(const QString&)> m_setDate;
};
