#pragma once

#include "ui/widgets/overlaydialog.h"

#include <QDate>

#include <functional>

class QCalendarWidget;
class QHBoxLayout;

// The date dialog of the counter and the product forms: a month calendar in
// which a tapped day becomes the date at once; save and the close cross only
// close it, cancel puts today back unless the caller gives it another action.
class CalendarDialog : public OverlayDialog {
    Q_OBJECT
public:
    // `setDate` gets each date chosen, "yyyy-MM-dd" with Western digits.
    CalendarDialog(QWidget* context, const QDate& shown, std::function<void(const QString&)> setDate);

    // A date as the counter stores it.
    static QString dateText(const QDate& date);

    QCalendarWidget* calendar() const { return m_calendar; }

    // Cancel runs `action` (and closes) instead of putting today back.
    void setCancelAction(std::function<void()> action) { m_cancelAction = std::move(action); }
    // A further button beside save and cancel that runs `action` and closes.
    void addButton(const QString& text, const QString& objectName, std::function<void()> action);

private:
    void choose(const QDate& date);

    QCalendarWidget* m_calendar = nullptr;
    std::function<void(const QString&)> m_setDate;
    std::function<void()> m_cancelAction;
    QHBoxLayout* m_buttons = nullptr;
};
