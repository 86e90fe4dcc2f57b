#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>

class SqlDb;

// The expense reports of a period, read from `Masrofat`: every expense,
// the expenses summed per account, and the expenses of one account. An
// amount that is no number counts 0. Each report is one statement.
namespace reportdata {

// One expense, as the expense documents print it.
struct ExpenseRow {
    qint64 mas_id = 0;
    QString foracc; // the account it was paid for
    QString byn;    // its statement
    QString date;
    double amount = 0;
};

struct ExpenseList {
    QList<ExpenseRow> rows; // in table order
    double total = 0;       // the sum of the rows' amounts
};

// One account of the expenses by account.
struct AccountTotal {
    QString foracc;
    double total_amount = 0;
};

struct AccountTotals {
    QList<AccountTotal> rows; // in the order of each account's first expense of the period
    double total = 0;
};

// Every expense of the period.
Result<ExpenseList> fetmasrof(SqlDb& db, const Period& period);

// The period's expenses summed per account. Accounts are told apart by
// their exact text: case and blanks count.
Result<AccountTotals> expensesByAccount(SqlDb& db, const Period& period);

// The period's expenses of the account named exactly `account`.
Result<ExpenseList> accountExpenses(SqlDb& db, const Period& period, const QString& account);

// The rows as the expense documents take them: `mas_id`, `foracc`, `byn`,
// `date` and `amount`; `foracc` and `total_amount`.
Rows rowsOf(const QList<ExpenseRow>& rows);
Rows rowsOf(const QList<AccountTotal>& rows);

} // namespace reportdata
