// The marks that keep a value whole inside a right-to-left line.
#include "base/bidi.h"

#include <gtest/gtest.h>

namespace {

TEST(Bidi, ValuesAreWrappedInOneIsolateAndCanBeReadBack)
{
    const QString phone = QStringLiteral("0550 12 34 56");
    EXPECT_EQ(bidi::ltr(phone), QChar(0x2066) + phone + QChar(0x2069));
    EXPECT_EQ(bidi::isolate(QStringLiteral("Karim")), QChar(0x2068) + QStringLiteral("Karim") + QChar(0x2069));
    // Nothing to keep whole: no marks around nothing.
    EXPECT_TRUE(bidi::ltr(QString()).isEmpty());
    EXPECT_TRUE(bidi::isolate(QString()).isEmpty());

    const QString shown = QStringLiteral("الهاتف : ") + bidi::ltr(phone) + QStringLiteral(" / ")
        + bidi::isolate(QStringLiteral("أحمد"));
    EXPECT_EQ(bidi::plain(shown), QStringLiteral("الهاتف : 0550 12 34 56 / أحمد"));
}

// Figures written with separators inside an Arabic text become one
// left-to-right unit each; everything else is left as it is.
TEST(Bidi, FiguresInsideARightToLeftTextAreIsolated)
{
    const auto l = [](const char16_t* s) { return bidi::ltr(QString::fromUtf16(s)); };
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("حتى تاريخ 2024-02-29"), QStringLiteral("حتى تاريخ ") + l(u"2024-02-29")},
        {QStringLiteral(" ما قبل تاريخ 2024-05-01 "), QStringLiteral(" ما قبل تاريخ ") + l(u"2024-05-01") + QStringLiteral(" ")},
        {QStringLiteral("في 2024/03/05 الساعة 10:05:09"),
         QStringLiteral("في ") + l(u"2024/03/05") + QStringLiteral(" الساعة ") + l(u"10:05:09")},
        {QStringLiteral("بتاريخ 2024-03-05 10:05 للعميل"), QStringLiteral("بتاريخ ") + l(u"2024-03-05 10:05") + QStringLiteral(" للعميل")},
        {QStringLiteral("الهاتف 0550 12 34 56"), QStringLiteral("الهاتف ") + l(u"0550 12 34 56")},
        {QStringLiteral("الهاتف +213 550"), QStringLiteral("الهاتف ") + l(u"+213 550")},
        {QStringLiteral("رصيد -12.5 دينار"), QStringLiteral("رصيد ") + l(u"-12.5") + QStringLiteral(" دينار")},
        // Separators that do not join two digits stay outside.
        {QStringLiteral("سند ق ر 12 : دفعة"), QStringLiteral("سند ق ر 12 : دفعة")},
        {QStringLiteral("من 5 - 7"), QStringLiteral("من 5 - 7")},
        {QStringLiteral("رقم 2024-"), QStringLiteral("رقم 2024-")},
        // Bare digits, a Latin text, an isolated value, nothing at all.
        {QStringLiteral("فاتورة رقم 15 [ 2024 ]"), QStringLiteral("فاتورة رقم 15 [ 2024 ]")},
        {QStringLiteral("Date: 2024-02-29"), QStringLiteral("Date: 2024-02-29")},
        {QStringLiteral("من ") + l(u"2024-02-29"), QStringLiteral("من ") + l(u"2024-02-29")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        const QString shown = bidi::isolateFigures(c.text);
        EXPECT_EQ(shown, c.shown) << c.text.toStdString();
        EXPECT_EQ(bidi::plain(shown), bidi::plain(c.text)) << "the marks alone are added";
    }
}

} // namespace
