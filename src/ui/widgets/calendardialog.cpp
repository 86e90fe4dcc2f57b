/*
 * Shows a month calendar that hands each chosen date to the caller's setter at once, as text made
 * by dateText. Since choose has already passed the date on, save and the cross have nothing left
 * to do but close. Cancel decides only when it is pressed: it runs the action given to
 * setCancelAction, or else sets today's date. Buttons added later join the same row, run their
 * action and close.
 */
#include "ui/widgets/calendardialog.h"

#include "base/helpers.h"
#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

CalendarDialog::CalendarDialog(QWidget* context, const QDate& shown, std::function<void(const QString&)> setDate)
    : OverlayDialog(context, 128)
    , m_setDate(std::move(setDate))
{
    setObjectName(QStringLiteral("calendarDialog"));
    // Without a context the width is 450. Otherwise it is nine tenths of the window, at most 450:
    // a window of 400 gives 360.
    const int windowWidth = context ? context->window()->width() : 450;
    panel()->setFixedWidth(qMin(450, windowWidth * 9 / 10));

    auto* column = new QVBoxLayout(panel());
    auto* heading = new QHBoxLayout;
    auto* icon = new QLabel(panel());
    icon->setPixmap(icons::pixmap(icons::Glyph::Calendar, 24, QColor(0x0d, 0x47, 0xa1)));
    heading->addWidget(icon);
    auto* title = new QLabel(S::Calendar(), panel());
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; color: #0d47a1; }"));
    heading->addWidget(title, 1);
    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("closeCalendar"));
    close->setIcon(icons::pixmap(icons::Glyph::Close, 20, QColor(0x45, 0x5a, 0x64)));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    heading->addWidget(close);
    column->addLayout(heading);

    m_calendar = new QCalendarWidget(panel());
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setFixedHeight(400);
    m_calendar->setGridVisible(false);
    // With an invalid date the calendar keeps its own default, the current day.
    if (shown.isValid())
        m_calendar->setSelectedDate(shown);
    // clicked reports the mouse and activated reports Enter or a double click, so choose can run
    // more than once for the same day.
    connect(m_calendar, &QCalendarWidget::clicked, this, &CalendarDialog::choose);
    connect(m_calendar, &QCalendarWidget::activated, this, &CalendarDialog::choose);
    column->addWidget(m_calendar);

    auto* buttons = new QHBoxLayout;
    m_buttons = buttons;
    auto* save = new QPushButton(QStringLiteral("✓ ") + S::save(), panel());
    save->setObjectName(QStringLiteral("saveDate"));
    save->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; font-weight: bold;"
                                       " border-radius: 8px; padding: 8px 18px; }"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setObjectName(QStringLiteral("todayDate"));
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #c62828; font-weight: bold; border: 1px solid #c62828;"
                                         " border-radius: 8px; padding: 8px 18px; }"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_cancelAction)
            m_cancelAction();
        else
            m_setDate(dateText(QDate::currentDate()));
        // Closes with the result Rejected, whereas save, the cross and the added buttons end as
        // Accepted.
        reject();
    });
    buttons->addWidget(save, 1);
    buttons->addWidget(cancel, 1);
    column->addLayout(buttons);
    m_calendar->setFocus();
}

// Pads with zeros to a fixed width, so 5 March 2024 gives "2024-03-05" and such texts sort in date
// order.
QString CalendarDialog::dateText(const QDate& date)
{
    return pos::arabicToEnglishNumbers(
        QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day()));
}

void CalendarDialog::addButton(const QString& text, const QString& objectName, std::function<void()> action)
{
    auto* button = new QPushButton(text, panel());
    button->setObjectName(objectName);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #0d47a1; font-weight: bold; border: 1px solid #0d47a1;"
                                         " border-radius: 8px; padding: 8px 18px; }"));
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // The action runs while the dialog is still open; closing comes after it.
        action();
        accept();
    });
    m_buttons->addWidget(button, 1);
}

void CalendarDialog::choose(const QDate& date)
{
    m_setDate(dateText(date));
    // The page behind shows the new date while the dialog stays open.
    refreshBackdrop();
}
