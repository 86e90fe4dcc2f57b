#include "domain/suppliers/supplierpostings.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/posting/postingguard.h"

#include <cmath>

namespace suppliers {

Result<double> checkedAmount(double amount, int places, const QString& what)
{
    const Failure invalid =
        Failure::ofKey(QStringLiteral("InvalidAmountEntered"), QStringLiteral("%1 %2").arg(what).arg(amount));
    if (!std::isfinite(amount) || !(amount > 0))
        return invalid;
    if (Status ok = posting::checkAmount(places, amount, what); !ok)
        return ok.failure();
    const double atPlaces = money::roundOnDecimalText(places, amount);
    if (!(atPlaces > 0))
        return invalid;
    return atPlaces;
}

Result<qint64> insertVoucher(SqlDb& db, const VoucherRow& v)
{
    return db.insertData(QStringLiteral("INSERT INTO sandmo (sand_type, type_daf, mlgh, date, byn, fid, time, resc_num) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {v.sandType, v.typeDaf, v.mlgh, v.date, v.byn, v.fid, v.time, v.supplierId});
}

Result<parties::SpreadOutcome> spreadVoucher(SqlDb& db, qint64 supplierId, double amount, qint64 voucher,
                                             const QString& date, const QString& time, const QString& statement,
                                             int places, parties::SpreadScope scope)
{
    parties::Spread spread;
    spread.party = parties::Party::Supplier;
    spread.partyId = supplierId;
    spread.amount = amount;
    spread.places = places;
    spread.scope = scope;
    spread.link = parties::SpreadLink::Voucher;
    spread.linkId = voucher;
    spread.date = date;
    spread.time = time;
    spread.byn = statement;
    return parties::spreadOverOpenInvoices(db, spread);
}

} // namespace suppliers
