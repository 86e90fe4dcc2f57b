/*
 * Reads the expenses of a period and shapes them into named rows for documents. The full list and
 * the one-account list share one statement and differ only in an added condition, while the
 * per-account report groups in SQL. Totals are summed as rows stream in, so each total covers the
 * rows returned with it.
 */
#include "domain/reports/expensereports.h"

#include "data/sqldb.h"
#include "domain/reports/reportsql.h"

namespace reportdata {
namespace {

// `condition` is pasted into the SQL right after `?2`, so it must be fixed SQL text that starts
// with a blank; its values belong in `args` from the third place on.
Result<ExpenseList> expenses(SqlDb& db, const QString& condition, const QVariantList& args)
{
    // The callback reads columns by position, so this SELECT and the indexes below must change
    // together.
    const QString sql = QStringLiteral("SELECT mas_id, foracc, byn, date, %1 FROM Masrofat "
                                       "WHERE date BETWEEN ?1 AND ?2%2 ORDER BY mas_id")
                            .arg(reportsql::number(QStringLiteral("amount")), condition);
    ExpenseList out;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        ExpenseRow r;
        r.mas_id = c.integer(0);
        r.foracc = c.text(1);
        r.byn = c.text(2);
        r.date = c.text(3);
        r.amount = c.real(4);
        out.total += r.amount;
        out.rows.append(std::move(r));
        return true;
    });
    // A read that fails midway drops the rows already gathered, so no partial total gets out.
    if (!read)
        return read.failure();
    return out;
}

} // namespace

Result<ExpenseList> fetmasrof(SqlDb& db, const Period& period)
{
    return expenses(db, QString(), {period.from, period.to});
}

Result<ExpenseList> accountExpenses(SqlDb& db, const Period& period, const QString& account)
{
    // The name is bound as `?3`, so quotes in it stay plain text.
    return expenses(db, QStringLiteral(" AND foracc = ?3"), {period.from, period.to, account});
}

Result<AccountTotals> expensesByAccount(SqlDb& db, const Period& period)
{
    // GROUP BY compares texts byte for byte: "Rent" and "rent " are two.
    const QString sql = QStringLiteral("SELECT foracc, TOTAL(%1) FROM Masrofat WHERE date BETWEEN ?1 AND ?2 "
                                       "GROUP BY foracc ORDER BY MIN(mas_id)")
                            .arg(reportsql::number(QStringLiteral("amount")));
    // Amounts of 100 for Rent, 20 for Fuel and 50 for Rent, in `mas_id` order, give Rent 150, then
    // Fuel 20, and a total of 170.
    AccountTotals out;
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        AccountTotal a{c.text(0), c.real(1)};
        out.total += a.total_amount;
        out.rows.append(std::move(a));
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

Rows rowsOf(const QList<ExpenseRow>& rows)
{
    // Built on the first call and used for every row after it; the values below must follow the
    // same order.
    static const auto names = QSharedPointer<const QStringList>::create(QStringList{
        QStringLiteral("mas_id"), QStringLiteral("foracc"), QStringLiteral("byn"), QStringLiteral("date"),
        QStringLiteral("amount")});
    Rows out;
    out.reserve(rows.size());
    for (const ExpenseRow& r : rows)
        out.append(Row(names, {r.mas_id, r.foracc, r.byn, r.date, r.amount}));
    return out;
}

Rows rowsOf(const QList<AccountTotal>& rows)
{
    static const auto names = QSharedPointer<const QStringList>::create(
        QStringList{QStringLiteral("foracc"), QStringLiteral("total_amount")});
    Rows out;
    out.reserve(rows.size());
    for (const AccountTotal& r : rows)
        out.append(Row(names, {r.foracc, r.total_amount}));
    return out;
}

} // namespace reportdata
