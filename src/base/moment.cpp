/*
 * Reads the time through one shared replaceable function. Each override saves the function it
 * replaces and puts it back, so nested overrides must end in reverse order.
 */
#include "base/moment.h"

#include "base/helpers.h"

#include <utility>

namespace moment {
namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

} // namespace

QDateTime now()
{
    // An empty function means no override is set, so the system clock answers.
    return clock() ? clock()() : QDateTime::currentDateTime();
}

QString timeText(const QDateTime& at)
{
    return pos::arabicToEnglishNumbers(at.time().toString(QStringLiteral("HH:mm:ss")));
}

QString dateText(const QDateTime& at)
{
    return pos::arabicToEnglishNumbers(at.date().toString(QStringLiteral("yyyy-MM-dd")));
}

ClockOverride::ClockOverride(std::function<QDateTime()> c)
    : m_before(std::exchange(clock(), std::move(c)))
{
}

ClockOverride::~ClockOverride()
{
    clock() = std::move(m_before);
}

} // namespace moment
