// How documents write numbers, and the values they take from stored texts.
#include "base/money.h"
#include "base/texts/language.h"
#include "documents/common/numbertext.h"
#include "documents/engine/imagedata.h"
#include "documents/sales/saletotals.h"
#include "support/testimages.h"

#include <gtest/gtest.h>

namespace {

// Runs the number writers and the stored-image readers over tables of inputs and compares each
// result with an exact expected text or value. Many inputs are doubles whose binary value lies a
// hair off the decimal one, which tells rounding on the decimal text apart from rounding in
// binary. The checks inside the loops are EXPECTs that print their input, so one wrong row does
// not hide the rows after it. Two tests also load several interface languages in turn and expect
// the same text under each, because the writers take no language argument.
struct TextCase {
    double value;
    const char* expected;
};

} // namespace

TEST(NumberText, QuantityKeepsAtMostThreeDecimalsAndDropsAZeroFraction)
{
    // Decimals past the third are cut, not rounded: 0.1235 gives 0.123 and 1.0009 gives 1. A
    // fraction that is zero after the cut goes altogether, as in 1.0004, but a cut fraction that
    // is not zero keeps its zeros: 1.1004 becomes 1.100, while 2.5 is not padded.
    const TextCase cases[] = {
        {2.0, "2"}, {3.0, "3"}, {2.5, "2.5"}, {0.5, "0.5"}, {12.345, "12.345"}, {0.1235, "0.123"},
        {1.0004, "1"}, {1.0009, "1"}, {1.1004, "1.100"}, {-2.5, "-2.5"}, {1500.0, "1500"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(doctext::quantity(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST(NumberText, PlainNumberIsTheShortestTextWithAFractionDigit)
{
    // The text is the shortest one that reads back as the same double, so the noise of 0.1 + 0.2
    // stays visible here. Whole values still get a ".0".
    const TextCase cases[] = {{3.0, "3.0"}, {2.5, "2.5"}, {0.0, "0.0"}, {6.5, "6.5"}, {1500.0, "1500.0"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const TextCase& c : cases)
        EXPECT_EQ(doctext::plainNumber(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST(NumberText, APlainFigureOfASumOrAProductDropsItsNoiseAtTheDecimalsItStandsFor)
{
    // The places are a limit for rounding, not a width to fill: 0.4 * 1.5 is 0.6000000000000001
    // and becomes 0.6, and 2.0 at three places stays 2.0. A remainder such as 0.1 + 0.2 - 0.3
    // rounds to a plain 0.0 with no exponent.
    struct Case {
        double value;
        int places;
        const char* expected;
    } cases[] = {
        // Quantities at their 3 decimals.
        {0.1 + 0.2, money::quantityPlaces, "0.3"},
        {0.4 * 1.5, money::quantityPlaces, "0.6"},
        {1.1 + 2.2, money::quantityPlaces, "3.3"},
        {0.1 + 0.2 - 0.3, money::quantityPlaces, "0.0"},
        {12.345, money::quantityPlaces, "12.345"},
        {2.0, money::quantityPlaces, "2.0"},
        // Amounts at the shop's places.
        {0.4 * 1.5, 2, "0.6"},
        {0.7 * 0.1, 2, "0.07"},
        {12.29 * 3, 2, "36.87"},
        {-(0.1 + 0.2), 3, "-0.3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doctext::amountText(c.value, c.places), QString::fromUtf8(c.expected)) << c.value << " at " << c.places;
}

TEST(NumberText, MoneyIsWrittenTheSameWhateverTheInterfaceLanguage)
{
    // French and Arabic conventions would group and point numbers differently, so a writer that
    // followed the loaded language would fail on one of these passes.
    for (const char* language : {"fr", "en", "ar"}) {
        SCOPED_TRACE(language);
        texts::load(texts::Locale::fromName(QString::fromLatin1(language)));
        EXPECT_EQ(doctext::money(1234.5, 2), QStringLiteral("1,234.50"));
        EXPECT_EQ(doctext::money(2.4, 2), QStringLiteral("2.40"));
        EXPECT_EQ(doctext::money(117.6, 3), QStringLiteral("117.600"));
    }
}

TEST(NumberText, MoneyGroupsThousandsAndRoundsHalfAwayOnTheDecimalText)
{
    // Halves go away from zero, so 1234.5 at no places is 1,235. A negative number of places
    // counts as zero places. Grouping has to follow rounding: 999.995 carries over into a fourth
    // digit and needs the comma of 1,000.00.
    struct Case {
        double value;
        int places;
        const char* expected;
    } cases[] = {
        {0.0, 2, "0.00"},
        {1234.5, 2, "1,234.50"},
        {-1234.567, 2, "-1,234.57"},
        {1234567.891, 3, "1,234,567.891"},
        {1234.5, 0, "1,235"},
        {1234.5, -1, "1,235"},
        {1.005, 2, "1.01"},    // 1.00499999999999989... in binary
        {999.995, 2, "1,000.00"},
        {-0.001, 2, "0.00"},  // no minus sign on a zero
        {12.5, 3, "12.500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doctext::money(c.value, c.places), QString::fromUtf8(c.expected)) << c.value << " at " << c.places;
}

TEST(NumberText, HundredthsForTheWordsComeFromTheDecimalText)
{
    // The sign travels with the whole part alone: -7.25 splits into -7 and 25. A real third
    // decimal is cut, yet 12.999999999999998 counts as 13, since its distance from 13 is only
    // binary noise.
    struct Case {
        double value;
        qint64 whole;
        qint64 hundredths;
    } cases[] = {
        {12.5, 12, 50},
        {1250.75, 1250, 75},
        {100.0, 100, 0},
        {12.29, 12, 29},   // (12.29 - 12) x 100 is 28.99999...
        {1000.01, 1000, 1},
        {19.99, 19, 99},
        {4.35, 4, 35},
        {12.999, 12, 99},  // cut, not rounded
        {12.999999999999998, 13, 0},
        {-7.25, -7, 25},
    };
    for (const Case& c : cases) {
        const auto parts = doctext::splitHundredths(c.value);
        EXPECT_EQ(parts.whole, c.whole) << c.value;
        EXPECT_EQ(parts.hundredths, c.hundredths) << c.value;
    }
}

TEST(NumberText, CutAndWesternDigits)
{
    // Cutting goes towards zero on both sides, so -2.999 becomes -2.99 and not -3.00.
    EXPECT_DOUBLE_EQ(doctext::cut(2.999, 2), 2.99);
    EXPECT_DOUBLE_EQ(doctext::cut(-2.999, 2), -2.99);
    EXPECT_DOUBLE_EQ(doctext::cut(5.0, 2), 5.0);
    // The product is 28.999999999999996 in binary; cutting that directly would give 28.99, so the
    // noise has to go before the cut.
    EXPECT_DOUBLE_EQ(doctext::cut(0.29 * 100, 2), 29.0);
    // Digits are replaced one for one and the colons stay; text already in Western digits comes
    // back unchanged.
    EXPECT_EQ(doctext::westernDigits(QStringLiteral("١٤:٣٠:٠٥")), QStringLiteral("14:30:05"));
    EXPECT_EQ(doctext::westernDigits(QStringLiteral("2024-03-05")), QStringLiteral("2024-03-05"));
}

TEST(NumberText, InvoiceNumberBarcodeIsPaddedToTwelve)
{
    // Twelve is a minimum length: shorter numbers get leading zeros, and the thirteen-digit one
    // below is neither padded nor cut.
    EXPECT_EQ(salesdocs::barcodeText(7), QStringLiteral("000000000007"));
    EXPECT_EQ(salesdocs::barcodeText(123), QStringLiteral("000000000123"));
    EXPECT_EQ(salesdocs::barcodeText(1234567890123), QStringLiteral("1234567890123"));
}

TEST(StoredImage, NullEmptyBlankAndBadBase64GiveNoImage)
{
    // The word "null" consists of four valid Base64 characters and would decode to three bytes, so
    // it has to be recognised as "no image" before decoding.
    for (const char* text : {"null", "", " ", "@@not base64@@", "عربي"})
        EXPECT_FALSE(doc::imagedata::fromBase64(QString::fromUtf8(text)).has_value()) << text;
    // This step only decodes. Bytes that are no image are still returned here; whether they can be
    // drawn is settled by imageFromBase64 in the next test.
    const auto bytes = doc::imagedata::fromBase64(QStringLiteral("aGVsbG8="));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, QByteArray("hello"));
}

// A logo the documents can draw, none, and one that names an image they
// cannot draw (the documents leave it out and the report centre says so).
TEST(StoredImage, OnlyBytesThatAreAnImageAreDrawn)
{
    const QString png = QString::fromLatin1(support::pngBytes(4, 2, Qt::red).toBase64());
    // No row is both drawn and unreadable, and an absent logo is neither: unreadable is kept for
    // text that is there but yields no image.
    const struct {
        QString text;
        bool drawn;
        bool unreadable;
    } cases[] = {
        {png, true, false},
        {QStringLiteral("null"), false, false},
        {QString(), false, false},
        {QStringLiteral(" "), false, false},
        {QStringLiteral("aGVsbG8="), false, true}, // "hello": Base64, no image
        {QStringLiteral("@@not base64@@"), false, true},
    };
    for (const auto& c : cases) {
        // The PNG's Base64 is long, so the trace shows just its first characters.
        SCOPED_TRACE(c.text.left(20).toStdString());
        EXPECT_EQ(doc::imagedata::imageFromBase64(c.text).has_value(), c.drawn);
        EXPECT_EQ(doc::imagedata::unreadable(c.text), c.unreadable);
    }
}

// A stored value prints as its SQLite type says; an amount is rounded at the
// shop's places first, so the noise of a sum never shows. The amount of a
// document's row has exactly the shop's places and no grouping, whatever
// the interface language.
TEST(NumberText, StoredValuesAndAmountsInPlainNumberText)
{
    const double noisyZero = 0.1 + 0.2 - 0.3; // 5.551115123125783e-17
    // An integer and a real of the same size differ in plain text, 150 against 150.0, and
    // amountText keeps that difference while amount pads both to 150.00. Rounding also removes the
    // minus sign of the negative noise, which valueText still shows. Null and text values pass
    // through all the writers unrounded.
    struct Case {
        QVariant value;
        const char* asValue;
        const char* amountAt2;
        const char* amountAt0;
        const char* rowAt2;
        const char* rowAt0;
    } cases[] = {
        {QVariant(qint64(150)), "150", "150", "150", "150.00", "150"},
        {QVariant(qint64(0)), "0", "0", "0", "0.00", "0"},
        {QVariant(150.0), "150.0", "150.0", "150.0", "150.00", "150"},
        {QVariant(12345.5), "12345.5", "12345.5", "12346.0", "12345.50", "12346"},
        {QVariant(12.5), "12.5", "12.5", "13.0", "12.50", "13"},
        {QVariant(-40.0), "-40.0", "-40.0", "-40.0", "-40.00", "-40"},
        {QVariant(1.005), "1.005", "1.01", "1.0", "1.01", "1"},
        {QVariant(0.1 + 0.2), "0.30000000000000004", "0.3", "0.0", "0.30", "0"},
        {QVariant(noisyZero), "0.00000000000000005551115123125783", "0.0", "0.0", "0.00", "0"},
        {QVariant(-noisyZero), "-0.00000000000000005551115123125783", "0.0", "0.0", "0.00", "0"},
        {QVariant(), "null", "null", "null", "null", "null"},
        {QVariant(QStringLiteral("0661 22")), "0661 22", "0661 22", "0661 22", "0661 22", "0661 22"},
    };
    for (const char* language : {"fr", "ar"}) {
        texts::load(texts::Locale::fromName(QString::fromLatin1(language)));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.asValue);
            EXPECT_EQ(doctext::valueText(c.value).toStdString(), c.asValue);
            EXPECT_EQ(doctext::amountText(c.value, 2).toStdString(), c.amountAt2);
            EXPECT_EQ(doctext::amountText(c.value, 0).toStdString(), c.amountAt0);
            EXPECT_EQ(doctext::amount(c.value, 2).toStdString(), c.rowAt2);
            EXPECT_EQ(doctext::amount(c.value, 0).toStdString(), c.rowAt0);
        }
    }
    // QVariant itself would convert the text "12" to a number; numberOf goes by the stored type
    // instead, so text gives nothing and an integer is widened to a double.
    EXPECT_FALSE(doctext::numberOf(QVariant(QStringLiteral("12"))).has_value());
    EXPECT_FALSE(doctext::numberOf(QVariant()).has_value());
    EXPECT_EQ(doctext::numberOf(QVariant(qint64(7))), std::optional<double>(7.0));
}
