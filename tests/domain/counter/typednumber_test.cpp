// The number typed or scanned into the counter's small dialogs: what reads
// as a whole number, and which number a dialog keeps as its text changes.
#include "domain/counter/typednumber.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(TypedNumberTest, WholeNumbersAndTheTextsThatSpellNone)
{
    struct Case {
        const char* text;
        std::optional<qint64> number;
    };
    const Case cases[] = {
        {"12", 12},
        {"000000000123", 123}, // an invoice barcode, padded to 12 digits
        {" 7 ", 7},
        {"١٢", 12},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"a12", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(counter::wholeNumber(QString::fromUtf8(c.text)), c.number);
    }
}

TEST(TypedNumberTest, TheDialogKeepsTheLastWholeNumberItsFieldHeld)
{
    struct Case {
        const char* name;
        QStringList texts; // the field's text after each change
        qint64 number;
    };
    const Case cases[] = {
        {"never typed in", {}, 0},
        {"a letter after 12", {"1", "12", "12a"}, 12},
        {"12 deleted digit by digit", {"1", "12", "1", ""}, 1},
        {"12 selected and deleted at once", {"1", "12", ""}, 12},
        {"a scanned barcode", {"0", "00", "000000000123"}, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter::TypedNumber n;
        for (const QString& t : c.texts)
            n.edited(t);
        EXPECT_EQ(n.value, c.number);
    }
}

} // namespace
