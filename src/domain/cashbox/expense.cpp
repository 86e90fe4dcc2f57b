/*
 * Checks an expense form, picks the question to ask before saving, writes the expense and suggests
 * account names from earlier ones. The form check and the question write nothing; saveExpense
 * tests the texts and the amount again itself, but does not compare the amount with the balance.
 */
#include "domain/cashbox/expense.h"

#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/cashbox/boxoperation.h"
#include "domain/posting/postingguard.h"

namespace cashbox {

ExpenseFormError checkExpenseForm(const QString& account, const QString& statement, const QString& amountText,
                                  int places)
{
    if (account.trimmed().isEmpty())
        return ExpenseFormError::Account;
    if (statement.trimmed().isEmpty())
        return ExpenseFormError::Statement;
    if (!typedAmount(amountText, places))
        return ExpenseFormError::Amount;
    return ExpenseFormError::None;
}

Result<ExpenseQuestion> questionBefore(SqlDb& db, ExpenseMethod method, double amount)
{
    if (method != ExpenseMethod::Cash)
        return ExpenseQuestion::Confirmation;
    // A balance that cannot be read is passed on as a failure, not taken as 0, which would raise a
    // false warning.
    auto balance = readBalance(db);
    if (!balance)
        return balance.failure();
    // Spending the exact balance is no warning: with 100 in the box, 100 asks for confirmation and
    // 100.01 is over.
    return amount > balance.value() ? ExpenseQuestion::OverBalance : ExpenseQuestion::Confirmation;
}

Result<qint64> saveExpense(SqlDb& db, const ExpenseInput& in)
{
    // Trimming serves the test alone; the texts are stored as given.
    if (in.account.trimmed().isEmpty() || in.statement.trimmed().isEmpty())
        return Failure::ofKey(QStringLiteral("fillfield"), QStringLiteral("expense without account or statement"));
    // At 2 places 12.349 is written as 12.34, and 0.004 is refused because nothing above 0 is
    // left.
    const Result<double> taken = posting::postedAmount(in.amount, in.places, QStringLiteral("expense"));
    if (!taken)
        return taken.failure();
    const double amount = taken.value();
    return db.transaction([&](Tx& tx) -> Result<qint64> {
        SqlDb& d = tx.db();
        // The expense goes in first because its journal row needs the new id.
        const qint64 id = d.insertData(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
                                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                                       {in.account, in.statement, in.date, in.time, int(in.method), amount})
                              .value();
        if (in.method == ExpenseMethod::Cash && in.boxSwitchOn)
            post(d, {Kind::Masrof, Direction::Out, amount, in.date, in.time, in.statement, id}, in.places).value();
        return id;
    });
}

Result<Rows> getSuggestionss(SqlDb& db, const QString& text, int limit)
{
    if (text.isEmpty())
        return Rows();
    // Grouping gives a name once and lets it sort by its first expense: Rent (3), Fuel (5), Rent
    // (9) gives Rent, Fuel.
    return db.readData(QStringLiteral("SELECT foracc FROM Masrofat WHERE %1 "
                                      "GROUP BY foracc ORDER BY MIN(mas_id) LIMIT ?")
                           .arg(likepattern::contains(QStringLiteral("foracc"))),
                       {likepattern::anywhere(text), limit});
}

} // namespace cashbox
