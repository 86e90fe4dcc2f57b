/*
 * Reads typed amounts and saves the deposits and withdrawals of the cash box. checkBoxForm()
 * judges the texts of the form, and saveOperation() writes. The latter tests the amount again but
 * not the statement, so the form check has to come first.
 */
#include "domain/cashbox/boxoperation.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/posting/postingguard.h"

#include <cmath>

namespace cashbox {

std::optional<double> typedAmount(const QString& text)
{
    const std::optional<double> value = pos::typedNumber(text);
    // Infinity is above 0, so it needs the finite test of its own.
    if (!value || !std::isfinite(*value) || !(*value > 0))
        return std::nullopt;
    return value;
}

std::optional<double> typedAmount(const QString& text, int places)
{
    const std::optional<double> value = typedAmount(text);
    if (!value)
        return std::nullopt;
    const double atPlaces = money::typedAmount(places, *value);
    if (!(atPlaces > 0))
        return std::nullopt;
    return atPlaces;
}

BoxFormError checkBoxForm(const QString& amountText, const QString& statement, int places)
{
    if (!typedAmount(amountText, places))
        return BoxFormError::Amount;
    if (statement.trimmed().isEmpty())
        return BoxFormError::Statement;
    return BoxFormError::None;
}

Result<qint64> saveOperation(SqlDb& db, const BoxOperationInput& in)
{
    const Result<double> taken = posting::postedAmount(in.amount, in.places, QStringLiteral("cash box operation"));
    if (!taken)
        return taken.failure();
    // From here on the cut amount is used, so the operation row and its journal row are given the
    // same figure.
    const double amount = taken.value();
    // The enumerator's number is what gets stored, so renumbering BoxOperation would change the
    // meaning of existing rows.
    const int type = int(in.operation);
    return db.transaction([&](Tx& tx) -> Result<qint64> {
        SqlDb& d = tx.db();
        const qint64 id = d.insertData(QStringLiteral("INSERT INTO fromboxmoney (amount, date, time, byn, type) "
                                                      "VALUES (?, ?, ?, ?, ?)"),
                                       {amount, in.date, in.time, in.statement, type})
                              .value();
        // A withdrawal of 20 is stored with type 2 and goes to post() as Out, which takes 20 from
        // the balance.
        const Direction dir = in.operation == BoxOperation::Deposit ? Direction::In : Direction::Out;
        post(d, {Kind::Frombox, dir, amount, in.date, in.time, in.statement, id}, in.places).value();
        return id;
    });
}

} // namespace cashbox
