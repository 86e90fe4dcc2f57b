// What a voucher that did not print shows: every failure in the red bar,
// as the sale prints do, with the printer's name where the failure is the
// printer's.
#include "ui/widgets/printfailure.h"

#include "base/texts/s.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QLabel* bar(QWidget& window)
{
    return window.findChild<QLabel*>(QStringLiteral("snackbar"));
}

} // namespace

TEST(PrintFailure, EveryFailureOfAVoucherIsShownAndNamesThePrinterWhereItIsThePrinters)
{
    struct Case {
        Status printed;
        bool shown;
        bool named;
    } cases[] = {
        {Status(), false, false},
        {Failure::ofKey(QStringLiteral("printerNotChosen"), QStringLiteral("no printer chosen")), true, false},
        {Failure::technical(QStringLiteral("the printer does not take the page size")), true, false},
        {Failure::ofKey(QStringLiteral("printerNotInstalled"), QStringLiteral("Caisse 2")), true, true},
        {Failure::ofKey(QStringLiteral("printerNotAccepting"), QStringLiteral("Caisse 2")), true, true},
        {Failure::ofKey(QStringLiteral("printServiceDown"), QStringLiteral("Caisse 2")), true, true},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(400, 300);
        window.show();
        printfailure::showVoucherFailure(&window, c.printed);
        QLabel* shown = bar(window);
        EXPECT_EQ(shown != nullptr, c.shown);
        if (shown) {
            EXPECT_EQ(shown->text().endsWith(QStringLiteral(" Caisse 2")), c.named) << shown->text().toStdString();
            EXPECT_EQ(shown->text(), printfailure::text(c.printed.failure()));
        }
    }
}

// The three causes a print service gives say which, each in its own words.
TEST(PrintFailure, TheThreeCausesSayWhich)
{
    const QStringList keys = {QStringLiteral("printServiceDown"), QStringLiteral("printerNotInstalled"),
                              QStringLiteral("printerNotAccepting")};
    QStringList texts;
    for (const QString& key : keys) {
        const QString t = printfailure::text(Failure::ofKey(key, QStringLiteral("Caisse 2")));
        EXPECT_FALSE(t.startsWith(key)) << "no text for " << key.toStdString();
        EXPECT_TRUE(t.endsWith(QStringLiteral(" Caisse 2"))) << t.toStdString();
        texts << t;
    }
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), keys.size());
}
