/*
 * Checks how a locale name leads to one of the three text tables, and what loading a locale
 * changes for the code that reads texts and formats numbers. The LocaleNames tests cover the
 * handling of names without loading anything. The Loading tests call texts::load, directly or
 * through use(), and then read the shared state it sets: the locale name, the table behind S, the
 * number symbols and the default QLocale. They build on TextsTest, which loads Arabic again after
 * each test.
 */
#include "textsfixture.h"

#include "base/texts/s.h"

#include <QDate>

using texts::Language;
using texts::Locale;

TEST(LocaleNames, CandidatesCanonicalFormAndTable)
{
    // Each name gives three candidates: the name as it stands, its canonical form and its language
    // part. For "fr-ca" these are "fr-ca", "fr_CA" and "fr", and the table is the French one.
    // Equal candidates are kept, so "ar" gives "ar" three times and an empty name gives three
    // empty strings.
    struct Case {
        const char* name;
        const char* canonical;
        const char* languagePart;
        std::optional<Language> table;
    };
    const Case cases[] = {
        {"ar", "ar", "ar", Language::Arabic},
        {"en", "en", "en", Language::English},
        {"fr", "fr", "fr", Language::French},
        {"fr_CA", "fr_CA", "fr", Language::French},
        {"fr-ca", "fr_CA", "fr", Language::French},
        {"ar_SA", "ar_SA", "ar", Language::Arabic},
        {"en_us", "en_US", "en", Language::English},
        {"EN", "EN", "en", Language::English},
        {"En_GB", "En_GB", "en", Language::English},
        {"zh_Hant", "zh_Hant", "zh", std::nullopt},   // a region of four letters keeps its case
        {"fil_PH", "fil_PH", "fil", std::nullopt},    // separator in fourth place
        {"arab", "arab", "arab", std::nullopt},       // four letters, no separator: unchanged
        {"fra", "fra", "fra", std::nullopt},
        {"french", "french", "french", std::nullopt},
        {"de", "de", "de", std::nullopt},
        {"", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QList<QString> candidates = texts::candidateNames(name);
        // Stops the test here if the count is wrong, since the lines below index the list.
        ASSERT_EQ(candidates.size(), 3) << c.name;
        EXPECT_EQ(candidates[0], name) << c.name;
        EXPECT_EQ(candidates[1], QString::fromLatin1(c.canonical)) << c.name;
        EXPECT_EQ(texts::canonicalName(name), QString::fromLatin1(c.canonical)) << c.name;
        EXPECT_EQ(candidates[2], QString::fromLatin1(c.languagePart)) << c.name;
        EXPECT_EQ(texts::tableFor(name), c.table) << c.name;
    }
}

// Both "_" and "-" separate the parts on reading, but name() joins them with "_" only. Without a
// country there is no separator at all.
TEST(LocaleNames, SplitAndJoin)
{
    EXPECT_EQ(Locale::fromName(u"fr_CA"), (Locale{QStringLiteral("fr"), QStringLiteral("CA")}));
    EXPECT_EQ(Locale::fromName(u"fr-CA"), (Locale{QStringLiteral("fr"), QStringLiteral("CA")}));
    EXPECT_EQ(Locale::fromName(u"de"), (Locale{QStringLiteral("de"), {}}));
    EXPECT_EQ((Locale{QStringLiteral("ar"), QStringLiteral("SA")}).name(), QStringLiteral("ar_SA"));
    EXPECT_EQ((Locale{QStringLiteral("ar"), {}}).name(), QStringLiteral("ar"));
}

class Loading : public TextsTest {};

TEST_F(Loading, SetsTheLocaleNameAndTheTable)
{
    struct Case {
        Locale locale;
        // What load() returns. False does not mean that nothing was loaded: "de" still becomes the
        // locale name, and the texts shown are English.
        bool hasTable;
        const char* localeName;
        // True here for plain "ar" alone; "ar_SA" shows the Arabic texts and still gives false.
        bool isaAr;
        const char* save; // S::save() after the load
    };
    // The locales are loaded one after another without a reset. German follows ar_SA, so its
    // "save" shows that load() really switches to English and does not leave the previous table in
    // place.
    const Case cases[] = {
        {{QStringLiteral("ar"), {}}, true, "ar", true, "حفظ"},
        {{QStringLiteral("en"), {}}, true, "en", false, "save"},
        {{QStringLiteral("fr"), {}}, true, "fr", false, "enregistrer"},
        // A country keeps the table of its language but is part of the name.
        {{QStringLiteral("fr"), QStringLiteral("CA")}, true, "fr_CA", false, "enregistrer"},
        {{QStringLiteral("ar"), QStringLiteral("SA")}, true, "ar_SA", false, "حفظ"},
        // A language without a table shows the English texts.
        {{QStringLiteral("de"), {}}, false, "de", false, "save"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts::load(c.locale), c.hasTable) << c.localeName;
        EXPECT_EQ(texts::localeName(), QString::fromLatin1(c.localeName));
        EXPECT_EQ(pos::isaAr(), c.isaAr) << c.localeName;
        EXPECT_EQ(S::save(), QString::fromUtf8(c.save)) << c.localeName;
    }
}

TEST_F(Loading, SameLanguageTwiceGivesTheSameTexts)
{
    use("fr");
    const QString first = S::Canceltheinvoice();
    use("fr");
    EXPECT_EQ(S::Canceltheinvoice(), first);
    EXPECT_EQ(texts::localeName(), QStringLiteral("fr"));
}

// Money and quantities keep Western digits in every language; the
// separators are "." and "," in Arabic and English, "," and a narrow no-break
// space in French. Formats built on QLocale's default follow the same rules.
TEST_F(Loading, NumberSymbolsAndDefaultLocaleKeepWesternDigits)
{
    struct Case {
        const char* code;
        QChar decimal;
        QChar group;
        const char16_t* formatted; // 1234567.5 with two decimals
    };
    const Case cases[] = {
        {"ar", u'.', u',', u"1,234,567.50"},
        {"en", u'.', u',', u"1,234,567.50"},
        {"fr", u',', QChar(0x202F), u"1\u202F234\u202F567,50"},
    };
    for (const Case& c : cases) {
        use(c.code);
        EXPECT_EQ(texts::numberSymbols().decimalPoint, c.decimal) << c.code;
        EXPECT_EQ(texts::numberSymbols().groupSeparator, c.group) << c.code;
        // A default-constructed QLocale takes the default in force at that moment, so it has to be
        // made after use() in each round.
        const QLocale locale;
        EXPECT_EQ(locale.toString(1234567.5, 'f', 2), QString::fromUtf16(c.formatted)) << c.code;
        EXPECT_EQ(locale.decimalPoint(), QString(c.decimal)) << c.code;
        EXPECT_EQ(locale.groupSeparator(), QString(c.group)) << c.code;
        // Some Arabic locales of Qt write Arabic-Indic digits; this would show them if the default
        // locale brought them into dates.
        EXPECT_EQ(locale.toString(QDate(2024, 3, 7), QStringLiteral("yyyy-MM-dd")), QStringLiteral("2024-03-07"))
            << c.code;
    }
}
