/*
 * Hands a voucher to the caller's sender and logs a failure on its way back.
 */
#include "documents/parties/partyoutput.h"

#include <QDebug>

namespace partydocs {

Status logged(Status status)
{
    if (!status)
        qWarning().noquote() << QStringLiteral("voucher not printed:") << status.failure().key << status.failure().detail;
    return status;
}

Status printVoucher(const doc::Document& document, const doc::output::Sender& printer)
{
    // An unset `printer` is not called; it becomes a failure that is logged like any other.
    return logged(printer ? printer(document) : Status(Failure::ofKey(QStringLiteral("printerNotChosen"))));
}

} // namespace partydocs
