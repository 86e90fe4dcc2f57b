#pragma once

// A posting made a while after its screen or form was opened: the clock
// the postings read (moment::now) is set `seconds` after the time text
// `opened` ("HH:mm:ss"), today, while the override lives.
#include "base/moment.h"

#include <QDateTime>

#include <functional>

namespace support {

inline QDateTime laterThan(const QString& opened, int seconds)
{
    return QDateTime(QDate::currentDate(), QTime::fromString(opened, QStringLiteral("HH:mm:ss"))).addSecs(seconds);
}

inline std::function<QDateTime()> clockLaterThan(const QString& opened, int seconds)
{
    const QDateTime at = laterThan(opened, seconds);
    return [at] { return at; };
}

} // namespace support
