#pragma once

#include "base/texts/language.h"

#include <QString>
#include <QStringView>

// The message catalogue as generated data (base/texts/s.cpp, built from
// catalogue.json and extra/*.json) and the lookups over it. Screens read texts
// through `S`; this is for code that holds a key as data.
namespace texts::catalogue {

// Generated: the number of keys, the key of an entry (entries are sorted by
// key, case-sensitively), and the text of an entry in one table (a null view
// when that table lacks the key). `table` is a Language as an int.
int size();
QStringView keyAt(int index);
QStringView rawText(int table, int index);

// The entry of a key (exact, case-sensitive), or -1.
int indexOf(QStringView key);
// Whether `language`'s table has a text of its own for the entry.
bool has(Language language, int index);
// The entry's text in `language`, or its English text when that table lacks it.
QString text(Language language, int index);
// The entry's text in the current language, English when the current locale
// has no table or its table lacks the key.
QString text(int index);

} // namespace texts::catalogue
