/*
 * Checks the small text, number and list helpers against fixed answers. The text helpers share one
 * runner, expectAll, which takes a function and a table of input and expected texts. The division
 * and list helpers return a result whose ok() has to be tested before value() is read. The list
 * tests share the stored preferences, so they use separate keys ("2", "3", "4") and set or remove
 * their key before reading it.
 */
#include "base/helpers.h"
#include "base/prefs.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

// Takes a plain function pointer, so a helper fits only with exactly this signature; one with an
// extra defaulted parameter would not compile here. EXPECT_EQ lets the remaining rows run after a
// failure.
void expectAll(QString (*fn)(const QString&), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.in);
        const QString in = QString::fromUtf8(c.in);
        const QString out = fn(in);
        EXPECT_EQ(out, QString::fromUtf8(c.out));
    }
}

TEST(Helpers, ArabicIndicDigitsBecomeWesternAndNothingElseChanges)
{
    expectAll(pos::arabicToEnglishNumbers, {
        {"٠١٢٣٤٥٦٧٨٩", "0123456789"},
        {"٢٠٢٤-٠٣-٠٧", "2024-03-07"},
        {"١٤:٠٥:٠٩", "14:05:09"},
        {"", ""},
        {"۰۱۲۳۴۵۶۷۸۹", "۰۱۲۳۴۵۶۷۸۹"}, // Persian digits are not in the table
        {"abc 12 ٣", "abc 12 3"},
    });
}

TEST(Helpers, AzertyTopRowBecomesDigits)
{
    // The left-hand texts are what the top row of an AZERTY keyboard types without Shift. In
    // "61(_&" the real digits 6 and 1 stay, and the rest become 5, 8 and 1.
    expectAll(sddd::convertArabicLayoutToDigits, {
        {"&é\"'(-è_çà", "1234567890"},
        {"&à", "10"},
        {"à&", "01"},
        {"ABCxyz 0123", "ABCxyz 0123"}, // letters and real digits stay
        {"", ""},
        {"61(_&", "61581"},
    });
}

TEST(Helpers, DatePartsArePaddedAndFilled)
{
    // Parts after the first are padded to two digits and missing ones become "00", but a part that
    // is present and empty becomes a single "0". So "2024--5" gives "2024-0-05" and the empty text
    // "0-00-00". Surplus parts are kept.
    expectAll(pos::padDate, {
        {"2024-3-7", "2024-03-07"},
        {"2024-03-07", "2024-03-07"},
        {"2024-3", "2024-03-00"},
        {"2024", "2024-00-00"},
        {"", "0-00-00"},
        {"2024-1-2-3", "2024-01-02-03"},
        {"2024--5", "2024-0-05"},
        {"2024-03-7", "2024-03-07"},
        {"24-03-07", "24-03-07"},
    });
}

TEST(Helpers, TimePartsArePaddedAndFilled)
{
    expectAll(pos::padTime, {
        {"9:5:3", "09:05:03"},
        {"14:30", "14:30:00"},
        {"7", "07:00:00"},
        {"", "0:00:00"},
        {"1:2:3:4", "01:02:03:04"},
        {"14:05:09:7", "14:05:09:07"},
    });
}

TEST(Helpers, CeilDivRoundsWholePacksUp)
{
    struct Case {
        double a, b;
        qint64 expected;
    };
    // The quotient is truncated, and a remainder adds one: 10.5 / 5 gives 2 with 0.5 left over, so
    // 3.
    for (const Case& c : {Case{10, 5, 2}, Case{10.5, 5, 3}, Case{7, 3, 3}, Case{6, 3, 2}, Case{0.5, 1, 1},
             Case{2.5, 0.5, 5}, Case{0, 4, 0},
             Case{-5, 2, -1}}) { // negative dividend: truncated -2 plus one for the Euclidean remainder 1
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        const auto r = pos::ceilDiv(c.a, c.b);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value(), c.expected);
    }
}

TEST(Helpers, CeilDivRefusesAQuotientWithoutWholeValue)
{
    // The quotients are infinity, NaN and infinity, none of which has an integer value.
    EXPECT_FALSE(pos::ceilDiv(10, 0).ok());
    EXPECT_FALSE(pos::ceilDiv(0, 0).ok());
    EXPECT_FALSE(pos::ceilDiv(std::numeric_limits<double>::infinity(), 2).ok());
}

TEST(Helpers, ManualAbsKeepsNanAndNegativeZero)
{
    EXPECT_EQ(pos::manualAbs(-0.25), 0.25);
    EXPECT_EQ(pos::manualAbs(3.5), 3.5);
    EXPECT_TRUE(std::isnan(pos::manualAbs(std::nan(""))));
    // -0.0 == 0.0 holds, so the sign bit has to be read. std::fabs would clear it and could not
    // stand in for this helper.
    EXPECT_TRUE(std::signbit(pos::manualAbs(-0.0)));
}

TEST(Helpers, ListRoundTripsThroughThePreferences)
{
    // Clears what an earlier run may have left. A key that is not stored reads as an empty list,
    // not as an error.
    prefs::remove("2");
    auto empty = pos::loadList("2");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().isEmpty());

    const QList<QVariantMap> cart = {
        {{"id", 12}, {"name", QString::fromUtf8("حليب")}, {"qty", 1.5}, {"note", QVariant()}},
        {{"id", 13}, {"tags", QVariantList{1, "a"}}, {"free", true}},
    };
    ASSERT_TRUE(pos::saveList(cart, "2").ok());
    auto back = pos::loadList("2");
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back.value().size(), 2);
    EXPECT_EQ(back.value()[0]["name"].toString(), QString::fromUtf8("حليب"));
    EXPECT_EQ(back.value()[0]["qty"].toDouble(), 1.5);
    EXPECT_TRUE(back.value()[0]["note"].isNull());
    EXPECT_EQ(back.value()[1]["tags"].toList().size(), 2);

    ASSERT_TRUE(pos::saveList({}, "2").ok());
    EXPECT_TRUE(pos::loadList("2").value().isEmpty());
}

TEST(Helpers, BadStoredListIsAnErrorAndStaysStored)
{
    // No JSON at all, an object where a list belongs, and a list whose items are not maps.
    for (const char* stored : {"not json", "{\"a\":1}", "[1,2]"}) {
        SCOPED_TRACE(stored);
        prefs::setText("3", QString::fromUtf8(stored));
        EXPECT_FALSE(pos::loadList("3").ok());
        EXPECT_EQ(prefs::text("3").value_or(QString()), QString::fromUtf8(stored));
    }
}

TEST(Helpers, ListWithAValueJsonCannotCarryWritesNothing)
{
    // JSON has no NaN. The "[]" stored beforehand shows that the refusal comes before the write.
    prefs::setText("4", "[]");
    const QList<QVariantMap> bad = {{{"x", std::numeric_limits<double>::quiet_NaN()}}};
    EXPECT_FALSE(pos::saveList(bad, "4").ok());
    EXPECT_EQ(prefs::text("4").value_or(QString()), "[]");
}

} // namespace
