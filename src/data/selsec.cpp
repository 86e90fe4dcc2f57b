#include "data/selsec.h"

#include "data/sqldb.h"

namespace selsec {

const QStringList& permissionColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("ison")};
        for (int i = 2; i <= 50; ++i) {
            if (i == 10 || i == 36)
                continue;
            c << QStringLiteral("ison%1").arg(i);
        }
        return c;
    }();
    return columns;
}

Status createUserTables(SqlDb& db)
{
    static const QString artists = QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS artists (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  username TEXT NOT NULL,
  pass TEXT NOT NULL,
  state INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL
))SQL");
    static const QString salhyat = QStringLiteral(R"SQL(
CREATE TABLE IF NOT EXISTS salhyat (
  id_aml INTEGER NOT NULL,
  ison INTEGER NOT NULL DEFAULT 0,
  ison2 INTEGER NOT NULL DEFAULT 0,
  ison3 INTEGER NOT NULL DEFAULT 0,
  ison4 INTEGER NOT NULL DEFAULT 0,
  ison5 INTEGER NOT NULL DEFAULT 0,
  ison6 INTEGER NOT NULL DEFAULT 0,
  ison7 INTEGER NOT NULL DEFAULT 0,
  ison8 INTEGER NOT NULL DEFAULT 0,
  ison9 INTEGER NOT NULL DEFAULT 0,
  ison11 INTEGER NOT NULL DEFAULT 0,
  ison12 INTEGER NOT NULL DEFAULT 0,
  ison13 INTEGER NOT NULL DEFAULT 0,
  ison14 INTEGER NOT NULL DEFAULT 0,
  ison15 INTEGER NOT NULL DEFAULT 0,
  ison16 INTEGER NOT NULL DEFAULT 0,
  ison17 INTEGER NOT NULL DEFAULT 0,
  ison18 INTEGER NOT NULL DEFAULT 0,
  ison19 INTEGER NOT NULL DEFAULT 0,
  ison20 INTEGER NOT NULL DEFAULT 0,
  ison21 INTEGER NOT NULL DEFAULT 0,
  ison22 INTEGER NOT NULL DEFAULT 0,
  ison23 INTEGER NOT NULL DEFAULT 0,
  ison24 INTEGER NOT NULL DEFAULT 0,
  ison25 INTEGER NOT NULL DEFAULT 0,
  ison26 INTEGER NOT NULL DEFAULT 0,
  ison27 INTEGER NOT NULL DEFAULT 0,
  ison28 INTEGER NOT NULL DEFAULT 0,
  ison29 INTEGER NOT NULL DEFAULT 0,
  ison30 INTEGER NOT NULL DEFAULT 0,
  ison31 INTEGER NOT NULL DEFAULT 0,
  ison32 INTEGER NOT NULL DEFAULT 0,
  ison33 INTEGER NOT NULL DEFAULT 0,
  ison34 INTEGER NOT NULL DEFAULT 0,
  ison35 INTEGER NOT NULL DEFAULT 0,
  ison37 INTEGER NOT NULL DEFAULT 0,
  ison38 INTEGER NOT NULL DEFAULT 0,
  ison39 INTEGER NOT NULL DEFAULT 0,
  ison40 INTEGER NOT NULL DEFAULT 0,
  ison41 INTEGER NOT NULL DEFAULT 0,
  ison42 INTEGER NOT NULL DEFAULT 0,
  ison43 INTEGER NOT NULL DEFAULT 0,
  ison44 INTEGER NOT NULL DEFAULT 0,
  ison45 INTEGER NOT NULL DEFAULT 0,
  ison46 INTEGER NOT NULL DEFAULT 0,
  ison47 INTEGER NOT NULL DEFAULT 0,
  ison48 INTEGER NOT NULL DEFAULT 0,
  ison49 INTEGER NOT NULL DEFAULT 0,
  ison50 INTEGER NOT NULL DEFAULT 0,
  FOREIGN KEY (id_aml) REFERENCES artists(id)
))SQL");
    // Each creation stands alone: one failing does not keep the other back.
    Status a = db.execute(artists);
    Status s = db.execute(salhyat);
    if (!a)
        return a;
    return s;
}

} // namespace selsec
