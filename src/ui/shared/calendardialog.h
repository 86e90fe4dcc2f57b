#pragma once

#include "ui/counter/overlaydialog.h"

#include <QDate>

#include <functional>

class QCalendarWidget;

// The date dialog of the counter and the forms: a month calendar in which a
// tapped day becomes the date at once; save and the close cross only close
// it, cancel puts today back (or, where the form says so, only closes too).
class CalendarDialog : public OverlayDialog {
    Q_OBJECT
public:
    enum class OnCancel {
        Today,   // cancel sets the date to today
        KeepDay, // cancel only closes: a day already tapped stays chosen
    };

    // `setDate` gets each date chosen, "yyyy-MM-dd" with Western digits.
    CalendarDialog(QWidget* context, const QDate& shown, std::function<void(const QString&)> setDate,
                   OnCancel onCancel = OnCancel::Today);

    // A date as the counter stores it.
    static QString dateText(const QDate& date);

    QCalendarWidget* calendar() const { return m_calendar; }

private:
    void choose(const QDate& date);

    QCalendarWidget* m_calendar = nullptr;
    std::function<void(const QString&)> m_setDate;
};
