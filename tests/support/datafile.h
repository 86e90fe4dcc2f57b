#pragma once

#include "data/sqldb.h"

#include <QString>
#include <QTemporaryDir>

namespace support {

// A new data file with the whole schema (and the users tables) in `dir`,
// bound as the data file of the process. Each call closes the connections of
// earlier files, so tests never share state.
QString freshDataFile(const QTemporaryDir& dir, const QString& name = QStringLiteral("shop.BELVOQ"));

// Runs one statement that must succeed; fails the test otherwise.
Rows query(const QString& sql, const QVariantList& args = {});
qint64 scalarInt(const QString& sql, const QVariantList& args = {});
double scalarReal(const QString& sql, const QVariantList& args = {});

} // namespace support
