/*
 * Holds the current locale name and the message table it selects, and derives both from a locale
 * name. load() is the one place that changes them: it makes the name canonical, looks up its table
 * through candidateNames(), and sets Qt's default locale to match. The number symbols and
 * currentLanguage() then follow from that shared state.
 */
#include "base/texts/language.h"

namespace texts {

namespace {

// The two fields belong together: `language` is the table found for `localeName`, and none when
// there is no such table.
struct State {
    QString localeName = QStringLiteral("ar");
    std::optional<Language> language = Language::Arabic;
};

State& state()
{
    static State s;
    return s;
}

// Index of the "_" or "-" that stands third or fourth in a name, or -1.
qsizetype separatorIndex(QStringView name)
{
    // "fr_CA" gives 2 and "fil-PH" gives 3; "en" is too short for either place and gives -1. The
    // size check keeps the index within the name.
    for (qsizetype i : {2, 3}) {
        if (name.size() > i && (name[i] == u'_' || name[i] == u'-'))
            return i;
    }
    return -1;
}

QString languagePart(QStringView name)
{
    const qsizetype sep = separatorIndex(name);
    if (sep >= 0)
        return name.left(sep).toString().toLower();
    // Without a separator only a name of up to three characters is taken as a language code, so
    // "FR" becomes "fr" while a longer word keeps its case.
    if (name.size() < 4)
        return name.toString().toLower();
    return name.toString();
}

} // namespace

QString Locale::name() const
{
    if (countryCode.isEmpty())
        return languageCode;
    return languageCode + u'_' + countryCode;
}

// Splits at the first separator wherever it stands, so "zh_Hant_TW" gives "zh" and "Hant_TW".
Locale Locale::fromName(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u'_' || name[i] == u'-')
            return Locale{name.left(i).toString(), name.mid(i + 1).toString()};
    }
    return Locale{name.toString(), {}};
}

QString codeOf(Language language)
{
    switch (language) {
    case Language::Arabic:
        return QStringLiteral("ar");
    case Language::English:
        return QStringLiteral("en");
    case Language::French:
        return QStringLiteral("fr");
    }
    return {};
}

QList<Language> supportedLanguages()
{
    return {Language::English, Language::Arabic, Language::French};
}

bool isSupported(const Locale& locale)
{
    for (Language l : supportedLanguages()) {
        if (locale.languageCode == codeOf(l))
            return true;
    }
    return false;
}

QString canonicalName(QStringView name)
{
    if (name.size() <= 4)
        return name.toString();
    const qsizetype sep = separatorIndex(name);
    if (sep < 0)
        return name.toString();
    QString after = name.mid(sep + 1).toString();
    // Short parts are taken as country codes: "fr-ca" becomes "fr_CA", while "zh-hant" becomes
    // "zh_hant" with its case kept.
    if (after.size() < 4)
        after = after.toUpper();
    return name.left(sep).toString() + u'_' + after;
}

QList<QString> candidateNames(QStringView name)
{
    return {name.toString(), canonicalName(name), languagePart(name)};
}

std::optional<Language> tableFor(QStringView name)
{
    // For "EN-us" the name itself and "EN_US" match no code, and the language part "en" then
    // selects English.
    for (const QString& candidate : candidateNames(name)) {
        for (Language l : {Language::Arabic, Language::English, Language::French}) {
            if (candidate == codeOf(l))
                return l;
        }
    }
    return std::nullopt;
}

// The state changes even when the result is false: "pt_BR" becomes the current name with no table,
// and QLocale's default becomes en_US.
bool load(const Locale& locale)
{
    const QString name = canonicalName(locale.name());
    State& s = state();
    s.localeName = name;
    s.language = tableFor(name);
    QLocale::setDefault(qtLocaleFor(s.language));
    return s.language.has_value();
}

QString localeName()
{
    return state().localeName;
}

std::optional<Language> currentLanguage()
{
    return state().language;
}

NumberSymbols numberSymbolsFor(std::optional<Language> language)
{
    // An empty optional equals no language, so a locale without a table gets the same symbols as
    // English.
    if (language == Language::French)
        return {u',', QChar(0x202F)};
    return {u'.', u','};
}

NumberSymbols numberSymbols()
{
    return numberSymbolsFor(currentLanguage());
}

QLocale qtLocaleFor(std::optional<Language> language)
{
    if (language == Language::Arabic)
        return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
    if (language == Language::French)
        return QLocale(QLocale::French, QLocale::France);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace texts

namespace pos {

bool isaAr()
{
    // Compares the whole name, so a loaded "ar_SA" gives false although its texts are Arabic.
    return texts::localeName() == QLatin1String("ar");
}

} // namespace pos
