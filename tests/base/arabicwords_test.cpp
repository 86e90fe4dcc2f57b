// Amounts in Arabic words: number words from 0 to the largest counts, the
// currency names of the shop, fractions, zero parts and the negative sign.
#include "base/arabicwords.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

const arabicwords::Unit dinar{QStringLiteral("دينار")};
const arabicwords::Unit centime{QStringLiteral("سنتيم")};

TEST(ArabicWords, SaysWholeNumbers)
{
    const std::pair<quint64, const char*> cases[] = {
        {0, "صفر"},
        {1, "واحد"},
        {2, "اثنان"},
        {3, "ثلاثة"},
        {10, "عشرة"},
        {11, "أحد عشر"},
        {12, "اثنا عشر"},
        {13, "ثلاثة عشر"},
        {19, "تسعة عشر"},
        {20, "عشرون"},
        {21, "واحد وعشرون"},
        {45, "خمسة وأربعون"},
        {99, "تسعة وتسعون"},
        {100, "مائة"},
        {101, "مائة وواحد"},
        {200, "مائتان"},
        {250, "مائتان وخمسون"},
        {999, "تسعمائة وتسعة وتسعون"},
        {1000, "ألف"},
        {1001, "ألف وواحد"},
        {1234, "ألف ومائتان وأربعة وثلاثون"},
        {2000, "ألفان"},
        {3000, "ثلاثة آلاف"},
        {10000, "عشرة آلاف"},
        {11000, "أحد عشر ألفا"},
        {25500, "خمسة وعشرون ألفا وخمسمائة"},
        {100000, "مائة ألف"},
        {103000, "مائة وثلاثة آلاف"},
        {999999, "تسعمائة وتسعة وتسعون ألفا وتسعمائة وتسعة وتسعون"},
        {1000000, "مليون"},
        {1000001, "مليون وواحد"},
        {2000000, "مليونان"},
        {3500000, "ثلاثة ملايين وخمسمائة ألف"},
        {12345678, "اثنا عشر مليونا وثلاثمائة وخمسة وأربعون ألفا وستمائة وثمانية وسبعون"},
        {1000000000, "مليار"},
        {2000002000, "ملياران وألفان"},
    };
    for (const auto& [n, words] : cases)
        EXPECT_EQ(arabicwords::numberInWords(n), QString::fromUtf8(words)) << n;

    // The largest count still gets words for every group.
    const QString largest = arabicwords::numberInWords(std::numeric_limits<quint64>::max());
    EXPECT_TRUE(largest.startsWith(QStringLiteral("ثمانية عشر كوينتليونا"))) << largest.toStdString();
}

TEST(ArabicWords, SaysAmountsWithTheShopCurrency)
{
    struct Case {
        double amount;
        int places;
        const char* words;
    };
    const Case cases[] = {
        {0, 2, "صفر دينار"},
        {1, 2, "واحد دينار"},
        {7, 2, "سبعة دينار"},
        {12.5, 2, "اثنا عشر دينار و خمسون سنتيم"},
        {12.05, 2, "اثنا عشر دينار و خمسة سنتيم"},
        {0.75, 2, "خمسة وسبعون سنتيم"},
        {1234.5, 2, "ألف ومائتان وأربعة وثلاثون دينار و خمسون سنتيم"},
        {1000000.99, 2, "مليون دينار و تسعة وتسعون سنتيم"},
        {2500000.1, 2, "مليونان وخمسمائة ألف دينار و عشرة سنتيم"},
        {12.25, 3, "اثنا عشر دينار و مائتان وخمسون سنتيم"},
        {12.999, 2, "اثنا عشر دينار و تسعة وتسعون سنتيم"},
        {99.99, 0, "تسعة وتسعون دينار"},
        // Binary noise does not cost a centime.
        {32.97 + 6.27 - 1.5, 2, "سبعة وثلاثون دينار و أربعة وسبعون سنتيم"},
        {-12.5, 2, "سالب اثنا عشر دينار و خمسون سنتيم"},
        {-3, 2, "سالب ثلاثة دينار"},
        {-0.5, 2, "سالب خمسون سنتيم"},
        {-0.01, 2, "سالب واحد سنتيم"},
        {-0.001, 2, "صفر دينار"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.places);
        EXPECT_EQ(arabicwords::amountInWords(c.amount, c.places, dinar, centime), QString::fromUtf8(c.words));
    }
}

TEST(ArabicWords, JoinsPartsAndNamesUnitsAsGiven)
{
    const arabicwords::Unit riyal{QStringLiteral(" ريال ")};
    const arabicwords::Unit halala{QStringLiteral("هللة")};
    EXPECT_EQ(arabicwords::partsInWords({{15, riyal}, {20, halala}}), QStringLiteral("خمسة عشر ريال و عشرون هللة"));
    EXPECT_EQ(arabicwords::partsInWords({{-15, riyal}, {0, halala}}), QStringLiteral("سالب خمسة عشر ريال"));
    EXPECT_EQ(arabicwords::partsInWords({{0, riyal}, {20, halala}}, true), QStringLiteral("سالب عشرون هللة"));
    EXPECT_EQ(arabicwords::partsInWords({{3, arabicwords::Unit{}}}), QStringLiteral("ثلاثة"));
    EXPECT_EQ(arabicwords::partsInWords({}), QStringLiteral("صفر"));
}

} // namespace
