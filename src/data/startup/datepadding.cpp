#include "data/startup/datepadding.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "data/startindexes.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace startup {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "yyyy-MM-dd" in ASCII digits: the only form a padded date may take to
// be written.
bool isDayForm(const QString& text)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isAsciiDigit(text.at(i)))
            return false;
    }
    return true;
}

struct Unpadded {
    qint64 rowid = 0;
    QString text;
};

// The rows of one read: a few thousand at a time, so that a file of an
// earlier version whose every date wants padding is mended in pieces.
constexpr int rowsPerRead = 2000;

// Writes `padded` over the row's text while the row still holds it.
void rewrite(SqlDb& db, const QString& table, const QString& column, const Unpadded& row, const QString& padded)
{
    db.updateData(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ? AND %2 = ?").arg(table, column),
                  {padded, row.rowid, row.text})
        .value();
}

void padDates(SqlDb& db, const QString& table, const QString& column)
{
    QString afterText;
    qint64 afterRow = -1;
    for (;;) {
        const UnpaddedRead read = unpaddedDatesOf(table, column, afterText, afterRow);
        const QList<Unpadded> rows =
            db.readInto<Unpadded>(read.sql, read.args,
                                  [](const sqliteraw::Cells& c) { return Unpadded{c.integer(0), c.text(1)}; })
                .value();
        for (const Unpadded& row : rows) {
            const QString padded = pos::padDate(row.text);
            if (isDayForm(padded) && QDate::fromString(padded, QStringLiteral("yyyy-MM-dd")).isValid())
                rewrite(db, table, column, row, padded);
        }
        if (rows.size() < rowsPerRead)
            return;
        afterText = rows.last().text;
        afterRow = rows.last().rowid;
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

UnpaddedRead unpaddedDatesOf(const QString& table, const QString& column, const QString& afterText, qint64 afterRow)
{
    UnpaddedRead read;
    read.sql = QStringLiteral("SELECT rowid, %2 FROM %1 WHERE %3 AND (%2, rowid) > (?, ?) ORDER BY %2, rowid LIMIT %4")
                   .arg(table, column, unpaddedTest(column))
                   .arg(rowsPerRead);
    read.args = {afterText, afterRow};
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
