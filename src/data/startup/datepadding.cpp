#include "data/startup/datepadding.h"

#include "base/helpers.h"
#include "data/sqldb.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace startup {
namespace {

// The dated tables of the periods, each with the column its date index
// holds (purchase orders keep their date in `time`).
struct DatedColumn {
    const char* table;
    const char* column;
};
constexpr DatedColumn datedColumns[] = {
    {"fact", "date"},        {"factb", "date"},    {"sandam", "date"},      {"sandmo", "date"},
    {"editboxmoney", "date"}, {"Masrofat", "date"}, {"freturn", "date"},     {"fbreturn", "date"},
    {"expproducts", "date"}, {"bonc2", "time"},    {"editedfact", "dayedit"},
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The four-digit years that begin a date of the column, "yyyy-", found on
// its index one seek a year: from each value found the next seek starts
// past every value of its year.
QStringList yearsOf(SqlDb& db, const QString& table, const QString& column)
{
    const QString next =
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 >= ? ORDER BY %2 LIMIT 1").arg(table, column);
    QStringList years;
    QString from = QStringLiteral("0000");
    for (;;) {
        QString value;
        bool found = false;
        db.streamData(next, {from}, [&](const sqliteraw::Cells& c) {
              value = c.text(0);
              found = true;
              return false;
          })
            .value();
        if (!found || value.isEmpty() || !isDigit(value.at(0)))
            break;
        int digits = 0;
        while (digits < 4 && digits < value.size() && isDigit(value.at(digits)))
            ++digits;
        if (digits < 4) {
            // Not a year: go past every value that starts like this one.
            QString past = value.left(digits + 1);
            if (past.size() == digits) // the value is these few digits alone
                past += QChar(1);
            else
                past[digits] = QChar(past.at(digits).unicode() + 1);
            from = past;
            continue;
        }
        const QString year = value.left(4);
        if (value.size() > 4 && value.at(4) == QLatin1Char('-'))
            years.append(year);
        if (year == QLatin1String("9999"))
            break;
        from = QStringLiteral("%1").arg(year.toInt() + 1, 4, 10, QLatin1Char('0'));
    }
    return years;
}

struct Unpadded {
    qint64 rowid = 0;
    QString text;
};

QList<Unpadded> unpaddedOf(SqlDb& db, const QString& table, const QString& column, const QString& year)
{
    const UnpaddedRead read = unpaddedDatesOf(table, column, year);
    return db
        .readInto<Unpadded>(read.sql, read.args,
                            [](const sqliteraw::Cells& c) { return Unpadded{c.integer(0), c.text(1)}; })
        .value();
}

// Writes `padded` over the row's text while the row still holds it.
void rewrite(SqlDb& db, const QString& table, const QString& column, const Unpadded& row, const QString& padded)
{
    db.updateData(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ? AND %2 = ?").arg(table, column),
                  {padded, row.rowid, row.text})
        .value();
}

void padDates(SqlDb& db, const QString& table, const QString& column)
{
    for (const QString& year : yearsOf(db, table, column)) {
        for (const Unpadded& row : unpaddedOf(db, table, column, year)) {
            const QString padded = pos::padDate(row.text);
            if (padded.size() == 10 && QDate::fromString(padded, QStringLiteral("yyyy-MM-dd")).isValid())
                rewrite(db, table, column, row, padded);
        }
    }
}

// The last cash-journal row whose time a start has checked, kept in the
// settings row: the journal's rows are numbered upward and never numbered
// again, so every row above it was written since. -1 when the file has no
// such mark (no settings row, or the column could not be appended): the
// whole journal is read then.
qint64 checkedJournalRow(SqlDb& db)
{
    qint64 mark = -1;
    const Status read = db.streamData(QStringLiteral("SELECT journaltimes FROM iadadat WHERE mas_id = 1"), {},
                                      [&](const sqliteraw::Cells& c) {
                                          mark = c.integer(0);
                                          return false;
                                      });
    return read ? mark : -1;
}

// The cash journal's times with a one-digit part: no index holds them, so
// only the rows written since the last start are read for them, on their
// row numbers.
void padJournalTimes(SqlDb& db)
{
    const QString table = QStringLiteral("editboxmoney");
    const QString column = QStringLiteral("time");
    const qint64 checked = checkedJournalRow(db);
    const QList<Unpadded> rows =
        db.readInto<Unpadded>(QStringLiteral("SELECT rowid, time FROM editboxmoney WHERE rowid > ? AND length(time) BETWEEN 5 AND 7"),
                              {std::max<qint64>(checked, 0)},
                              [](const sqliteraw::Cells& c) { return Unpadded{c.integer(0), c.text(1)}; })
            .value();
    for (const Unpadded& row : rows) {
        const QString padded = pos::padTime(row.text);
        if (row.text.count(QLatin1Char(':')) == 2 && padded.size() == 8 && QTime::fromString(padded, QStringLiteral("HH:mm:ss")).isValid())
            rewrite(db, table, column, row, padded);
    }
    if (checked < 0)
        return;
    qint64 last = 0;
    db.streamData(QStringLiteral("SELECT max(rowid) FROM editboxmoney"), {}, [&](const sqliteraw::Cells& c) {
          last = c.integer(0);
          return false;
      })
        .value();
    if (last > checked)
        db.updateData(QStringLiteral("UPDATE iadadat SET journaltimes = ? WHERE mas_id = 1"), {last}).value();
}

} // namespace

UnpaddedRead unpaddedDatesOf(const QString& table, const QString& column, const QString& year)
{
    QStringList terms;
    UnpaddedRead read;
    for (int month = 1; month <= 9; ++month) {
        terms << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
        read.args << QStringLiteral("%1-%2-").arg(year).arg(month) << QStringLiteral("%1-%2.").arg(year).arg(month);
    }
    QStringList days;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 9; ++day) {
            days << QStringLiteral("?");
            read.args << QStringLiteral("%1-%2-%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day);
        }
    }
    terms << QStringLiteral("%1 IN (%2)").arg(column, days.join(QLatin1Char(',')));
    read.sql = QStringLiteral("SELECT rowid, %2 FROM %1 WHERE %3").arg(table, column, terms.join(QStringLiteral(" OR ")));
    return read;
}

Status padStoredDates(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        for (const DatedColumn& d : datedColumns)
            padDates(tx.db(), QString::fromLatin1(d.table), QString::fromLatin1(d.column));
        padJournalTimes(tx.db());
    });
}

} // namespace startup
