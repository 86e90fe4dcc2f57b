#pragma once

#include "base/result.h"

#include <QString>
#include <QVariant>

#include <optional>

// The per-workstation preferences store: typed values by key, in an INI file
// "preferences.ini" in the folder "belvoqpos" of the user's configuration
// folder. Keys are written as the program names them, in the general section.
namespace prefs {

// The file in use. Tests point the store at a file of their own.
QString filePath();
void useFile(const QString& path);

bool contains(const QString& key);
void remove(const QString& key);

std::optional<QString> text(const QString& key);
std::optional<qint64> integer(const QString& key);
std::optional<double> real(const QString& key);
std::optional<bool> boolean(const QString& key);

QString textOr(const QString& key, const QString& fallback);
qint64 integerOr(const QString& key, qint64 fallback);
double realOr(const QString& key, double fallback);
bool booleanOr(const QString& key, bool fallback);

void setText(const QString& key, const QString& value);
void setInteger(const QString& key, qint64 value);
void setReal(const QString& key, double value);
void setBoolean(const QString& key, bool value);

// Writes pending changes to the file now.
void flush();

// As flush(), and tells whether the file now holds them: a store that cannot
// be written (a read-only or missing folder) gives `preferencesNotWritten`.
Status save();

} // namespace prefs
