#include "support/datafile.h"

#include "data/selsec.h"

#include <gtest/gtest.h>

namespace support {

QString freshDataFile(const QTemporaryDir& dir, const QString& name)
{
    SqlDb::closeAll();
    const QString path = dir.filePath(name);
    const Status created = SqlDb::createDataFile(path);
    EXPECT_TRUE(created.ok()) << created.failure().detail.toStdString();
    SqlDb db;
    const Status users = selsec::createUserTables(db);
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

} // namespace support
