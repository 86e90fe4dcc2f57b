// The shared number and money routines: cut toward zero on the decimal
// text, rounding half away from zero, money text, fraction digits, loose
// value reading and the cart total.
#include "base/exactdecimal.h"
#include "base/getcount.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/language.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One value with both of its cut forms, as a number and as text. The sign of a zero matters in
// both.
struct CutCase {
    int places;
    double x;
    double expected;
    const char* text; // cutTowardZeroText
};

TEST(MoneyCut, CutsTheDecimalTextTowardZero)
{
    // The cut starts from a decimal text of fifteen significant digits, not from the binary value.
    // 0.29 * 100 is 28.999999999999996 as a double; at fifteen digits that reads 29.0, so the cut
    // gives 29.00 and not 28.99. True further decimals are dropped, not rounded: 2/3 at three
    // places is 0.666. A negative value cut to nothing keeps its minus, and -1 places counts as 0.
    const CutCase cases[] = {
        {2, 2.999, 2.99, "2.99"},
        {2, -2.999, -2.99, "-2.99"},
        {1, 1.15, 1.1, "1.1"},
        {2, 0.1 + 0.2, 0.3, "0.30"},
        // Binary noise of sums and products does not cost a unit.
        {2, 0.29 * 100, 29.0, "29.00"},
        {2, 19.99 - 9.99, 10.0, "10.00"},
        {2, 32.97 + 6.27 - 1.5, 37.74, "37.74"},
        {2, 0.7 + 0.1, 0.8, "0.80"},
        {2, 4.35 * 100, 435.0, "435.00"},
        {2, 434.99999999999994, 435.0, "435.00"},
        {3, 10.0004, 10.0, "10.000"},
        {3, 2.0 / 3.0, 0.666, "0.666"},
        // Exponent forms are cut from their positional text.
        {2, 5.551115123125783e-17, 0.0, "0.00"},
        {2, -2.7755575615628914e-17, -0.0, "-0.00"},
        {2, 1.5e-7, 0.0, "0.00"},
        {2, -0.001, -0.0, "-0.00"},
        {0, 7.9, 7.0, "7"},
        {0, 12.9, 12.0, "12"},
        {0, -0.5, -0.0, "-0"},
        {2, 5.0, 5.0, "5.00"},
        {3, 5.0, 5.0, "5.000"},
        {3, 1.25, 1.25, "1.250"},
        {4, 1.25, 1.25, "1.2500"},
        {5, 1.125, 1.125, "1.12500"},
        {2, -1.239, -1.23, "-1.23"},
        {2, 3.0, 3.0, "3.00"},
        {2, 123456789.987, 123456789.98, "123456789.98"},
        {2, 1e20, 1e20, "100000000000000000000.00"},
        {-1, 7.9, 7.0, "7"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "places " << c.places << " x " << c.x);
        const double got = money::cutTowardZero(c.places, c.x);
        EXPECT_DOUBLE_EQ(got, c.expected);
        // EXPECT_DOUBLE_EQ takes 0.0 and -0.0 as equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
        EXPECT_EQ(money::cutTowardZeroText(c.places, c.x).toStdString(), c.text);
    }
}

TEST(MoneyCut, DecimalTextIsShortestPositionalFormWithFifteenDigits)
{
    // Fifteen significant digits hide the noise of 0.1 + 0.2, which is 0.30000000000000004.
    // Leading zeros do not count toward the fifteen, so 5.55e-17 still shows fifteen digits after
    // them. A whole number keeps one decimal, and no exponent is written.
    const std::pair<double, const char*> cases[] = {
        {5.0, "5.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {0.1 + 0.2, "0.3"},
        {12.5, "12.5"},
        {2.999, "2.999"},
        {5.551115123125783e-17, "0.0000000000000000555111512312578"},
        {1e21, "1000000000000000000000.0"},
        {-1234.5678, "-1234.5678"},
        {0.000123, "0.000123"},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(money::decimalText(x).toStdString(), text) << x;
}

TEST(MoneyCut, ValuesThatAreNotFiniteComeBackUnchanged)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(money::cutTowardZero(2, inf), inf);
    // NaN differs from itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(money::cutTowardZero(2, std::nan(""))));
}

TEST(MoneyStorable, AmountsAndQuantitiesStayBelowTheFifteenDigitBound)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int places;
        double x;
        bool storable;
    };
    // The limit is 10 to the power of (15 - places), itself excluded: 1e13 at two places, 1e12 at
    // three, 1e10 at five. Digits before and after the point together then stay within the fifteen
    // that decimalText carries.
    const Case amounts[] = {
        {2, 0.0, true},
        {2, 9999999999999.99, true},
        {2, -9999999999999.99, true},
        {2, 1e13, false},
        {2, -1e13, false},
        {2, 1e17, false},
        {2, 1e300, false},
        {2, inf, false},
        {2, -inf, false},
        {2, std::nan(""), false},
        {0, 999999999999999.0, true},
        {0, 1e15, false},
        {3, 999999999999.999, true},
        {3, 1e12, false},
        {5, 99999.0, true},
        {5, 1e10, false},
        {-1, 1e15, false}, // counted as 0 places
    };
    for (const Case& c : amounts)
        EXPECT_EQ(money::storableAmount(c.places, c.x), c.storable) << c.places << " " << c.x;

    // Below the bound a value keeps its last decimal through its text.
    const double top = 9999999999999.99;
    EXPECT_EQ(money::cutTowardZeroText(2, top), QStringLiteral("9999999999999.99"));
    EXPECT_EQ(money::cutTowardZeroText(2, top - 0.01), QStringLiteral("9999999999999.98"));

    // Quantities have three decimals, so their limit is the one amounts have at three places,
    // 1e12.
    EXPECT_TRUE(money::storableQuantity(999999999999.999));
    EXPECT_FALSE(money::storableQuantity(1e12));
    EXPECT_FALSE(money::storableQuantity(1e300));
    EXPECT_FALSE(money::storableQuantity(inf));
}

TEST(MoneyRound, RoundsTheFloatingProductHalfAwayFromZero)
{
    // The value is multiplied, rounded as a double and divided back, so the product decides a
    // half. 0.125 x 100 is exactly 12.5 and goes to 13, while 1.005 falls just short of its half.
    const std::tuple<int, double, double> cases[] = {
        {2, 1.005, 1.0}, // 1.005 x 100 is 100.49999999999999
        {2, 0.125, 0.13},
        {2, -0.125, -0.13},
        {0, -2.5, -3.0},
        {0, 2.5, 3.0},
        {2, 37.739999999999995, 37.74},
        {3, 1.0005, 1.001},
        {2, 208.81, 208.81},
        {0, 0.4, 0.0},
    };
    for (const auto& [places, x, expected] : cases)
        EXPECT_DOUBLE_EQ(money::roundHalfAwayFromZero(places, x), expected) << places << " " << x;
}

TEST(MoneyText, GroupsAndRoundsInEachLanguage)
{
    // The narrow no-break space that separates thousands in the French texts. A plain blank in the
    // expected text would not match.
    const QString nnbsp(QChar(0x202F));
    struct Case {
        int places;
        double x;
        const char* language;
        QString expected;
    };
    // Here 1.005 becomes 1.01, whereas roundHalfAwayFromZero gives 1.0 for it: the two routines
    // differ on such halves and cannot be swapped. A value that rounds to nothing loses its minus
    // here, so -0.001 shows as 0.00, unlike in cutTowardZeroText. Arabic uses the same separators
    // as English.
    const Case cases[] = {
        {2, 1234.5, "en", QStringLiteral("1,234.50")},
        {2, 1234.5, "ar", QStringLiteral("1,234.50")},
        {2, 1234.5, "fr", QStringLiteral("1") + nnbsp + QStringLiteral("234,50")},
        {0, 1234.6, "en", QStringLiteral("1,235")},
        {-1, 5, "en", QStringLiteral("5")},
        {2, 0, "en", QStringLiteral("0.00")},
        {2, -1234567.891, "en", QStringLiteral("-1,234,567.89")},
        {2, 999.995, "en", QStringLiteral("1,000.00")},
        {2, -999.995, "en", QStringLiteral("-1,000.00")},
        {2, 1.005, "en", QStringLiteral("1.01")},
        {2, 32.97 + 6.27 - 1.5, "en", QStringLiteral("37.74")},
        {3, 12.25, "fr", QStringLiteral("12,250")},
        {2, -0.001, "en", QStringLiteral("0.00")},
        {2, 100, "en", QStringLiteral("100.00")},
        {2, 123456, "fr", QStringLiteral("123") + nnbsp + QStringLiteral("456,00")},
        {5, 0.5, "en", QStringLiteral("0.50000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.places << " " << c.x << " " << c.language);
        EXPECT_EQ(money::moneyText(c.places, c.x, QString::fromLatin1(c.language)), c.expected);
    }
}

TEST(MoneyText, FollowsTheCurrentLanguage)
{
    // The loaded language is shared by the whole program, so the name is kept and loaded again at
    // the end; otherwise later tests would run in Arabic. textformat takes no language argument
    // and follows whatever was loaded last.
    const QString before = texts::localeName();
    ASSERT_TRUE(texts::load(texts::Locale::fromName(u"fr_CA")));
    EXPECT_EQ(formatdrhm::textformat(2, 1234.5), QStringLiteral("1") + QChar(0x202F) + QStringLiteral("234,50"));
    ASSERT_TRUE(texts::load(texts::Locale::fromName(u"en")));
    EXPECT_EQ(formatdrhm::textformat(2, 1234.5), QStringLiteral("1,234.50"));
    ASSERT_TRUE(texts::load(texts::Locale::fromName(u"ar")));
    EXPECT_EQ(formatdrhm::textformat(2, 1234.5), QStringLiteral("1,234.50"));
    texts::load(texts::Locale::fromName(before));
}

// An editable field starts from the stored amount at the shop's decimals at
// least, a finer decimal kept so that an unchanged field saves the same
// figure; a quantity without a zero fraction.
TEST(EditText, AmountsKeepTheirFinerDecimalsAndQuantitiesDropAZeroFraction)
{
    // The places are a minimum, not a limit: 10.5 is filled up to 10.50, while 10.555 keeps its
    // third decimal. Binary noise is removed first, so 0.1 + 0.2 gives 0.30. No thousands
    // separator is written.
    struct Case {
        int places;
        double x;
        const char* expected;
    } cases[] = {
        {2, 10.5, "10.50"}, {2, 10.555, "10.555"}, {2, 12.0, "12.00"},  {2, 0.0, "0.00"},
        {3, 2.5, "2.500"},  {0, 12.0, "12"},       {0, 12.5, "12.5"},   {2, -4.2, "-4.20"},
        {2, 0.1 + 0.2, "0.30"}, {2, 1234567.5, "1234567.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(money::editAmountText(c.places, c.x).toStdString(), c.expected) << c.places << " " << c.x;
    EXPECT_EQ(money::editQuantityText(2.0), QStringLiteral("2"));
    EXPECT_EQ(money::editQuantityText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(money::editQuantityText(1234.125), QStringLiteral("1234.125"));
}

TEST(MoneyFraction, GivesTheCutFractionDigitsWithoutSign)
{
    // The digits come back as a number, so leading zeros are lost: 12.05 gives 5 and 12.5 gives
    // 50. Whoever prints them must pad to the number of places. The fraction is cut, so 12.999
    // gives 99 and does not carry into the whole part.
    const std::tuple<int, double, qint64> cases[] = {
        {2, 12.5, 50},  {2, 12.05, 5},  {3, 12.25, 250}, {2, -12.5, 50},
        {2, 12.0, 0},   {0, 12.75, 0},  {2, 12.999, 99}, {2, 0.29 * 100, 0},
        {2, 37.739999999999995, 74},    {5, 0.00001, 1},
    };
    for (const auto& [places, x, expected] : cases)
        EXPECT_EQ(money::fractionDigits(places, x), expected) << places << " " << x;

    // fasila reads its places from this global, so the old value is put back for the tests that
    // follow.
    const int saved = pos::decimalplaces;
    pos::decimalplaces = 0;
    EXPECT_EQ(money::fasila(99.99), 0);
    pos::decimalplaces = 3;
    EXPECT_EQ(money::fasila(1.5), 500);
    pos::decimalplaces = saved;
}

TEST(MoneyFraction, SplitsAnAmountForWords)
{
    struct Case {
        double x;
        qint64 whole;
        qint64 fraction;
        bool negative;
    };
    // The sign has its own field because a whole part of 0 cannot carry it: -0.5 gives 0, 50 and
    // negative. For -12.5 the whole part is -12 as well, while the fraction stays positive. An
    // amount that is cut to nothing, such as -0.001, does not count as negative.
    const Case cases[] = {
        {1234.5, 1234, 50, false}, {7, 7, 0, false},        {-12.5, -12, 50, true},
        {-0.5, 0, 50, true},       {-0.001, 0, 0, false},   {0, 0, 0, false},
        {-3, -3, 0, true},         {0.29 * 100, 29, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const money::AmountParts parts = money::splitAmount(2, c.x);
        EXPECT_EQ(parts.whole, c.whole);
        EXPECT_EQ(parts.fraction, c.fraction);
        EXPECT_EQ(parts.negative, c.negative);
    }
}

TEST(MoneyLoose, ReadsNumbersFromLooseValues)
{
    // Each row holds the value, the fallback and the expected result. Blanks around a number are
    // ignored and exponents are read. The fallback covers a missing value, an empty or unreadable
    // text, the text "nan" and also a bool, which is not taken as 1.
    const std::tuple<QVariant, double, double> doubles[] = {
        {QVariant(), 7, 7},
        {QVariant(12), 0, 12},
        {QVariant(qint64(-3)), 0, -3},
        {QVariant(2.5), 0, 2.5},
        {QVariant(QStringLiteral(" 3.25 ")), 0, 3.25},
        {QVariant(QStringLiteral("-1e2")), 0, -100},
        {QVariant(QStringLiteral("abc")), 0, 0},
        {QVariant(QStringLiteral("")), 9, 9},
        {QVariant(QStringLiteral("nan")), 4, 4},
        {QVariant(true), 5, 5},
    };
    for (const auto& [value, fallback, expected] : doubles)
        EXPECT_DOUBLE_EQ(money::safeDouble(value, fallback), expected) << value.toString().toStdString();

    // There is no fallback here: what cannot be read gives 0. A double is cut toward zero, 12.9 to
    // 12, but the text "3.5" gives 0 because a text has to be a whole number. 1e30 does not fit
    // into qint64, where a plain cast would be undefined, and gives 0 too.
    const std::pair<QVariant, qint64> ints[] = {
        {QVariant(), 0},
        {QVariant(QStringLiteral("12")), 12},
        {QVariant(QStringLiteral(" -7 ")), -7},
        {QVariant(12.9), 12},
        {QVariant(-12.9), -12},
        {QVariant(QStringLiteral("3.5")), 0},
        {QVariant(QStringLiteral("x1")), 0},
        {QVariant(qint64(9000000000LL)), 9000000000LL},
        {QVariant(std::nan("")), 0},
        {QVariant(1e30), 0},
    };
    for (const auto& [value, expected] : ints)
        EXPECT_EQ(money::safeInt(value), expected) << value.toString().toStdString();
}

TEST(MoneyCartTotal, RoundsEachShareThenTheSum)
{
    // 10.99 x 3 with 19 % and 0.5 off per piece: 32.97 + 6.27 - 1.5.
    const money::LineAmounts taxed{10.99, 3, 19, 0.5};
    // The tax of one piece is 10.99 x 19 % = 2.0881, rounded to 2.09 and then taken three times,
    // 6.27. The discount is also per piece, 3 x 0.5 = 1.5.
    EXPECT_DOUBLE_EQ(money::lineTotal(2, taxed), 32.97 + 6.27 - 1.5);
    // cartTotal rounds the finished sum, so the result is exactly the double 37.74. The cut on the
    // next line then cannot lose a cent to binary noise.
    EXPECT_EQ(money::cartTotal(2, {taxed}), 37.74);
    EXPECT_EQ(money::cutTowardZeroText(2, money::cartTotal(2, {taxed})), QStringLiteral("37.74"));

    struct Case {
        int places;
        QList<money::LineAmounts> lines;
        double expected;
    };
    // An empty cart and a quantity of 0 both give 0. A discount above the price gives a negative
    // total, which is not raised to zero. The unit price itself is not rounded beforehand: 1.2345
    // x 2 gives 2.469 at three places, which a price already rounded to three places would miss.
    const Case cases[] = {
        {2, {}, 0},
        {2, {{0.70, 1, 0, 0}, {0.10, 1, 0, 0}}, 0.80},
        {0, {{2.5, 1, 0, 0}}, 3},
        {2, {{5, 0, 19, 0}}, 0},
        // The tax is rounded per piece before the quantity: 1.05 x 19 % = 0.1995 -> 0.20.
        {2, {{1.05, 10, 19, 0}}, 12.5},
        {2, {{1, 1, 0, 2}}, -1},
        {3, {{1.2345, 2, 0, 0}}, 2.469},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.places << " " << c.lines.size() << " lines");
        EXPECT_DOUBLE_EQ(money::cartTotal(c.places, c.lines), c.expected);
    }
}

TEST(CartCounts, CountsQuantitiesTaxesAndProducts)
{
    // The maps mix number types and texts and leave keys out on purpose. A quantity or tax written
    // as text counts, and a missing one adds nothing: product 1 has 2 + 3 = 5 pieces, the taxes
    // make 0.5 + 0.25, and the pieces 2 + 1.5 + 3 = 6.5.
    const QList<QVariantMap> cart = {
        {{"product_id", 1}, {"quantity", 2}, {"Tax", 0.5}},
        {{"product_id", 2}, {"quantity", 1.5}, {"Tax", QStringLiteral("0.25")}},
        {{"product_id", 1}, {"quantity", QStringLiteral("3")}},
        {{"product_id", qint64(3)}},
    };
    EXPECT_DOUBLE_EQ(getcount::getQuantityBy(1, cart), 5);
    EXPECT_DOUBLE_EQ(getcount::getQuantityBy(9, cart), 0);
    EXPECT_DOUBLE_EQ(getcount::calculateTotalTax(cart), 0.75);
    // Product ids are counted once: four lines hold the three ids 1, 2 and 3.
    EXPECT_EQ(getcount::getnumberproducts(cart), 3);
    EXPECT_EQ(getcount::getnumberproducts({}), 0);
    EXPECT_DOUBLE_EQ(doubleronded::calcu(cart), 6.5);

    // These lines keep their quantity under "product_quantity" instead of "quantity", which is why
    // oldgetQuantityBy is used for them.
    const QList<QVariantMap> saved = {
        {{"product_id", 1}, {"product_quantity", 4.0}},
        {{"product_id", 1}, {"product_quantity", 1.0}},
        {{"product_id", 2}, {"product_quantity", 9.0}},
    };
    EXPECT_DOUBLE_EQ(getcount::oldgetQuantityBy(1, saved), 5);
    EXPECT_DOUBLE_EQ(getcount::oldgetQuantityBy(5, saved), 0);
}

// The pieces of a cart of weighed lines: the sum is at the quantities'
// three decimals before it is written, whatever binary noise the additions
// left, and a quantity's text reads its decimal text, not that noise.
TEST(CartCounts, ThePiecesOfWeighedLinesAreTheirSumAtThreeDecimals)
{
    // Fifteen digits of text are not enough for long sums. A thousand additions of 0.1 give about
    // 99.9999999999986, whose noise already shows at fifteen digits, so calcu itself has to round
    // to three decimals.
    const struct {
        std::vector<double> quantities;
        const char* pieces;
    } cases[] = {
        {{0.7, 0.1}, "0.8"},
        {{0.3, 0.6}, "0.9"},
        {{0.1, 0.2}, "0.3"},
        {{1.1, 2.2}, "3.3"},
        {{0.333, 0.333, 0.334}, "1"},
        {{1.005, 2.25}, "3.255"},
        {{2.5, -0.7, -0.1}, "1.7"},
        {std::vector<double>(1000, 0.1), "100"},
        {std::vector<double>(3, 0.001), "0.003"},
        {{}, "0"},
    };
    // Fixed symbols, with a point and no grouping character, keep the expected texts independent
    // of the loaded language.
    const texts::NumberSymbols point{QLatin1Char('.'), QChar()};
    for (const auto& c : cases) {
        QList<QVariantMap> cart;
        for (const double q : c.quantities)
            cart.append({{"product_id", 1}, {"quantity", q}});
        const double pieces = doubleronded::calcu(cart);
        EXPECT_EQ(money::quantityText(pieces, point), QString::fromLatin1(c.pieces)) << c.quantities.size();
        // The figure itself is the one written.
        EXPECT_EQ(money::decimalText(pieces), money::decimalText(QString::fromLatin1(c.pieces).toDouble()));
    }
    // quantityText on its own, without the rounding in calcu. It clears noise beyond fifteen
    // digits but cuts true decimals after the third: 0.1235 gives 0.123, not 0.124.
    const struct {
        double q;
        const char* text;
    } texts[] = {{0.7999999999999999, "0.8"}, {0.30000000000000004, "0.3"}, {2.9999999999999996, "3"},
                 {0.8999999999999999, "0.9"}, {-0.7999999999999999, "-0.8"}, {0.1235, "0.123"}};
    for (const auto& t : texts)
        EXPECT_EQ(money::quantityText(t.q, point), QString::fromLatin1(t.text)) << t.q;
}

} // namespace

// An exact decimal takes a real at its shortest fixed-point text, and its
// rounding reads as its rounded text reads: the same values as those texts
// give, over reals of every size and sign, sums and halves.
TEST(ExactDecimalText, TakesAndGivesTheValuesOfItsTexts)
{
    // The value the shortest text of x stands for, at eighteen decimals.
    const auto fromText = [](double x) {
        // The expected text is built by moving characters only. Doing arithmetic on x here could
        // bring in the same rounding errors the test is looking for.
        QString text = money::shortestText(x);
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (negative)
            text.remove(0, 1);
        const int point = text.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? text : text.left(point);
        // Digits after the eighteenth are dropped, not rounded, and shorter fractions are filled
        // with zeros. 1e-19 therefore becomes zero.
        const QString fraction = (point < 0 ? QString() : text.mid(point + 1)).left(18).leftJustified(18, QLatin1Char('0'));
        // An exact decimal has no negative zero, so -0.0 and negative values too small for
        // eighteen decimals are expected without the minus.
        const bool zero = !(whole + fraction).contains(QRegularExpression(QStringLiteral("[1-9]")));
        return (negative && !zero ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + fraction;
    };
    // Edge values: both zeros, halves such as 2.675 that have no exact double, numbers beside
    // 2^53, where doubles stop holding each whole number, and 5e-324, the smallest positive
    // double. The literal 9007199254740993.0 is itself stored as ...992, and the text of that
    // double is what counts.
    std::vector<double> values = {0.0,     -0.0,       0.1,     0.2,      1.0 / 3,      -2.0 / 3,  12.345,
                                  -7.125,  0.5,        -0.5,    2.675,    1.005,        1e15 + 0.5, 123456789.123456789,
                                  9007199254740991.0,   9007199254740993.0, 1e20,       -1e20,     1e-19,
                                  5e-324,  -1.5e-7,    99999.995, 0.045,  -1234.5678,   7e-18,     123.456e9,
                                  // whole cents up to where a double's spacing reaches a cent
                                  -0.01,   9999999999999.99,     -9999999999999.99,     1e13 + 0.25, 70368744177663.99};
    // A fixed seed, so a failing value turns up again on the next run of the same build.
    std::mt19937_64 random(71);
    std::uniform_real_distribution<double> amounts(-1e7, 1e7);
    for (int i = 0; i < 300; ++i) {
        const double x = amounts(random);
        // Each draw goes in three times: with its long binary fraction, at whole cents and at
        // whole units.
        values.push_back(x);
        values.push_back(std::round(x * 100) / 100);
        values.push_back(std::round(x));
    }
    for (double x : values) {
        SCOPED_TRACE(money::shortestText(x).toStdString());
        const ExactDecimal d = ExactDecimal::fromDouble(x);
        EXPECT_EQ(d.fixed(18), fromText(x));
        // The sum gets digits down to the eighteenth decimal that need not match the short text of
        // a double. Testing d alone would leave rounding of such values unchecked.
        ExactDecimal sum = d;
        sum += ExactDecimal::fromDouble(0.1);
        sum -= ExactDecimal::fromDouble(x / 7);
        for (const ExactDecimal& v : {d, sum}) {
            for (int places : {0, 1, 2, 3, 6, 18}) {
                const double r = v.rounded(places);
                const double expected = v.fixed(places).toDouble();
                // Compared exactly, not within a tolerance: rounded() has to give the very double
                // that its rounded text parses to.
                EXPECT_EQ(r, expected) << "at " << places << " places: " << v.fixed(places).toStdString();
                // Equality does not tell 0.0 from -0.0, so small negative values that round to
                // zero are checked here.
                EXPECT_EQ(std::signbit(r), std::signbit(expected));
            }
        }
    }
}

// An exact decimal kept as its text reads back to the same value to the
// last of its eighteen decimals; any other text reads as nothing.
TEST(ExactDecimalText, ReadsBackTheTextsItWrites)
{
    std::vector<ExactDecimal> values;
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> amounts(-1e9, 1e9);
    for (double x : {0.0, 0.1, -0.1, 1.0 / 3, -7.125, 1e20, -1e20, 7e-18, 1e-19, 123456789.123456789}) {
        values.push_back(ExactDecimal::fromDouble(x));
    }
    // Not reset between draws, so the later values are sums of hundreds of long fractions, such as
    // totals kept over time.
    ExactDecimal running;
    for (int i = 0; i < 500; ++i) {
        running += ExactDecimal::fromDouble(amounts(random) / 7);
        values.push_back(running);
    }
    for (const ExactDecimal& v : values) {
        SCOPED_TRACE(v.fixed(18).toStdString());
        // The short and the full text must both restore the value, and the comparison uses all
        // eighteen decimals so that a lost last digit shows.
        for (const QString& text : {v.shortest(), v.fixed(18)}) {
            const std::optional<ExactDecimal> read = ExactDecimal::fromText(text);
            // ASSERT and not EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(read.has_value()) << text.toStdString();
            EXPECT_EQ(read->fixed(18), v.fixed(18));
        }
    }
    // Digits are required on both sides of a point, with at most one leading minus and no plus,
    // blank or exponent. A nineteenth decimal is refused here, although fromDouble drops it. The
    // size limit lies above 1e20, which the values above read back, and below 2e20.
    for (const char* bad : {"", "-", ".5", "5.", "1.2.3", "1e5", "12a", " 1", "0.1234567890123456789", "--1", "+1",
                            // beyond what a value holds, which would wrap round
                            "200000000000000000000", "-200000000000000000000",
                            "10000000000000000000000000000000000000000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ExactDecimal::fromText(QString::fromLatin1(bad)).has_value());
    }
}
