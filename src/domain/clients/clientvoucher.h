#pragma once

#include "base/result.h"

#include <QString>

#include <optional>

class SqlDb;

// The client vouchers `sandam` as the client screens print and reprint them.
//
// `type_daf` is read in the coding of the path that wrote the row, which
// `fid` tells: 0 a balance operation (BalanceMethod, balanceoperation.h), 1 a
// settle screen, an invoice number a voucher taken with a sale or a refund.
namespace clients {

// `sand_type`: a receipt credits the client, a payment debits the client.
enum class VoucherType {
    Receipt = 1,
    Payment = 2,
};

// What a voucher prints: the stored voucher, its client's name and the
// client's debt as the file holds it now (clients::voucherDebt).
struct VoucherToPrint {
    qint64 number = 0;  // `sand_id`
    VoucherType type = VoucherType::Receipt;
    QString date;       // "yyyy-MM-dd"
    QString time;       // "HH:mm:ss", every part of two digits
    qint64 clientId = 0;
    QString clientName;
    double amount = 0;  // `mlgh`, as stored
    QString statement;  // `byn`
    double debt = 0;
};

// The voucher of that number and type, with its client read now; none when
// there is no voucher of that number and type. Fails with "clientNotFound"
// when the voucher's client cannot be read, so that nothing is printed.
Result<std::optional<VoucherToPrint>> findVoucher(SqlDb& db, qint64 number, VoucherType type);

} // namespace clients
