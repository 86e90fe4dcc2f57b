/*
 * Builds the SQL conditions that pick a supplier's credit invoices and translates payment codes to
 * and from Method, where each kind of voucher has its own numbering.
 */
#include "domain/parties/suppliercodes.h"

namespace suppliers::codes {

QString liveCreditInvoice(const QString& alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1fact_type = %2 AND %1state = %3").arg(p).arg(creditInvoice).arg(live);
}

QString openCreditInvoice(const QString& alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // Extends the live condition, so a returned or cancelled invoice never counts as open,
    // whatever its rest.
    return liveCreditInvoice(alias) + QStringLiteral(" AND %1rest > 0").arg(p);
}

Method methodOf(qint64 fid, int typeDaf)
{
    // The numbering is chosen before decoding: 3 is cash under fid 0 but cheque under any other
    // fid.
    const MethodCodes& codes = fid == balanceOperation ? balanceOperationMethods : invoicePaymentMethods;
    if (typeDaf == codes.cash)
        return Method::Cash;
    if (typeDaf == codes.card)
        return Method::Card;
    if (typeDaf == codes.cheque)
        return Method::Cheque;
    return Method::Unknown;
}

int codeOf(const MethodCodes& codes, Method method)
{
    switch (method) {
    case Method::Cash: return codes.cash;
    case Method::Card: return codes.card;
    case Method::Cheque: return codes.cheque;
    case Method::Unknown: break;
    }
    return 0;
}

} // namespace suppliers::codes
