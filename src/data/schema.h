#pragma once

#include <QString>
#include <QStringList>

// The layout of a new data file.
namespace schema {

// Stored in the file's `user_version` once it has the current layout.
constexpr int currentVersion = 3;

// The creation script of a new file: 42 CREATE TABLE statements in order.
const QString& creationScript();

// The CREATE TABLE statement of one table of the creation script, made
// "CREATE TABLE IF NOT EXISTS" so that a repair can make a missing table with
// exactly the script's columns and key. Empty for a table the script lacks.
QString tableDefinitionIfNotExists(const QString& table);

// The names of the script's tables, in script order.
QStringList tableNames();

} // namespace schema
