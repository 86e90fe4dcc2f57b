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

} // namespace
