// The debt reminder's message and the addresses that carry it: the debt in
// plain decimals, the currency word, the phone as its digits alone, the
// message percent-encoded as one parameter whatever it holds, and the order
// of the addresses a send tries.
#include "domain/clients/debtreminder.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using clients::MessagingApp;

TEST(DebtReminderTest, TheMessageWritesTheDebtInPlainDecimalsAndEndsOnTheCurrency)
{
    struct Case {
        double debt;
        const char* currency;
        const char* ending;
    };
    const Case cases[] = {
        {1500, "دينار", " \n 1500.0 دينار"}, {1234.5, "دينار", " \n 1234.5 دينار"},
        {0, "دينار", " \n 0.0 دينار"},       {-10.5, "دينار", " \n -10.5 دينار"},
        {1234567.89, "DA", " \n 1234567.89 DA"}, {12, "", " \n 12.0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debt);
        const QString message = clients::reminderMessage(QStringLiteral("علي"), c.debt, QString::fromUtf8(c.currency));
        EXPECT_TRUE(message.startsWith(QStringLiteral(" علي \n نود إعلامكم بالدين المستحق عليكم بقيمة \n ")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.ending))) << message.toStdString();
    }
}

TEST(DebtReminderTest, TheAddressesCarryThePhonesDigitsAndTheMessageAsOneParameter)
{
    struct Case {
        const char* phone;
        const char* digits;
    };
    const Case phones[] = {
        {"0550 12 34 56", "0550123456"},
        {"+213 (550) 12-34-56", "213550123456"},
        {"٠٥٥٠١٢", ""}, // Arabic-Indic digits are removed, not converted
        {"05a50", "0550"},
        {"", ""},
    };
    const QString message = QStringLiteral(" علي \n a+b&text=x#y %20 ~*'()!-_.");
    const QString encoded = QStringLiteral("%20%D8%B9%D9%84%D9%8A%20%0A%20a%2Bb%26text%3Dx%23y%20%2520%20~*'()!-_.");
    for (const Case& c : phones) {
        SCOPED_TRACE(c.phone);
        const QString digits = QString::fromLatin1(c.digits);
        EXPECT_EQ(clients::phoneDigits(QString::fromUtf8(c.phone)), digits);
        const QList<QUrl> business = clients::reminderLinks(MessagingApp::Business, QString::fromUtf8(c.phone), message);
        ASSERT_EQ(business.size(), 3);
        EXPECT_EQ(business.at(0).toString(QUrl::FullyEncoded),
                  QStringLiteral("whatsappbusiness://send?phone=%1&text=%2").arg(digits, encoded));
        EXPECT_EQ(business.at(1).toString(QUrl::FullyEncoded),
                  QStringLiteral("whatsapp://send?phone=%1&text=%2").arg(digits, encoded));
        EXPECT_EQ(business.at(2).toString(QUrl::FullyEncoded),
                  QStringLiteral("https://wa.me/%1?text=%2").arg(digits, encoded));
        // The standard app's button skips the business app.
        EXPECT_EQ(clients::reminderLinks(MessagingApp::Standard, QString::fromUtf8(c.phone), message),
                  business.mid(1));
        // Read back, the query holds exactly the two parameters, the
        // message whole.
        const QUrlQuery query(business.at(1));
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), message);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), digits);
    }
}

} // namespace
