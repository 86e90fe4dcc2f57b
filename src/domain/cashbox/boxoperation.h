#pragma once

#include "base/result.h"

#include <QString>

#include <optional>

class SqlDb;

// The deposits and withdrawals of the cash box screen (`fromboxmoney`), each
// with its one journal row of kind "frombox". No switch applies to them.
namespace cashbox {

enum class BoxOperation {
    Deposit = 1,    // `type` 1: money put into the box
    Withdrawal = 2, // `type` 2: money taken out
};

// An amount typed into a money field: a number above 0 (Western or
// Arabic-Indic digits); none for an empty text, a lone ".", 0 or anything
// that is no number.
std::optional<double> typedAmount(const QString& text);

// The first field of the cash box form that stops a save: the amount (empty
// or not above 0), else the statement (empty or blank).
enum class BoxFormError {
    None,
    Amount,
    Statement,
};
BoxFormError checkBoxForm(const QString& amountText, const QString& statement);

struct BoxOperationInput {
    BoxOperation operation = BoxOperation::Deposit;
    double amount = 0;  // above 0
    QString date;       // the operation date chosen, "yyyy-MM-dd"
    QString time;       // the time of saving, "HH:mm:ss"
    QString statement;  // `byn`, and `couse` of the journal row
};

// Writes the `fromboxmoney` row, then its journal row pointing to it and the
// balance change, in one unit of work: all of it or nothing. Gives the new
// `fromboxmoney` id. An amount not above 0 is refused and writes nothing.
Result<qint64> saveOperation(SqlDb& db, const BoxOperationInput& input);

} // namespace cashbox
