#include "domain/cashbox/boxoperation.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"

#include <cmath>

namespace cashbox {

std::optional<double> typedAmount(const QString& text)
{
    const std::optional<double> value = pos::typedNumber(text);
    if (!value || !std::isfinite(*value) || !(*value > 0))
        return std::nullopt;
    return value;
}

BoxFormError checkBoxForm(const QString& amountText, const QString& statement)
{
    if (!typedAmount(amountText))
        return BoxFormError::Amount;
    if (statement.trimmed().isEmpty())
        return BoxFormError::Statement;
    return BoxFormError::None;
}

Result<qint64> saveOperation(SqlDb& db, const BoxOperationInput& in)
{
    if (!std::isfinite(in.amount) || !(in.amount > 0))
        return Failure::ofKey(QStringLiteral("InvalidAmountEntered"), QStringLiteral("amount %1").arg(in.amount));
    const int type = int(in.operation);
    return db.transaction([&](Tx& tx) -> Result<qint64> {
        SqlDb& d = tx.db();
        const qint64 id = d.insertData(QStringLiteral("INSERT INTO fromboxmoney (amount, date, time, byn, type) "
                                                      "VALUES (?, ?, ?, ?, ?)"),
                                       {in.amount, in.date, in.time, in.statement, type})
                              .value();
        const Direction dir = in.operation == BoxOperation::Deposit ? Direction::In : Direction::Out;
        post(d, {Kind::Frombox, dir, in.amount, in.date, in.time, in.statement, id}).value();
        return id;
    });
}

} // namespace cashbox
