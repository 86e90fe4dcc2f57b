#include "ui/reports/reportperiodprefs.h"

#include "base/helpers.h"
#include "base/prefs.h"

#include <QDate>

namespace reportperiodprefs {

QString today()
{
    return pos::arabicToEnglishNumbers(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

QString storedFrom()
{
    const std::optional<QString> stored = prefs::text(fromKey);
    return stored ? pos::arabicToEnglishNumbers(*stored) : today();
}

void storeFrom(const QString& date)
{
    prefs::setText(fromKey, date);
}

void storeTo(const QString& date)
{
    prefs::setText(toKey, date);
}

} // namespace reportperiodprefs
