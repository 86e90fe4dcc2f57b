/*
 * Checks how the stored app_language code becomes a locale, how a code is saved, and which locales
 * are supported. loadLanguage accepts the exact codes "ar", "en" and "fr" and answers ar_SA for
 * the other values tried here. The tests that store a code share one preference, so their fixture
 * removes it after each of them.
 */
#include "base/prefs.h"
#include "base/texts/languagemanager.h"

#include <QSettings>

#include <gtest/gtest.h>

using texts::Locale;

class LanguagePreference : public ::testing::Test {
protected:
    void TearDown() override { prefs::remove(QStringLiteral("app_language")); }
};

TEST_F(LanguagePreference, StoredCodeSelectsASupportedLocale)
{
    struct Case {
        // Keeps an absent preference apart from a stored empty string; both lead to ar_SA.
        std::optional<const char*> stored; // none: the preference is absent
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, "ar_SA"}, {"", "ar_SA"},     {"ar", "ar_SA"},    {"en", "en_US"},
        {"fr", "fr_FR"},         {"EN", "ar_SA"},   {"Fr", "ar_SA"},    {"en_US", "ar_SA"},
        {"de", "ar_SA"},         {" fr", "ar_SA"},  {"fr ", "ar_SA"},   {"arabic", "ar_SA"},
    };
    for (const Case& c : cases) {
        if (c.stored)
            prefs::setText(QStringLiteral("app_language"), QString::fromLatin1(*c.stored));
        else
            prefs::remove(QStringLiteral("app_language"));
        EXPECT_EQ(LanguageManager::loadLanguage().name(), QString::fromLatin1(c.expected))
            << (c.stored ? *c.stored : "(absent)");
        // An odd value is not rewritten by reading it.
        if (c.stored) {
            // Read after loadLanguage(): a stored "EN" is still "EN", although the locale chosen
            // was ar_SA.
            EXPECT_EQ(prefs::text(QStringLiteral("app_language")), QString::fromLatin1(*c.stored));
        }
    }
}

TEST_F(LanguagePreference, SavedCodeIsInTheFileAndReadBack)
{
    LanguageManager::saveLanguage(QStringLiteral("fr"));
    EXPECT_EQ(LanguageManager::loadLanguage(), (Locale{QStringLiteral("fr"), QStringLiteral("FR")}));
    // Opens the settings file by its path, so the key is checked without going through
    // prefs::text.
    const QSettings file(prefs::filePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("app_language")).toString(), QStringLiteral("fr"));
    LanguageManager::saveLanguage(QStringLiteral("en"));
    EXPECT_EQ(LanguageManager::loadLanguage().name(), QStringLiteral("en_US"));
}

TEST(LanguageLocales, SupportedAndDefault)
{
    QStringList names;
    for (const Locale& l : LanguageManager::supportedLocales())
        names << l.name();
    // The order counts in this comparison, and the default locale is not the first one.
    EXPECT_EQ(names, (QStringList{QStringLiteral("en_US"), QStringLiteral("ar_SA"), QStringLiteral("fr_FR")}));
    EXPECT_EQ(LanguageManager::defaultLocale().name(), QStringLiteral("ar_SA"));
    // The country does not decide: fr_CA passes though only fr_FR is listed. The case of the
    // language does, so "FR" is refused.
    EXPECT_TRUE(texts::isSupported(Locale{QStringLiteral("fr"), QStringLiteral("CA")}));
    EXPECT_FALSE(texts::isSupported(Locale{QStringLiteral("FR"), {}}));
    EXPECT_FALSE(texts::isSupported(Locale{QStringLiteral("de"), {}}));
}
