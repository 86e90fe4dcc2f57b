/*
 * Gives tests a fresh data file and short ways to read it back. The readers go through query,
 * which reports a failed statement as an expectation and then gives no rows, so the test runs on.
 * FileHeldElsewhere locks the bound file from a second SQLite connection for as long as it lives.
 */
#include "support/datafile.h"

#include "base/money.h"
#include "data/selsec.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace support {

QString freshDataFile(const QTemporaryDir& dir, const QString& name)
{
    // Connections left open on an earlier file are closed before the new one is made.
    SqlDb::closeAll();
    const QString path = dir.filePath(name);
    const Status created = SqlDb::createDataFile(path);
    EXPECT_TRUE(created.ok()) << created.failure().detail.toStdString();
    SqlDb db;
    const Status users = selsec::createLoginTables(db);
    EXPECT_TRUE(users.ok()) << users.failure().detail.toStdString();
    return path;
}

Rows query(const QString& sql, const QVariantList& args)
{
    SqlDb db;
    auto r = db.readData(sql, args);
    EXPECT_TRUE(r.ok()) << sql.toStdString() << ": " << (r.ok() ? "" : r.failure().detail.toStdString());
    return r.ok() ? r.value() : Rows();
}

qint64 scalarInt(const QString& sql, const QVariantList& args)
{
    const Rows rows = query(sql, args);
    // No row reads as 0, which this call alone cannot tell from a stored 0.
    if (rows.isEmpty() || rows.first().isEmpty())
        return 0;
    return rows.first().values().first().toLongLong();
}

double scalarReal(const QString& sql, const QVariantList& args)
{
    const Rows rows = query(sql, args);
    if (rows.isEmpty() || rows.first().isEmpty())
        return 0;
    return rows.first().values().first().toDouble();
}

QStringList rowLines(const QString& sql, const QVariantList& args)
{
    QStringList out;
    for (const Row& r : query(sql, args)) {
        QStringList cells;
        for (const QVariant& v : r.values()) {
            // Null is tested first, as its toString would be empty and look like an empty text. A
            // row of 7, null and "a" gives 7|null|a.
            if (v.isNull())
                cells << QStringLiteral("null");
            else if (v.typeId() == QMetaType::Double)
                cells << money::decimalText(v.toDouble());
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString queryPlan(const QString& sql, const QVariantList& args)
{
    QStringList steps;
    // SQLite only plans the statement here and does not run it; `detail` holds the readable text
    // of a step.
    for (const Row& r : query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, args))
        steps << r.text(QStringLiteral("detail"));
    return steps.join(QLatin1Char('\n'));
}

QString tablesText(const QList<std::pair<const char*, const char*>>& tables)
{
    QStringList out;
    for (const auto& [name, sql] : tables) {
        // The label goes in front of the single rows, so a difference between two texts shows
        // which table it is in.
        for (const QString& row : rowLines(QString::fromLatin1(sql)))
            out << QString::fromLatin1(name) + QStringLiteral(": ") + row;
    }
    return out.join(QLatin1Char('\n'));
}

FileHeldElsewhere::FileHeldElsewhere(int waitMs)
{
    // Opens the path SqlDb is bound to, so a data file has to be bound before this object is made.
    EXPECT_EQ(sqlite3_open_v2(SqlDb::boundPath().toUtf8().constData(), &m_other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // Lets this connection wait up to 10 seconds for others to finish before the lock is given up
    // as failed.
    sqlite3_busy_timeout(m_other, 10000);
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read or
    // write.
    m_held = sqlite3_exec(m_other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    EXPECT_TRUE(m_held) << sqlite3_errmsg(m_other);
    qputenv("POS_LOCK_WAIT_MS", QByteArray::number(waitMs));
}

FileHeldElsewhere::~FileHeldElsewhere()
{
    // The wait setting goes away with the lock, so later tests do not inherit it.
    qunsetenv("POS_LOCK_WAIT_MS");
    sqlite3_exec(m_other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_other);
}

} // namespace support
