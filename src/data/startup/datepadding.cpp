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

// A date with a one-digit month or day is 8 or 9 characters long
// ("2024-3-7", "2024-03-7"): the rows that may want padding are those, kept
// in an index of their own that a padded file leaves empty, so that a
// start finds them with one seek a table, whatever the years the file
// holds, and finds every one of them, whenever and however it was written.
QString unpaddedTest(const QString& column)
{
    return QStringLiteral("length(%1) BETWEEN 8 AND 9").arg(column);
}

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

QStringList unpaddedDateIndexes()
{
    QStringList statements;
    for (const DatedColumn& d : datedColumns) {
        const QString column = QString::fromLatin1(d.column);
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2_unpadded ON %1 (%2) WHERE %3")
                          .arg(QString::fromLatin1(d.table), column, unpaddedTest(column));
    }
    return statements;
}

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
