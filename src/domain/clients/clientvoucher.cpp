/*
 * Gathers what is needed to print one client voucher. findVoucher reads the voucher joined to its
 * client, then asks voucherDebt for the client's debt, and fills the result only when both reads
 * succeeded. Three outcomes must be kept apart: a voucher, an empty optional when none matches,
 * and a failure.
 */
#include "domain/clients/clientvoucher.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/clients/voucherdebt.h"

namespace clients {

Result<std::optional<VoucherToPrint>> findVoucher(SqlDb& db, qint64 number, VoucherType type)
{
    // The left join keeps a voucher whose client is gone, so that case can be reported as
    // "clientNotFound"; an inner join would make it look as if the voucher did not exist.
    auto found = db.readData(QStringLiteral("SELECT s.sand_id, s.date, s.time, s.mlgh, s.byn, s.amil_id, "
                                            "a.amil_num, a.amil_name FROM sandam s "
                                            "LEFT JOIN amil a ON a.amil_num = s.amil_id "
                                            "WHERE s.sand_id = ? AND s.sand_type = ?"),
                             {number, int(type)});
    if (!found)
        return found.failure();
    if (found.value().isEmpty())
        return std::optional<VoucherToPrint>();
    const Row& r = found.value().first();
    const qint64 clientId = r.integer(QStringLiteral("amil_id"));
    // `amil_num` comes from the client side of the join, so a null here means no client matched,
    // while `amil_id` still holds the number for the message.
    if (r.isNull(QStringLiteral("amil_num")))
        return Failure::ofKey(QStringLiteral("clientNotFound"),
                              QStringLiteral("voucher %1: client %2").arg(number).arg(clientId));
    auto debt = voucherDebt(db, clientId);
    if (!debt)
        return debt.failure();

    VoucherToPrint v;
    v.number = r.integer(QStringLiteral("sand_id"));
    v.type = type;
    v.date = pos::arabicToEnglishNumbers(r.text(QStringLiteral("date")));
    // Times written by other paths may lack their leading zeros.
    const QString time = pos::arabicToEnglishNumbers(r.text(QStringLiteral("time")));
    // An empty time is passed on as it is, so a voucher without one is not given a padded time.
    v.time = time.isEmpty() ? time : pos::padTime(time);
    v.clientId = clientId;
    v.clientName = r.text(QStringLiteral("amil_name"));
    v.amount = money::safeDouble(r.value(QStringLiteral("mlgh")), 0);
    v.statement = r.text(QStringLiteral("byn"));
    v.debt = debt.value();
    return std::optional<VoucherToPrint>(v);
}

} // namespace clients
