// The print block of the preferences: first-start defaults and the values a
// reader assumes when a key is absent.
#include "base/prefs.h"
#include "platform/printing/printprefs.h"
#include "support/scopedprefs.h"


#include <gtest/gtest.h>

namespace {

// Checks the print preferences from both sides: keys are written through prefs and read through
// the printprefs accessors, or written by gets() and read through prefs. gets() returns true when
// it wrote the block of defaults and false when it left the store alone, and the papertype key
// decides which. gtest builds a new fixture for each test, so each starts with its own m_prefs,
// and the first-start and absent-key tests count on finding no keys there.
class PrintPrefsTest : public ::testing::Test {
protected:
    support::ScopedPreferences m_prefs;
};

TEST_F(PrintPrefsTest, FirstStartWritesTheWholeBlockOnce)
{
    EXPECT_TRUE(printprefs::gets());

    EXPECT_EQ(prefs::integer(QStringLiteral("papertype")), 1);
    EXPECT_EQ(prefs::integer(QStringLiteral("papercount")), 1);
    // The stored default is 20, while fonysize() answers 12 when the key is absent, so the two
    // defaults must not be merged.
    EXPECT_EQ(prefs::integer(QStringLiteral("fonysize")), 20);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(prefs::boolean(QStringLiteral("bool") + QString::number(n)), false);
    }
    for (const char* key : {"bool7", "bool8", "Printermap", "Printermap2"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(prefs::contains(QString::fromLatin1(key)));
    }
    // A stored empty text and a missing key are different results: the value must exist before it
    // is checked for being empty.
    ASSERT_TRUE(prefs::text(QStringLiteral("textf1")).has_value());
    EXPECT_TRUE(prefs::text(QStringLiteral("textf1"))->isEmpty());
    ASSERT_TRUE(prefs::text(QStringLiteral("textf2")).has_value());
    EXPECT_TRUE(prefs::text(QStringLiteral("textf2"))->isEmpty());

    // Spelled out here because the loop over all 28 captions compares only with defaultCaptions(),
    // and would still pass if that table changed.
    const std::pair<int, const char*> captions[] = {
        {1, "فاتورة مبيعات"}, {2, "فاتورة مرتجع مبيعات"}, {3, "عرض سعر"}, {8, "إسم العميل"},
        {15, "إجمالي ف"},     {16, "الضريبة Tax"},        {24, "اجل"},    {28, "عليكم"},
    };
    for (const auto& [n, text] : captions) {
        SCOPED_TRACE(n);
        EXPECT_EQ(prefs::text(QStringLiteral("text") + QString::number(n))->toStdString(), text);
    }
    // Captions count from 1 and the table from 0, so caption(28) is at(27).
    for (int n = 1; n <= 28; ++n)
        EXPECT_EQ(printprefs::caption(n), printprefs::defaultCaptions().at(n - 1));
    EXPECT_FALSE(prefs::contains(QStringLiteral("text29")));

    // A second start leaves the file as it is.
    const QByteArray before = m_prefs.bytes();
    EXPECT_FALSE(printprefs::gets());
    EXPECT_EQ(m_prefs.bytes(), before);
}

TEST_F(PrintPrefsTest, ExistingSettingsAreKeptUnlessThePaperTypeIsZero)
{
    struct Case {
        const char* name;
        qint64 papertype;
        bool rewritten;
    };
    const Case cases[] = {
        {"roll 80 mm", 2, false},
        {"A5", 4, false},
        {"zero counts as a first start", 0, true},
    };
    // The cases share one store, so each round sets or removes again every key it checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs::setInteger(QStringLiteral("papertype"), c.papertype);
        prefs::setInteger(QStringLiteral("papercount"), 3);
        prefs::setText(QStringLiteral("text1"), QStringLiteral("فاتورة"));
        prefs::setText(QStringLiteral("textf1"), QStringLiteral("شكرا"));
        prefs::remove(QStringLiteral("text2"));

        EXPECT_EQ(printprefs::gets(), c.rewritten);
        EXPECT_EQ(printprefs::papertype(), c.rewritten ? 1 : c.papertype);
        EXPECT_EQ(printprefs::papercount(), c.rewritten ? 1 : 3);
        EXPECT_EQ(printprefs::caption(1).toStdString(), c.rewritten ? "فاتورة مبيعات" : "فاتورة");
        // The "-" stands for an absent key, so a footer that is missing cannot pass for one stored
        // empty.
        EXPECT_EQ(printprefs::textf1().value_or(QStringLiteral("-")).toStdString(), c.rewritten ? "" : "شكرا");
        // A caption removed from the store reads empty.
        EXPECT_EQ(printprefs::caption(2).toStdString(), c.rewritten ? "فاتورة مرتجع مبيعات" : "");
    }
}

TEST_F(PrintPrefsTest, AbsentKeysReadAsTheirDefaults)
{
    // gets() is not called in this test, so these values come from the accessors' own fallbacks.
    EXPECT_EQ(printprefs::papertype(), 1);
    EXPECT_EQ(printprefs::papercount(), 1);
    EXPECT_EQ(printprefs::fonysize(), 12);
    for (int n = 1; n <= 8; ++n)
        EXPECT_FALSE(printprefs::switchOn(n));
    EXPECT_FALSE(printprefs::textf1().has_value());
    EXPECT_TRUE(printprefs::textf2().isEmpty());
    EXPECT_TRUE(printprefs::caption(5).isEmpty());

    prefs::setBoolean(QStringLiteral("bool8"), true);
    prefs::setInteger(QStringLiteral("fonysize"), 16);
    EXPECT_TRUE(printprefs::switchOn(8));
    EXPECT_FALSE(printprefs::switchOn(7));
    EXPECT_EQ(printprefs::fonysize(), 16);
}

} // namespace
