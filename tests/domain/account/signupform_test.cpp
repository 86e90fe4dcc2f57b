// The registration form's checks and the country picker's list.
#include "domain/account/signupform.h"

#include <gtest/gtest.h>

namespace {

// Exercises the registration form's functions directly, with no data file behind them. The
// patterns are tested as tables of input and verdict, and checkSignUp by calls that pin down which
// problem is reported first. The country test follows one list through its uses: choiceOf turns an
// entry into region, dial code and lower-case code, signUpData fills in Algeria for an empty
// choice, and filterCountries searches by name or dial code.
TEST(SignUpForm, PhonePattern)
{
    // Nine digits fail where ten pass, and "+212 123456789" fails because only nine follow the
    // code. Brackets, spaces, hyphens and dots may separate groups, but a space at either end is
    // refused, so callers get no trimming.
    const struct {
        const char* phone;
        bool valid;
    } cases[] = {
        {"0123456789", true},  {"(012) 345-6789", true}, {"012345678", false},  {"+1 0123456789", true},
        {"+212 123456789", false}, {" 0123456789", false}, {"012.345.6789", true}, {"+2130555123456", true},
        {"0123456789 ", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(account::issValidPhone(QString::fromUtf8(c.phone)), c.valid) << c.phone;
}

TEST(SignUpForm, EmailPattern)
{
    // Edge cases worth keeping: a domain needs no dot, a trailing space passes while an inner one
    // does not, and the typographic apostrophe is accepted where the plain one is refused.
    const struct {
        const char* email;
        bool valid;
    } cases[] = {
        {"shop@localhost", true},  {"shop@example.com", true}, {"sh op@example.com", false},
        {"o'neil@example.com", false}, {"o\u2019neil@example.com", true}, {"shop@example.com ", true},
        {"shop@", false},          {"@example.com", false},    {"shop@ex_ample.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(account::isValidEmail(QString::fromUtf8(c.email)), c.valid) << c.email;
}

TEST(SignUpForm, ChecksInOrderAndTheConfirmationMustMatch)
{
    using account::SignUpCheck;
    // Each call mends only the fault reported before it, which fixes the precedence: the e-mail is
    // bad here too, yet the phone is reported.
    EXPECT_EQ(account::checkSignUp("bad", "1", "a", "b"), SignUpCheck::BadPhone);
    EXPECT_EQ(account::checkSignUp("bad", "0123456789", "a", "b"), SignUpCheck::BadEmail);
    EXPECT_EQ(account::checkSignUp("a@b.c", "0123456789", "a", "b"), SignUpCheck::PasswordsDiffer);
    EXPECT_EQ(account::checkSignUp("a@b.c", "0123456789", "a", "a"), SignUpCheck::Ok);
}

TEST(SignUpForm, CountriesWithTheirDialCodesAndTheChoiceTheyGive)
{
    auto list = account::countries();
    ASSERT_TRUE(list.ok()) << list.failure().detail.toStdString();
    QStringList codes;
    for (const account::Country& c : list.value())
        codes << c.alpha2;
    // The first six entries have a fixed order of their own, not an alphabetical one.
    EXPECT_EQ(codes.mid(0, 6), QStringList({"DZ", "PS", "LY", "TN", "SA", "EG"}));
    EXPECT_FALSE(codes.contains("IL"));
    EXPECT_FALSE(codes.contains("AC"));
    EXPECT_GT(codes.size(), 200);
    for (const account::Country& c : list.value())
        EXPECT_FALSE(c.dialCode.isEmpty()) << c.alpha2.toStdString();

    // The trailing space belongs to the region value; comparing against a trimmed name would fail.
    const struct {
        const char* code;
        const char* region;
        const char* dial;
    } picks[] = {{"TN", "tunisia ", "+216"}, {"SA", "saudi arabia ", "+966"}, {"EG", "egypt ", "+20"}, {"DZ", "algeria ", "+213"}};
    for (const auto& p : picks) {
        const auto it = std::find_if(list.value().begin(), list.value().end(),
                                     [&](const account::Country& c) { return c.alpha2 == QLatin1String(p.code); });
        // Must stop the test, since the iterator is dereferenced on the next line.
        ASSERT_NE(it, list.value().end()) << p.code;
        const account::CountryChoice choice = account::choiceOf(*it);
        EXPECT_EQ(choice.region, QString::fromUtf8(p.region));
        EXPECT_EQ(choice.dialCode, QString::fromUtf8(p.dial));
        EXPECT_EQ(choice.code, QString::fromLatin1(p.code).toLower());
    }

    // The default choice until one is picked, as sent.
    const QVariantMap data = account::signUpData(QStringLiteral("سعيد"), QStringLiteral("0555123456"), {});
    // The untouched default has a capital A, while picking DZ from the list gives "algeria ", so
    // the two are different strings.
    EXPECT_EQ(data.value("Region").toString(), QStringLiteral("Algeria "));
    EXPECT_EQ(data.value("Code").toString(), QStringLiteral("+213"));
    EXPECT_EQ(data.value("platform").toString(), QStringLiteral("Windows"));

    EXPECT_EQ(account::filterCountries(list.value(), QStringLiteral("tunis")).size(), 1);
    EXPECT_TRUE(account::filterCountries(list.value(), QStringLiteral("+216")).first().alpha2 == QLatin1String("TN"));
}

} // namespace
