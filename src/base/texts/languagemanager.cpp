/*
 * Keeps the chosen language code in the preferences and maps it back to a full locale. It only
 * reads and stores the choice; making a locale current is left to texts::load().
 */
#include "base/texts/languagemanager.h"

#include "base/prefs.h"

namespace {

const QString kPreference = QStringLiteral("app_language");

} // namespace

const QList<texts::Locale>& LanguageManager::supportedLocales()
{
    static const QList<texts::Locale> locales{
        {QStringLiteral("en"), QStringLiteral("US")},
        {QStringLiteral("ar"), QStringLiteral("SA")},
        {QStringLiteral("fr"), QStringLiteral("FR")},
    };
    return locales;
}

texts::Locale LanguageManager::defaultLocale()
{
    return {QStringLiteral("ar"), QStringLiteral("SA")};
}

texts::Locale LanguageManager::loadLanguage()
{
    // An empty fallback makes an absent key and a stored empty text take the same path to the
    // default.
    const QString stored = prefs::textOr(kPreference, QString());
    if (!stored.isEmpty()) {
        for (const texts::Locale& locale : supportedLocales()) {
            if (locale.languageCode == stored)
                return locale;
        }
    }
    return defaultLocale();
}

// The code is stored unchecked; one that matches no supported locale reads back as the default.
void LanguageManager::saveLanguage(const QString& code)
{
    prefs::setText(kPreference, code);
    prefs::flush();
}
