#pragma once

#include "base/result.h"
#include "domain/parties/party.h"

#include <QString>

#include <optional>

class SqlDb;

// Finding a stored client or supplier voucher by its number, to print it
// again. A reprint reads and writes nothing else.
namespace voucherreprint {

using Party = parties::Party;

// `sand_type` of `sandam` and `sandmo`.
enum class Kind { Receipt = 1, Payment = 2 };

// The number field's text read as a whole number (blanks around and
// Arabic-Indic digits allowed); none for any other text, the empty one
// included.
std::optional<qint64> wholeNumber(const QString& text);

// A voucher as stored, with what its print needs of its party.
struct StoredVoucher {
    Party party = Party::Supplier;
    Kind kind = Kind::Receipt;
    qint64 number = 0;  // `sand_id`
    QString date;       // the voucher's own date and time, as stored
    QString time;
    double amount = 0;  // `mlgh`
    QString statement;  // `byn`
    qint64 partyId = 0; // `amil_id` or `resc_num`
    QString name;       // the party's name
    // What the party owes now, as the voucher prints it: for a client the
    // rest of its open credit invoices minus `rasif`; for a supplier the
    // rest of its open credit purchase invoices minus `rasrec` (the supplier
    // layouts print a figure of their own reckoning instead).
    double balance = 0;
};

// The voucher of `party` with number `number` and kind `kind`; none when
// there is no such voucher of that kind (one of the other kind does not
// count), or when its party no longer exists.
Result<std::optional<StoredVoucher>> find(SqlDb& db, Party party, Kind kind, qint64 number);

} // namespace voucherreprint
