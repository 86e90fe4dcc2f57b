#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

// Expenses (`Masrofat`): the account charged (free text: an account exists
// by being named), a statement, a date, the payment method and the amount.
// An expense paid in cash also comes out of the cash box, with its journal
// row of kind "masrof", when the workstation's expenses switch (`isOn2`) is
// on; card and cheque expenses never touch the box.
namespace cashbox {

// `Masrofat.mas_type`. The expense screen's own codes: other screens number
// their payment methods otherwise.
enum class ExpenseMethod {
    Cash = 1,
    Card = 2,
    Cheque = 3,
};

// The first field of the expense form that stops a save, in the order the
// screen tests them: the account, the statement, the amount (no number
// above 0 at the shop's `places` decimals). Blank texts count as empty.
enum class ExpenseFormError {
    None,
    Account,
    Statement,
    Amount,
};
ExpenseFormError checkExpenseForm(const QString& account, const QString& statement, const QString& amountText,
                                  int places);

// Which question comes before a save.
enum class ExpenseQuestion {
    Confirmation, // card, cheque, or cash within the balance
    OverBalance,  // cash above the balance: a warning, the save may still go on
};
// Reads the balance now for a cash expense (never an older reading), and
// compares.
Result<ExpenseQuestion> questionBefore(SqlDb& db, ExpenseMethod method, double amount);

struct ExpenseInput {
    QString account;    // `foracc`
    QString statement;  // `byn`, and `couse` of the journal row
    QString date;       // "yyyy-MM-dd", the date chosen
    QString time;       // "HH:mm:ss", the time of saving
    ExpenseMethod method = ExpenseMethod::Cash;
    double amount = 0;  // as typed; written cut to `places` decimals
    bool boxSwitchOn = false; // `isOn2` as the screen read it
    int places = 2;     // the shop's decimal places
};

// Writes the expense and, for cash with the switch on, the balance change
// and its journal row, in one unit of work. Gives the new `mas_id`. The
// amount is written cut to the shop's decimals (posting::postedAmount), in
// the expense and the journal alike; one that is not above 0 there
// ("InvalidAmountEntered") or an empty account or statement is refused and
// writes nothing.
Result<qint64> saveExpense(SqlDb& db, const ExpenseInput& input);

// The account names recorded so far that contain `text` (case-insensitive
// for Latin letters), each once, in the order of their first expense; at
// most `limit`. Nothing for an empty text. Rows of one column `foracc`.
Result<Rows> getSuggestionss(SqlDb& db, const QString& text, int limit = 50);

} // namespace cashbox
