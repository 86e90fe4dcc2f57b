/*
 * Debounces a callback with one single-shot timer: a change stores the text and restarts the
 * timer, and the timeout hands over the stored text.
 */
#include "ui/widgets/delayedsearch.h"

#include <QTimer>

DelayedSearch::DelayedSearch(std::function<void(const QString& trimmed)> run, int delayMs, QObject* parent)
    : QObject(parent)
    , m_run(std::move(run))
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(delayMs);
    connect(m_timer, &QTimer::timeout, this, [this] { m_run(m_text.trimmed()); });
}

void DelayedSearch::textChanged(const QString& text)
{
    m_text = text;
    // Starting a running timer restarts its full interval: changes at 0, 200 and 400 ms with a
    // delay of 350 give one run, at 750 ms.
    m_timer->start();
}

void DelayedSearch::cancel()
{
    m_timer->stop();
}

bool DelayedSearch::pending() const
{
    return m_timer->isActive();
}
