// The two stored printers: their map form, their restore at start and the
// check that a stored printer is still installed.
#include "base/prefs.h"
#include "platform/printing/printerapp.h"
#include "support/scopedprefs.h"

#include <QPrinterInfo>

#include <gtest/gtest.h>

namespace {

// The two chosen printers are global to the process, so both are emptied before and after each
// test. Otherwise a printer restored by one test would satisfy the has_value() checks of the next.
class PrinterAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printerapp::invoicePrinter.reset();
        printerapp::barcodePrinter.reset();
    }
    void TearDown() override
    {
        printerapp::invoicePrinter.reset();
        printerapp::barcodePrinter.reset();
    }

    // Every text is filled, some in Arabic, so a member lost or garbled on the way through the
    // preferences makes the comparison fail.
    static PrinterRecord labelPrinter()
    {
        PrinterRecord r;
        r.url = QStringLiteral("zebra_gk420");
        r.name = QStringLiteral("طابعة الملصقات");
        r.model = QStringLiteral("Zebra GK420d");
        r.location = QStringLiteral("المخزن");
        r.comment = QStringLiteral("لفة 50x40");
        r.isDefault = false;
        r.isAvailable = true;
        return r;
    }

    support::ScopedPreferences m_prefs;
};

// The url decides whether a map is a printer, and it has to be a text: the number 5 does not
// count. A missing or null name falls back on the url, default on false and available on true.
TEST_F(PrinterAppTest, RecordFromMapFillsWhatIsMissing)
{
    struct Case {
        const char* name;
        QVariantMap map;
        bool isPrinter;
        const char* expectedName;
        bool isDefault;
        bool isAvailable;
    };
    const Case cases[] = {
        {"empty object is no printer", {}, false, "", false, true},
        {"url only", {{QStringLiteral("url"), QStringLiteral("lp0")}}, true, "lp0", false, true},
        {"null members take their defaults",
         {{QStringLiteral("url"), QStringLiteral("lp0")}, {QStringLiteral("name"), QVariant::fromValue(nullptr)},
          {QStringLiteral("default"), QVariant::fromValue(nullptr)},
          {QStringLiteral("available"), QVariant::fromValue(nullptr)}},
         true, "lp0", false, true},
        {"every member",
         {{QStringLiteral("url"), QStringLiteral("lp0")}, {QStringLiteral("name"), QStringLiteral("الكاشير")},
          {QStringLiteral("default"), true}, {QStringLiteral("available"), false}},
         true, "الكاشير", true, false},
        {"url that is not a text", {{QStringLiteral("url"), 5}}, false, "", false, true},
        {"name without url", {{QStringLiteral("name"), QStringLiteral("x")}}, false, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = PrinterRecord::fromMap(c.map);
        // For maps that are no printer the remaining columns are only placeholders, and the loop
        // goes on before reading them.
        ASSERT_EQ(record.has_value(), c.isPrinter);
        if (!record)
            continue;
        EXPECT_EQ(record->name.toStdString(), c.expectedName);
        EXPECT_EQ(record->isDefault, c.isDefault);
        EXPECT_EQ(record->isAvailable, c.isAvailable);
        // No case sets a model, and a missing one must stay a null text, which is distinct from an
        // empty one.
        EXPECT_TRUE(record->model.isNull());
    }
}

TEST_F(PrinterAppTest, RestoreOfStoredTexts)
{
    const PrinterRecord earlier = labelPrinter();
    struct Case {
        const char* name;
        // An empty optional means the key is absent, which is a normal first start. A stored empty
        // text is different: it is not valid JSON and counts as a failure.
        std::optional<QString> stored;
        bool ok;
        // Kept apart from ok, because reading can succeed without finding a printer: [1,2] is
        // valid JSON but no object, so the call succeeds and restores nothing. Only a text that
        // does not parse, such as {url: lp0 or {},{}, is a failure.
        bool restored;
    };
    const Case cases[] = {
        {"absent", std::nullopt, true, false},
        {"no printer", QStringLiteral("{}"), true, false},
        {"an array", QStringLiteral("[1,2]"), true, false},
        {"a bare number", QStringLiteral("5"), true, false},
        {"a bare text", QStringLiteral("\"lp0\""), true, false},
        {"not JSON", QStringLiteral("{url: lp0"), false, false},
        {"empty text", QString(QLatin1String("")), false, false},
        {"two values", QStringLiteral("{},{}"), false, false},
        {"a record", QStringLiteral("{\"url\":\"lp0\",\"model\":\"TM-T20\"}"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever was restored before stays unless a record is found.
        printerapp::invoicePrinter = earlier;
        // Each case sets or removes the key itself, so nothing stored by the previous case carries
        // over.
        if (c.stored)
            prefs::setText(QStringLiteral("Printermap"), *c.stored);
        else
            prefs::remove(QStringLiteral("Printermap"));

        const auto map = printerapp::getMapFromSharedPreferences();
        ASSERT_EQ(map.ok(), c.ok);
        ASSERT_TRUE(printerapp::invoicePrinter.has_value());
        if (c.restored) {
            EXPECT_EQ(map.value().value(QStringLiteral("model")).toString().toStdString(), "TM-T20");
            EXPECT_EQ(printerapp::invoicePrinter->url.toStdString(), "lp0");
            // The stored record has no name, so the url lp0 takes its place.
            EXPECT_EQ(printerapp::invoicePrinter->name.toStdString(), "lp0");
            EXPECT_EQ(printerapp::invoicePrinter->model.toStdString(), "TM-T20");
        } else {
            if (map.ok()) {
                EXPECT_TRUE(map.value().isEmpty());
            }
            // The whole record is compared, so a partial overwrite by a failed restore would be
            // noticed too.
            EXPECT_TRUE(*printerapp::invoicePrinter == earlier);
        }
        // Restoring the invoice printer must not touch the label printer, which has its own stored
        // entry and its own call.
        EXPECT_FALSE(printerapp::barcodePrinter.has_value());
    }
}

TEST_F(PrinterAppTest, StoredPrintersRoundTripThroughThePreferences)
{
    // Only the label printer was ever chosen: the invoice printer is "{}".
    ASSERT_TRUE(printerapp::saveMapToSharedPreferences({}, labelPrinter().toMap()).ok());
    // An unchosen printer is stored as an empty object, which the restore reads as success without
    // a printer.
    EXPECT_EQ(prefs::text(QStringLiteral("Printermap"))->toStdString(), "{}");

    prefs::useFile(m_prefs.path());  // read again, as at the next start
    EXPECT_TRUE(printerapp::getMapFromSharedPreferences().value().isEmpty());
    const QVariantMap labelMap = printerapp::getMapFromSharedPreferences2().value();
    EXPECT_FALSE(printerapp::invoicePrinter.has_value());
    ASSERT_TRUE(printerapp::barcodePrinter.has_value());
    EXPECT_TRUE(*printerapp::barcodePrinter == labelPrinter());
    EXPECT_EQ(labelMap.value(QStringLiteral("comment")).toString().toStdString(), "لفة 50x40");
    // The flag has to come back as a real boolean, not as the text "false".
    EXPECT_EQ(labelMap.value(QStringLiteral("default")).typeId(), QMetaType::Bool);

    // A record with unknown texts keeps them unknown.
    PrinterRecord bare;
    bare.url = QStringLiteral("lp1");
    bare.name = QStringLiteral("lp1");
    // True is the opposite of the default, so a flag lost in storage would not go unnoticed.
    bare.isDefault = true;
    ASSERT_TRUE(printerapp::saveMapToSharedPreferences(bare.toMap(), labelPrinter().toMap()).ok());
    ASSERT_TRUE(printerapp::getMapFromSharedPreferences().ok());
    ASSERT_TRUE(printerapp::invoicePrinter.has_value());
    EXPECT_TRUE(*printerapp::invoicePrinter == bare);
    // The unset location comes back null and not as an empty text, so unknown and empty stay
    // distinct after saving.
    EXPECT_TRUE(printerapp::invoicePrinter->location.isNull());
}

TEST_F(PrinterAppTest, PrinterThatIsGoneIsReportedNotReplaced)
{
    // No choice at all has its own failure key, so it can be told apart from a chosen printer that
    // has since gone.
    const auto none = printerapp::installedPrinter(std::nullopt);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().key.toStdString(), "printerNotChosen");

    PrinterRecord gone = labelPrinter();
    // Only the url changes while the name stays, so the printer cannot be found by its url, yet
    // the failure can still name it to the user.
    gone.url = QStringLiteral("removed-printer-7f3a");
    const auto missing = printerapp::installedPrinter(gone);
    ASSERT_FALSE(missing.ok());
    // Gone from a running print service; where no print service runs, the
    // failure says that instead (the private scheduler's test has both).
    const std::string key = missing.failure().key.toStdString();
    EXPECT_TRUE(key == "printerNotInstalled" || key == "printServiceDown") << key;
    EXPECT_EQ(missing.failure().detail.toStdString(), "طابعة الملصقات");

    // Printers this computer has (none where no print system runs) resolve
    // to themselves, also after a round trip through their stored form.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        SCOPED_TRACE(info.printerName().toStdString());
        // The record goes through its map form and back before the lookup, as a stored printer
        // does at the next start.
        const auto record = PrinterRecord::fromMap(PrinterRecord::fromPrinterInfo(info).toMap());
        ASSERT_TRUE(record.has_value());
        const auto resolved = printerapp::installedPrinter(record);
        ASSERT_TRUE(resolved.ok());
        // The lookup must return this very printer and not, for example, the system's default one.
        EXPECT_EQ(resolved.value().printerName(), info.printerName());
    }
}

} // namespace
