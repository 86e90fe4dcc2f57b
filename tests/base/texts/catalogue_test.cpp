/*
 * Checks that the generated text tables agree with the JSON files, and that the accessors of S,
 * messages::byKey and Failure::userText give the right text for the current language. The tests
 * that read the tables directly name the language in each call and first turn a key into an index
 * with indexOf, which gives a negative number for an unknown key. The tests that go through S or
 * messages depend on a shared current language: they choose it with use() before they read a text,
 * and the TextsTest fixture loads Arabic again after each of them.
 */
#include "textsfixture.h"

#include "base/messages.h"
#include "base/result.h"
#include "base/texts/catalogue.h"
#include "base/texts/s.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using texts::Language;
namespace catalogue = texts::catalogue;

namespace {

// Climbs one level from the test source directory, so src has to stay a sibling of the tests
// directory.
QString textsDir()
{
    return support::testSourceDir() + QStringLiteral("/../src/base/texts");
}

// A non-void function cannot use ASSERT, so a file that does not open is recorded as a failure and
// the function goes on. The result is then an empty object, as it is for text that is not a JSON
// object.
QJsonObject readJson(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Lists the main catalogue and then each JSON file in extra, sorted by name. A file added to extra
// is covered without a change here, and an absent extra directory simply adds nothing.
QStringList textFiles()
{
    QStringList files{textsDir() + QStringLiteral("/catalogue.json")};
    const QDir extra(textsDir() + QStringLiteral("/extra"));
    for (const QString& name : extra.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        files << extra.filePath(name);
    return files;
}

// Pairs the enum value the tables take with the code the JSON entries use as member name.
const std::pair<Language, const char*> kLanguages[] = {
    {Language::Arabic, "ar"}, {Language::English, "en"}, {Language::French, "fr"}};

} // namespace

// Every text of the JSON files comes out of the generated tables unchanged
// (escaping, blanks, lengths), and a language without its own text gives the
// English one.
TEST(Catalogue, GeneratedTablesHoldExactlyTheJsonTexts)
{
    // Counts the keys over all the files, for the comparison with the size of the tables at the
    // end.
    int keys = 0;
    for (const QString& file : textFiles()) {
        const QJsonObject entries = readJson(file);
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            ++keys;
            const QString key = it.key();
            const int index = catalogue::indexOf(key);
            ASSERT_GE(index, 0) << key.toStdString();
            // The way back from index to key shows that the lookup landed on this very key and not
            // on a neighbour, such as one that differs only in case.
            EXPECT_EQ(catalogue::keyAt(index), key);
            const QJsonObject texts = it.value().toObject();
            for (const auto& [language, code] : kLanguages) {
                const QString expected = texts.contains(QLatin1String(code))
                    ? texts.value(QLatin1String(code)).toString()
                    : texts.value(QLatin1String("en")).toString();
                // has() tells whether the language has a text of its own, while text() falls back
                // to English. For an entry with only "en" and "ar", has() is false for French and
                // text() gives the English words.
                EXPECT_EQ(catalogue::has(language, index), texts.contains(QLatin1String(code)))
                    << key.toStdString() << " " << code;
                EXPECT_EQ(catalogue::text(language, index), expected) << key.toStdString() << " " << code;
            }
        }
    }
    // Each JSON key was found above, so a larger size would mean that the tables hold a key no
    // file defines. A key defined in two files would be counted twice here and fail as well.
    EXPECT_EQ(catalogue::size(), keys);
}

// The screens read 367 keys; the about screen adds WelcomeMessage. Arabic
// lacks exactly one of them.
TEST(Catalogue, KeyCountsOfTheThreeTables)
{
    const QJsonObject entries = readJson(textsDir() + QStringLiteral("/catalogue.json"));
    // Only catalogue.json is counted, not the files in extra. A key added to or removed from it
    // changes this number and the two language counts below.
    EXPECT_EQ(entries.size(), 368);
    QStringList lackArabic;
    int english = 0;
    int french = 0;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject texts = it.value().toObject();
        // contains() gives a bool, which adds 1 for an entry that has the language and 0
        // otherwise.
        english += texts.contains(QLatin1String("en"));
        french += texts.contains(QLatin1String("fr"));
        if (!texts.contains(QLatin1String("ar")))
            lackArabic << it.key();
    }
    EXPECT_EQ(english, 368);
    EXPECT_EQ(french, 368);
    // Comparing the whole list fixes both the number of missing Arabic texts and the key
    // concerned.
    EXPECT_EQ(lackArabic, QStringList{QStringLiteral("purchaseordenumberbeensaved")});
    EXPECT_TRUE(entries.contains(QLatin1String("WelcomeMessage")));
}

class CatalogueSpots : public TextsTest {};

TEST_F(CatalogueSpots, AccessorsGiveTheTextOfTheCurrentLanguage)
{
    struct Case {
        const char* language;
        // The accessors are static, so a plain function pointer holds them and no S object is
        // needed.
        QString (*accessor)();
        const char* expected;
    };
    const Case cases[] = {
        // Keys that differ only in case are two keys.
        {"en", &S::Save, "Save"},
        {"en", &S::save, "save"},
        {"ar", &S::Save, "حفظ"},
        {"ar", &S::save, "حفظ"},
        {"fr", &S::save, "enregistrer"},
        {"en", &S::TAX, "Tax"},
        {"en", &S::Total, "Total"},
        {"en", &S::total, "total"},
        {"en", &S::EditInvoice, "Edit Invoice"},
        {"en", &S::Editinvoice, "Edit an invoice"},
        {"fr", &S::Printer, "Imprimante"},
        {"fr", &S::printer, "Imprimante"},
        // Leading, trailing and double blanks are kept.
        {"en", &S::Tax, " Tax"},
        {"ar", &S::cdidi, "آجل "},
        {"en", &S::Canceltheinvoice, "Cancel  invoice"},
        {"fr", &S::Canceltheinvoice, "Annuler la facture"},
        {"ar", &S::Box1, " اضافة مبالغ المبيعات والعملاء لصندوق"},
        {"en", &S::Facre, "Returner invoice  "},
        {"ar", &S::Address, " عنوان العميل"},
        {"en", &S::Address, "Address"},
        // The one key Arabic lacks shows its English text there.
        {"ar", &S::purchaseordenumberbeensaved, "The purchase order has been saved"},
        {"fr", &S::purchaseordenumberbeensaved, "La facture de la commande d'achat a été enregistrée"},
        {"en", &S::type, "Enter the account name"},
        {"fr", &S::type, "Entrez le nom du compte"},
        {"ar", &S::type, "أكتب اسم الحساب"},
        {"ar", &S::Check, "شيك"},
        {"ar", &S::Cheque, "شيك"},
        {"en", &S::Check, "Check"},
        {"en", &S::Cheque, "cheque"},
        {"ar", &S::procesprdct, "معالجة المنتجات التالفة"},
        // The damaged-products screen says so in every language.
        {"en", &S::procesprdct, "Process Damaged Products"},
        {"fr", &S::procesprdct, "Traiter les produits endommagés"},
        {"fr", &S::r029, "rapports de bénéfices"},
        {"ar", &S::Thebalance, "الباقي"},
        {"ar", &S::Totalremainingsupplier, "إضافة الباقي لرصيدي عند للمورد"},
        {"en", &S::detaiinven1, "Inventory Inventory Report"},
    };
    for (const Case& c : cases) {
        // The language is set before each call because the accessor picks its table when it is
        // called. The cases therefore do not depend on their order.
        use(c.language);
        // The expected texts are UTF-8 bytes; reading them as Latin-1 would garble the Arabic and
        // the accented letters.
        EXPECT_EQ(c.accessor(), QString::fromUtf8(c.expected)) << c.language << " " << c.expected;
    }
}

// The report centre tells its entries apart by their texts, so no two of
// them may read alike in any language.
TEST(Catalogue, ReportEntriesReadDifferentlyInEachLanguage)
{
    // These 29 keys and the numbered ones added below (9, 5 and 9) make the 52 checked after the
    // loops.
    QStringList keys{QStringLiteral("r01"), QStringLiteral("custsmo"), QStringLiteral("expenses01"),
                     QStringLiteral("expenses02"), QStringLiteral("expenses03"), QStringLiteral("r30"),
                     QStringLiteral("r040"), QStringLiteral("r041"), QStringLiteral("r042"),
                     QStringLiteral("r043"), QStringLiteral("detaiinven1"), QStringLiteral("t04"),
                     QStringLiteral("custstt"), QStringLiteral("custopenblnc"), QStringLiteral("Stoore1"),
                     QStringLiteral("disp5"), QStringLiteral("Rapoortbey"), QStringLiteral("r029"),
                     QStringLiteral("disp6"), QStringLiteral("r3"), QStringLiteral("r4"),
                     QStringLiteral("r0402"), QStringLiteral("r19"), QStringLiteral("r019"),
                     QStringLiteral("t27"), QStringLiteral("r010"), QStringLiteral("t270"),
                     QStringLiteral("mal"), QStringLiteral("mal1")};
    // Gives custsmo01 to custsmo09; the zero is part of the pattern, so the range must stay within
    // one digit.
    for (int i = 1; i <= 9; ++i)
        keys << QStringLiteral("custsmo0%1").arg(i);
    for (int i = 3; i <= 7; ++i)
        keys << QStringLiteral("detaiinven%1").arg(i);
    // Gives custopenblnc2 to custopenblnc10, without a leading zero.
    for (int i = 2; i <= 10; ++i)
        keys << QStringLiteral("custopenblnc%1").arg(i);
    ASSERT_EQ(keys.size(), 52);
    for (const auto& [language, code] : kLanguages) {
        // Maps each text to the key that gave it. It starts empty for each language, since the
        // same words in two languages do no harm.
        QHash<QString, QString> seen;
        for (const QString& key : keys) {
            const int index = catalogue::indexOf(key);
            ASSERT_GE(index, 0) << key.toStdString();
            const QString text = catalogue::text(language, index);
            // The comparison is exact, so a difference in case or blanks is enough to pass. The
            // message names both keys of a clash, and the loop goes on to report further ones.
            EXPECT_FALSE(seen.contains(text)) << code << ": " << key.toStdString() << " reads like "
                                              << seen.value(text).toStdString();
            // Inserted only after the check, or each key would clash with itself.
            seen.insert(text, key);
        }
    }
}

// Where the French or English text was ours to word, it is a text of that
// language of its own, not a copy of the English one.
TEST(Catalogue, OurWordingsAreTextsOfTheirOwnLanguage)
{
    const char* frenchOfOurOwn[] = {"Bayn", "Check", "Phonenumber", "Quantity", "Save", "Tax", "Unite",
                                    "Crn", "currency", "currencyPart", "es4", "logoimg", "numberofparts",
                                    "sigator", "Storename", "thelanguage", "Tin", "custopenblnc6",
                                    "custopenblnc7", "r040", "r041", "r042", "r043", "ExpDate",
                                    "Thepriceafterdiscount", "TotalTax", "TopContainer", "UniteContainer"};
    for (const char* key : frenchOfOurOwn) {
        const int index = catalogue::indexOf(QString::fromLatin1(key));
        ASSERT_GE(index, 0) << key;
        // A missing French text would also fail the next check, because text() would fall back to
        // English. This line tells a missing text from a copied one.
        EXPECT_TRUE(catalogue::has(Language::French, index)) << key;
        EXPECT_NE(catalogue::text(Language::French, index), catalogue::text(Language::English, index)) << key;
    }
    const auto en = [](const char* key) {
        return catalogue::text(Language::English, catalogue::indexOf(QString::fromLatin1(key)));
    };
    // These pairs are compared within English: two different keys must not show the same words.
    EXPECT_NE(en("Clearsalesbaskets"), en("Salesbasketnumber"));
    EXPECT_NE(en("custopenblnc7"), en("custopenblnc9"));
}

// The failures the data layer returns are shown in all three languages.
TEST(Catalogue, DataLayerFailuresHaveTextsInEveryLanguage)
{
    const char* keys[] = {"dataFileMissing", "dataFileTooNew", "dataFileCreateFailed", "dataFileUpgradeFailed",
                          "dataFileOpenFailed", "dataFileNotChosen", "dataFileExists", "dataFileBusy",
                          "dataBusyReading"};
    for (const char* key : keys) {
        const int index = catalogue::indexOf(QString::fromLatin1(key));
        ASSERT_GE(index, 0) << key;
        // Asks has() and not text(), since the fallback to English would hide a missing
        // translation.
        for (const auto& [language, code] : kLanguages)
            EXPECT_TRUE(catalogue::has(language, index)) << key << " " << code;
    }
}

class MessagesByKey : public TextsTest {};

TEST_F(MessagesByKey, LooksKeysUpInTheCurrentLanguage)
{
    use("en");
    EXPECT_EQ(messages::byKey(QStringLiteral("Save")), QStringLiteral("Save"));
    EXPECT_EQ(messages::byKey(QStringLiteral("save")), QStringLiteral("save"));
    EXPECT_EQ(messages::byKey(QStringLiteral("SAVE")), QStringLiteral("SAVE")); // no such key
    // An empty key gives an empty text, where an unknown one such as SAVE comes back unchanged.
    EXPECT_EQ(messages::byKey(QString()), QString());
    use("ar");
    // The fallback to English for a text Arabic lacks holds for lookups by key too.
    EXPECT_EQ(messages::byKey(QStringLiteral("purchaseordenumberbeensaved")),
              QStringLiteral("The purchase order has been saved"));
    use("fr");
    EXPECT_EQ(messages::byKey(QStringLiteral("Canceltheinvoice")), QStringLiteral("Annuler la facture"));
}

TEST_F(MessagesByKey, FailuresShowTheirTextInTheCurrentLanguage)
{
    // Both failures are built before a language is chosen. userText() looks the text up when it is
    // called, so the same object follows each later use().
    const Failure busy = Failure::ofKey(QStringLiteral("dataFileBusy"), QStringLiteral("database is locked"));
    const Failure technical = Failure::technical(QStringLiteral("disk I/O error"));
    use("ar");
    // A technical failure has no key of its own, so the user sees a general sentence in place of
    // the detail.
    EXPECT_EQ(technical.userText(), QStringLiteral("حدث خطأ"));
    EXPECT_EQ(busy.userText(), S::dataFileBusy());
    use("fr");
    EXPECT_EQ(technical.userText(), QStringLiteral("Une erreur s'est produite"));
    EXPECT_TRUE(busy.userText().startsWith(QStringLiteral("Le fichier de données est occupé")));
    EXPECT_FALSE(busy.userText().contains(QStringLiteral("locked"))); // the detail is never shown
    use("en");
    EXPECT_EQ(messages::genericError(), QStringLiteral("An error occurred"));
}
