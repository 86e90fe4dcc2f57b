#include "ui/reports/reportperiodprefs.h"

#include "base/helpers.h"
#include "base/prefs.h"

#include <QDate>

namespace reportperiodprefs {

QString today()
{
    return pos::arabicToEnglishNumbers(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

namespace {

// A day of the calendar written "yyyy-MM-dd": ten characters, digits and
// the two "-" in their places.
bool isStoredDay(const QString& text)
{
    if (text.size() != 10)
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        const QChar c = text.at(i);
        if (dash ? c != QLatin1Char('-') : (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace

QString storedFrom()
{
    const std::optional<QString> stored = prefs::text(fromKey);
    if (!stored)
        return today();
    // The fetches compare dates as texts: a start kept in another form
    // ("01/01/2020", "2024-3-7") would select the wrong rows.
    const QString date = pos::arabicToEnglishNumbers(*stored);
    return isStoredDay(date) ? date : today();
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
