#pragma once

#include <QString>

// Where the report centre keeps its period between visits. The key names
// are crossed: "selectedEndDate" holds the start of the period (From) and is
// read back at every opening; "selectedStartDate" holds its end (To), is
// written on every change and never read: each opening starts with To =
// today.
namespace reportperiodprefs {

inline const QString fromKey = QStringLiteral("selectedEndDate");
inline const QString toKey = QStringLiteral("selectedStartDate");

// Today as "yyyy-MM-dd", Western digits.
QString today();

// The stored From, or today when none is stored or the stored text is
// not a day written "yyyy-MM-dd".
QString storedFrom();

void storeFrom(const QString& date);
void storeTo(const QString& date);

} // namespace reportperiodprefs
