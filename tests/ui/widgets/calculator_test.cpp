// The pocket calculator's arithmetic, key sequence by key sequence, as the
// cashier types them or taps the keys.
#include "ui/widgets/calculator.h"

#include <Qt>

#include <gtest/gtest.h>

namespace {

// Types a sequence: "<" is Backspace, "C" is Escape (clear), "E" is Enter;
// every other character is typed as it is.
Calculator typed(const QString& keys)
{
    Calculator c;
    for (const QChar k : keys) {
        if (k == QLatin1Char('<'))
            c.key(Qt::Key_Backspace, QString());
        else if (k == QLatin1Char('C'))
            c.key(Qt::Key_Escape, QString());
        else if (k == QLatin1Char('E'))
            c.key(Qt::Key_Return, QStringLiteral("\r"));
        else
            EXPECT_TRUE(c.key(0, QString(k))) << QString(k).toStdString();
    }
    return c;
}

TEST(CalculatorTest, KeySequences)
{
    struct Case {
        const char* keys;
        const char* display;
        const char* pending;
    };
    const Case cases[] = {
        {"", "0", ""},
        {"007", "7", ""},
        {"12+30=", "42", ""},
        {"12+30E", "42", ""},
        // Worked out in the order pressed.
        {"2+3*4=", "20", ""},
        {"2+3*", "5", "5 ×"},
        {"9-12=", "-3", ""},
        {"-5=", "-5", ""},
        {"7/2=", "3.5", ""},
        {"1/3=", "0.3333333333", ""},
        {"0.1+0.2=", "0.3", ""},
        {".5+.5=", "1", ""},
        {"1.2.3", "1.23", ""},
        {"1,5*2=", "3", ""},
        // An operation pressed again takes the place of the first.
        {"8+-2=", "6", ""},
        {"8x2=", "16", ""},
        {"8÷2=", "4", ""},
        // After a result an operation goes on from it; a digit starts anew.
        {"2+3=*4=", "20", ""},
        {"2+3=7", "7", ""},
        {"2+3=7+1=", "8", ""},
        {"5+=", "5", ""},
        {"123<", "12", ""},
        {"5<<", "0", ""},
        {"12+3<", "12", "12 +"},
        {"2+3=<", "5", ""},
        {"12+3C", "0", ""},
        {"٣+٤=", "7", ""},
        {"1234567890123456789", "123456789012345", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Calculator calc = typed(QString::fromUtf8(c.keys));
        EXPECT_EQ(calc.display(), QString::fromUtf8(c.display));
        EXPECT_EQ(calc.pending(), QString::fromUtf8(c.pending));
        EXPECT_FALSE(calc.failed());
    }
}

TEST(CalculatorTest, ADivisionByZeroFailsUntilTheNextNumber)
{
    Calculator c = typed(QStringLiteral("8/0="));
    EXPECT_TRUE(c.failed());
    EXPECT_TRUE(c.display().isEmpty());
    // Operations wait for a number; a digit starts again.
    c.key(0, QStringLiteral("+"));
    EXPECT_TRUE(c.failed());
    c.key(0, QStringLiteral("4"));
    EXPECT_FALSE(c.failed());
    EXPECT_EQ(c.display(), QStringLiteral("4"));

    c = typed(QStringLiteral("8/0="));
    c.key(Qt::Key_Backspace, QString());
    EXPECT_FALSE(c.failed());
    EXPECT_EQ(c.display(), QStringLiteral("0"));
}

TEST(CalculatorTest, KeysThatAreNotTheCalculatorsAreLeftAlone)
{
    Calculator c;
    EXPECT_FALSE(c.key(Qt::Key_F7, QString()));
    EXPECT_FALSE(c.key(0, QStringLiteral("a")));
    EXPECT_FALSE(c.key(0, QStringLiteral("12")));
    EXPECT_EQ(c.display(), QStringLiteral("0"));
}

} // namespace
