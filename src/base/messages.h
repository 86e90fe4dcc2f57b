#pragma once

#include <QString>

// Lookups of the message catalogue by key name, for code that holds a key as
// data (a Failure, a table of menu entries). Screens use the generated `S`.
namespace messages {

// The text of `key` in the current language (English when that language
// lacks it); the key itself when the catalogue has no such key.
QString byKey(const QString& key);

// The text shown for a technical failure.
QString genericError();

} // namespace messages
