// What a voucher that did not print shows: the red bar only for a stored
// printer that is gone, as the sale prints do; nothing for the rest.
#include "ui/shared/printfailure.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QLabel* bar(QWidget& window)
{
    return window.findChild<QLabel*>(QStringLiteral("snackbar"));
}

} // namespace

TEST(PrintFailure, OnlyAPrinterNoLongerInstalledIsShownWithItsName)
{
    struct Case {
        Status printed;
        bool shown;
    } cases[] = {
        {Status(), false},
        {Failure::ofKey(QStringLiteral("printerNotChosen"), QStringLiteral("no printer chosen")), false},
        {Failure::technical(QStringLiteral("the printer does not take the page size")), false},
        {Failure::ofKey(QStringLiteral("printerNotInstalled"), QStringLiteral("Caisse 2")), true},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(400, 300);
        window.show();
        printfailure::showVoucherFailure(&window, c.printed);
        QLabel* shown = bar(window);
        EXPECT_EQ(shown != nullptr, c.shown);
        if (shown) {
            EXPECT_TRUE(shown->text().endsWith(QStringLiteral(" Caisse 2"))) << shown->text().toStdString();
            EXPECT_EQ(shown->text(), printfailure::text(c.printed.failure()));
        }
    }
}
