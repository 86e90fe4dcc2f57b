#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The one clock of the postings: every voucher and payment is stamped with
// the moment it is written, read here, never with the time a screen or a
// form was opened.
namespace moment {

// The clock now (the system's local time unless a test set another).
QDateTime now();

// The moment's time "HH:mm:ss" and date "yyyy-MM-dd", Western digits.
QString timeText(const QDateTime& at);
QString dateText(const QDateTime& at);
inline QString timeNow()
{
    return timeText(now());
}
inline QString dateNow()
{
    return dateText(now());
}

// For tests: the clock reads `clock` while the object lives, then the one
// before it again.
class ClockOverride {
public:
    explicit ClockOverride(std::function<QDateTime()> clock);
    ~ClockOverride();
    ClockOverride(const ClockOverride&) = delete;
    ClockOverride& operator=(const ClockOverride&) = delete;

private:
    std::function<QDateTime()> m_before;
};

} // namespace moment
