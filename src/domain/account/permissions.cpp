/*
 * Moves permission rows between `salhyat` and the process-wide flags. Two fixed column lists drive
 * it: flagColumns() pairs a column with the flag it loads, and savedColumns() gives the columns to
 * write and their order. getsalhyatuser() replaces the flags from a user's row, while
 * Updatesalahyat() writes the row and leaves the flags alone. Rights saved for the user now logged
 * in therefore reach the flags only when the row is loaded again.
 */
#include "domain/account/permissions.h"

#include "base/pos.h"
#include "data/sqldb.h"

#include <QStringList>

namespace account {

const QList<FlagColumn>& flagColumns()
{
    // The list holds the addresses of the flags, not copies of their values, so a write through an
    // entry changes the flag that the rest of the program reads.
    static const QList<FlagColumn> columns{
        {QStringLiteral("ison"), &pos::salison},      {QStringLiteral("ison2"), &pos::salison2},
        {QStringLiteral("ison3"), &pos::salison3},    {QStringLiteral("ison4"), &pos::salison4},
        {QStringLiteral("ison5"), &pos::salison5},    {QStringLiteral("ison6"), &pos::salison6},
        {QStringLiteral("ison7"), &pos::salison7},    {QStringLiteral("ison8"), &pos::salison8},
        {QStringLiteral("ison9"), &pos::salison9},    {QStringLiteral("ison11"), &pos::salison11},
        {QStringLiteral("ison12"), &pos::salison12},  {QStringLiteral("ison13"), &pos::salison13},
        {QStringLiteral("ison14"), &pos::salison14},  {QStringLiteral("ison15"), &pos::salison15},
        {QStringLiteral("ison16"), &pos::salison16},  {QStringLiteral("ison17"), &pos::salison17},
        {QStringLiteral("ison18"), &pos::salison18},  {QStringLiteral("ison19"), &pos::salison19},
        {QStringLiteral("ison21"), &pos::salison21},  {QStringLiteral("ison22"), &pos::salison22},
        {QStringLiteral("ison23"), &pos::salison23},  {QStringLiteral("ison24"), &pos::salison24},
        {QStringLiteral("ison25"), &pos::salison25},  {QStringLiteral("ison26"), &pos::salison26},
        {QStringLiteral("ison27"), &pos::salison27},  {QStringLiteral("ison28"), &pos::salison28},
        {QStringLiteral("ison29"), &pos::salison29},  {QStringLiteral("ison30"), &pos::salison30},
        {QStringLiteral("ison31"), &pos::salison31},  {QStringLiteral("ison32"), &pos::salison32},
        {QStringLiteral("ison33"), &pos::salison33},  {QStringLiteral("ison34"), &pos::salison34},
        {QStringLiteral("ison35"), &pos::salison35},  {QStringLiteral("ison20"), &pos::salison20},
        {QStringLiteral("ison37"), &pos::salison37},  {QStringLiteral("ison38"), &pos::salison38},
        {QStringLiteral("ison39"), &pos::salison39},  {QStringLiteral("ison40"), &pos::salison40},
        {QStringLiteral("ison41"), &pos::salison41},  {QStringLiteral("ison44"), &pos::salison44},
        {QStringLiteral("ison45"), &pos::salison45},
    };
    return columns;
}

const QStringList& savedColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("ison")};
        // Appends the columns from `from` to `to`, both included. With `ison` the calls below give
        // 1 + 8 + 9 + 15 + 1 + 9 = 43 names. Numbers 10 and 36 are skipped, and 20 comes after 35.
        auto range = [&c](int from, int to) {
            for (int i = from; i <= to; ++i)
                c << QStringLiteral("ison%1").arg(i);
        };
        range(2, 9);
        range(11, 19);
        range(21, 35);
        range(20, 20);
        range(37, 45);
        return c;
    }();
    return columns;
}

Rows togetsalahyat(SqlDb& db, qint64 userId)
{
    return db.readData(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {userId}).valueOr({});
}

void clearPermissionFlags()
{
    for (const FlagColumn& f : flagColumns())
        *f.flag = false;
}

void getsalhyatuser(SqlDb& db, qint64 userId)
{
    const Rows rows = togetsalahyat(db, userId);
    // togetsalahyat() gives an empty list for a failed query as well as for a user without a row,
    // so both end here with every flag off.
    if (rows.isEmpty()) {
        clearPermissionFlags();
        return;
    }
    const Row& row = rows.first();
    // Each listed flag is assigned, on or off, so nothing has to be cleared first.
    for (const FlagColumn& f : flagColumns())
        *f.flag = row.integer(f.column) != 0;
}

Status Updatesalahyat(SqlDb& db, qint64 userId, const QList<bool>& values)
{
    const QStringList& columns = savedColumns();
    // Values are bound by position, so a list one value short would shift the rest of the bindings
    // to the wrong columns. It is refused before anything is written.
    if (values.size() != columns.size())
        return Failure::technical(QStringLiteral("permissions: %1 values for %2 columns")
                                      .arg(values.size())
                                      .arg(columns.size()));
    // The statements name only columns of our own fixed list.
    static const QString update = [] {
        QStringList sets;
        for (const QString& c : savedColumns())
            sets << c + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE salhyat SET %1 WHERE id_aml = ?").arg(sets.join(QStringLiteral(", ")));
    }();
    static const QString insert = [] {
        // One mark for id_aml and one for each of the 43 columns, 44 in all. The id inside EXISTS
        // is a further mark, so the insert takes 45 values.
        const QStringList marks(savedColumns().size() + 1, QStringLiteral("?"));
        return QStringLiteral("INSERT INTO salhyat (id_aml, %1) SELECT %2 WHERE EXISTS (SELECT 1 FROM artists WHERE id = ?)")
            .arg(savedColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }();

    QVariantList flags;
    for (bool v : values)
        flags << (v ? 1 : 0);
    return db.transaction([&](Tx& tx) {
        // The update binds the flags first and the id last, and covers all rows of the user. Only
        // when it changed none is a row inserted, with the id bound at both ends: once as id_aml
        // and once for the check in `artists`.
        const int changed = tx.db().updateData(update, flags + QVariantList{userId}).value();
        if (changed == 0)
            tx.db().insertData(insert, QVariantList{userId} + flags + QVariantList{userId}).value();
    });
}

} // namespace account
