#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

// The configuration asset ".env": lines KEY=value that the deployment
// provides (it is never part of the repository). Read once at start.
namespace config {

// The files tried, in order: ".env" in the program's folder, then
// "belvoqpos/.env" in the user's configuration folder.
QStringList searchPaths();
// Tests point the search elsewhere; an empty list restores the default.
void setSearchPaths(const QStringList& files);

// Reads the first file of searchPaths() that exists. A missing file, or one
// without any KEY=value line, fails with a text that names the files tried.
Status load();
// Reads one file (the same rules).
Status loadFrom(const QString& file);
// The file last read, empty before.
QString loadedFrom();

// A value, or `fallback` when the key is missing.
QString value(const QString& key, const QString& fallback = {});

// The hosted backend's endpoint ("BASE_URL", else "default_url") and public
// client key ("API_KEY", else "default_key").
QString baseUrl();
QString apiKey();
// The 16-character key of the enciphered user records ("USERS_CIPHER_KEY");
// empty when the deployment gives none.
QString usersCipherKey();

} // namespace config
