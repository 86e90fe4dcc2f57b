/*
 * Stores two workstation preferences and flushes after each write, so a change does not wait for a
 * later save; an unset `ris` reads as false.
 */
#include "domain/account/loginprefs.h"

#include "base/prefs.h"

namespace account {
namespace {
const QString rememberKey = QStringLiteral("ris");
const QString lastUserKey = QStringLiteral("moadfid");
} // namespace

bool getRememberMeValue()
{
    return prefs::booleanOr(rememberKey, false);
}

void setRememberMeValue(bool on)
{
    prefs::setBoolean(rememberKey, on);
    prefs::flush();
}

std::optional<qint64> getmoadfid()
{
    return prefs::integer(lastUserKey);
}

void setmoadf(qint64 id)
{
    prefs::setInteger(lastUserKey, id);
    prefs::flush();
}

} // namespace account
