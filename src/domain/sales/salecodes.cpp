/*
 * Builds the SQL conditions on an invoice's state from the shared codes, so that queries need not
 * repeat the numbers.
 */
#include "domain/sales/salecodes.h"

namespace sales::codes {
namespace {

QString prefix(const QString& alias)
{
    return alias.isEmpty() ? QString() : alias + QLatin1Char('.');
}

} // namespace

QString liveInvoice(const QString& alias)
{
    // The alias "f" gives "f.state = 0".
    return QStringLiteral("%1state = %2").arg(prefix(alias)).arg(live);
}

QString notCancelled(const QString& alias)
{
    return QStringLiteral("%1state != %2").arg(prefix(alias)).arg(cancelled);
}

} // namespace sales::codes
