// A sale's ticket printed from the saved-invoice dialog to a printer whose
// queue refuses it (its quota used up): the window says so in its language
// with the print service's reason, and the sale stays saved.
#include "window/realwindow.h"

#include "base/prefs.h"
#include "base/texts/language.h"
#include "platform/printing/printerapp.h"
#include "support/datafile.h"
#include "support/printscheduler.h"
#include "ui/counter/pay/paydialog.h"
#include "ui/counter/pay/savedsaledialog.h"
#include "ui/counter/shop.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace realwindow;

TEST_P(RealWindowTest, ATicketTheQueueRefusesSaysWhyInTheWindow)
{
    support::PrintScheduler scheduler;
    const QString started = scheduler.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    ASSERT_TRUE(scheduler.addQueue(QStringLiteral("caisse"), nullptr,
                                   {QStringLiteral("job-quota-period=86400"), QStringLiteral("job-k-limit=1")}));
    const auto before = printerapp::invoicePrinter;
    PrinterRecord printer;
    printer.url = QStringLiteral("caisse");
    printer.name = QStringLiteral("Caisse 1");
    printerapp::invoicePrinter = printer;
    prefs::setInteger(QStringLiteral("papertype"), 2);
    prefs::setInteger(QStringLiteral("papercount"), 1);

    Shop* shop = openFromHome<Shop>(salesCard);
    ASSERT_NE(shop, nullptr);
    for (int sale = 1; sale <= 2; ++sale) {
        SCOPED_TRACE(sale);
        scan(QStringLiteral("111"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shop->state().cartLines.size() == 1; }, waitMs));
        keys({QStringLiteral("F7")});
        PayDialog* pay = activeDialog<PayDialog>();
        ASSERT_NE(pay, nullptr);
        keys({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
        click(pay->findChild<QPushButton*>(QStringLiteral("save")));
        SavedSaleDialog* saved = activeDialog<SavedSaleDialog>();
        ASSERT_NE(saved, nullptr);
        click(saved->findChild<QPushButton*>(QStringLiteral("print")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shownDialog<SavedSaleDialog>(); }, waitMs));
        if (sale == 1) {
            // The first ticket is taken and fills the quota.
            EXPECT_TRUE(QTest::qWaitFor([&] { return scheduler.jobs(QStringLiteral("caisse")).size() == 1; }, waitMs));
            continue;
        }
        QLabel* bar = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QLabel* l : shop->window()->findChildren<QLabel*>(QStringLiteral("snackbar")))
                    if (l->isVisible())
                        bar = l;
                return bar != nullptr;
            },
            waitMs));
        shot(QStringLiteral("ticket-refused"));
        EXPECT_TRUE(bar->text().contains(QLatin1String("Quota limit reached"))) << bar->text().toStdString();
        EXPECT_TRUE(bar->text().contains(QLatin1String("Caisse 1"))) << bar->text().toStdString();
        // In the window's language.
        const QString opening = QString::fromLatin1(language()) == QLatin1String("ar") ? QStringLiteral("لم تتم الطباعة")
                                                                                         : QStringLiteral("Rien n'a été imprimé");
        EXPECT_TRUE(bar->text().startsWith(opening)) << bar->text().toStdString();
    }
    EXPECT_EQ(scheduler.jobs(QStringLiteral("caisse")).size(), 1);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact")), 2);
    printerapp::invoicePrinter = before;
}

} // namespace
