#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class SqlDb;

namespace support {

// The rows of `sql` in the order the statement gives them, and its columns
// in their order, one "a|b|c" line per row: null as "null", a number as its
// shortest exact text. A statement that fails fails the test.
QStringList orderedRowLines(SqlDb& db, const QString& sql, const QVariantList& args = {});

} // namespace support
