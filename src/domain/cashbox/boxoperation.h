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

// The same taken at the shop's `places` decimals (money::typedAmount): none
// also for an amount that is 0 there (0.004 at 2 places).
std::optional<double> typedAmount(const QString& text, int places);

// The first field of the cash box form that stops a save: the amount (empty,
// or not above 0 at the shop's `places` decimals), else the statement (empty
// or blank).
enum class BoxFormError {
    None,
    Amount,
    Statement,
};
BoxFormError checkBoxForm(const QString& amountText, const QString& statement, int places);

struct BoxOperationInput {
    BoxOperation operation = BoxOperation::Deposit;
    double amount = 0;  // as typed; written cut to `places` decimals
    QString date;       // the operation date chosen, "yyyy-MM-dd"
    QString time;       // the time of saving, "HH:mm:ss"
    QString statement;  // `byn`, and `couse` of the journal row
    int places = 2;     // the shop's decimal places
};

// Writes the `fromboxmoney` row, then its journal row pointing to it and the
// balance change, in one unit of work: all of it or nothing. Gives the new
// `fromboxmoney` id. The amount is written cut to the shop's decimals
// (posting::postedAmount); one that is not above 0 there is refused
// ("InvalidAmountEntered") and writes nothing.
Result<qint64> saveOperation(SqlDb& db, const BoxOperationInput& input);

} // namespace cashbox
