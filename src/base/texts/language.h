#pragma once

#include <QChar>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The UI language of the running program: the current locale name, which of
// the three message tables it selects, and the number symbols of the language.
// Everything here runs on the UI thread.
namespace texts {

// The message tables, in the order of the generated data.
enum class Language { Arabic, English, French };

// A language code with an optional country code ("ar", "ar_SA").
struct Locale {
    QString languageCode;
    QString countryCode; // empty when there is none

    // The language code alone, or language code, "_" and country code.
    QString name() const;
    // Splits a locale name at its first "_" or "-" ("fr_CA", "fr-CA", "de").
    static Locale fromName(QStringView name);

    bool operator==(const Locale&) const = default;
};

// "ar", "en" or "fr".
QString codeOf(Language language);

// The languages the program offers, in this order: en, ar, fr.
QList<Language> supportedLanguages();
// True when the locale's language code is exactly "en", "ar" or "fr"; the
// country plays no part.
bool isSupported(const Locale& locale);

// The names under which a locale name is looked up, in this order: the name
// itself, its canonical form, its language part in lower case. Duplicates are
// kept, as each is one try.
QList<QString> candidateNames(QStringView name);
// A name of four characters or fewer stays as it is; a longer one whose third
// or fourth character is "_" or "-" becomes the part before it, "_" and the
// part after it (upper-cased when shorter than four characters).
QString canonicalName(QStringView name);
// The table of a locale name: the first candidate name that is exactly "ar",
// "en" or "fr" ("fr_CA" gives French); none for any other language.
std::optional<Language> tableFor(QStringView name);

// Makes `locale` the current one: the current locale name becomes the
// canonical form of its name (so "fr_CA" stays "fr_CA" and still reads the
// French texts), and the default QLocale follows its language. Gives false
// when no table serves that locale; every text is then the English one.
bool load(const Locale& locale);

// The current locale name. It is "ar" until the first load, the program's
// default language.
QString localeName();
// The table in use; none when the current locale has no table of its own.
std::optional<Language> currentLanguage();

// Decimal mark and thousands separator of a money or quantity text in the
// current language: "." and "," in Arabic and English, "," and U+202F (narrow
// no-break space) in French. Digits are the Western 0 to 9 in every language.
struct NumberSymbols {
    QChar decimalPoint;
    QChar groupSeparator;
};
NumberSymbols numberSymbols();
NumberSymbols numberSymbolsFor(std::optional<Language> language);

// The Qt locale that number, date and calendar widgets follow for a language:
// one with Western digits and the symbols above (Arabic: ar_AE, English:
// en_US, French: fr_FR). texts::load sets it as QLocale's default.
QLocale qtLocaleFor(std::optional<Language> language);

} // namespace texts

namespace pos {

// True when the current locale name is exactly "ar".
bool isaAr();

} // namespace pos
