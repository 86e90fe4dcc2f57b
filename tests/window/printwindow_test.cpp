// A sale's ticket printed from the saved-invoice dialog to a printer whose
// queue refuses it (its quota used up), or to a printer switched off: the
// window says so in its language with the reason, and the sale stays saved.
#include "window/realwindow.h"

#include "base/prefs.h"
#include "base/texts/language.h"
#include "platform/printing/jobfollower.h"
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

#include <cups/cups.h>

namespace {

using namespace realwindow;

class PrintWindowTest : public RealWindowTest {
protected:
    // Tickets on the 80 mm roll, one copy, to the queue "caisse" the
    // cashier knows as "Caisse 1".
    static void printTicketsOnCaisse()
    {
        PrinterRecord printer;
        printer.url = QStringLiteral("caisse");
        printer.name = QStringLiteral("Caisse 1");
        printerapp::invoicePrinter = printer;
        prefs::setInteger(QStringLiteral("papertype"), 2);
        prefs::setInteger(QStringLiteral("papercount"), 1);
    }

    // One sale of product 111, paid 100, saved, and its ticket printed
    // from the saved-invoice dialog, which closes.
    void sellAndPrint(Shop* shop)
    {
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
    }

    // The red bar once the window shows it; none when it does not.
    static QLabel* shownBar(QWidget* window)
    {
        QLabel* bar = nullptr;
        // The bar found is the answer: none at the bound is none.
        (void)QTest::qWaitFor(
            [&] {
                for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("snackbar")))
                    if (l->isVisible())
                        bar = l;
                return bar != nullptr;
            },
            waitMs);
        return bar;
    }
};

TEST_P(PrintWindowTest, ATicketTheQueueRefusesSaysWhyInTheWindow)
{
    support::PrintScheduler scheduler;
    const QString started = scheduler.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    ASSERT_TRUE(scheduler.addQueue(QStringLiteral("caisse"), nullptr,
                                   {QStringLiteral("job-quota-period=86400"), QStringLiteral("job-k-limit=1")}));
    const auto before = printerapp::invoicePrinter;
    printTicketsOnCaisse();

    Shop* shop = openFromHome<Shop>(salesCard);
    ASSERT_NE(shop, nullptr);
    for (int sale = 1; sale <= 2; ++sale) {
        SCOPED_TRACE(sale);
        ASSERT_NO_FATAL_FAILURE(sellAndPrint(shop));
        if (sale == 1) {
            // The first ticket is taken and fills the quota.
            EXPECT_TRUE(QTest::qWaitFor([&] { return scheduler.jobs(QStringLiteral("caisse")).size() == 1; }, waitMs));
            continue;
        }
        QLabel* bar = shownBar(shop->window());
        ASSERT_NE(bar, nullptr);
        shot(QStringLiteral("ticket-refused"));
        // The service's reason in the window's words.
        EXPECT_TRUE(bar->text().contains(Failure::ofKey(QStringLiteral("printReasonQuota")).userText()))
            << bar->text().toStdString();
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

// The ticket goes to a label-and-roll printer switched off: the print
// service takes the job and holds it. The cashier goes on at once; a moment
// later the bar says the printer is off or out of reach and the ticket
// waits, and the sale stays saved.
TEST_P(PrintWindowTest, ATicketToAPrinterSwitchedOffSaysSoInTheWindow)
{
    support::PrintScheduler scheduler;
    const QString started = scheduler.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    support::DriverlessPrinter device;
    const QString answering = device.start();
    ASSERT_TRUE(answering.isEmpty()) << answering.toStdString();
    ASSERT_TRUE(scheduler.addDriverlessQueue(QStringLiteral("caisse"), device));
    device.stop();
    printqueue::JobFollower& follower = printqueue::JobFollower::instance();
    const int bound = follower.bound();
    follower.setBound(3000);
    const auto before = printerapp::invoicePrinter;
    printTicketsOnCaisse();

    Shop* shop = openFromHome<Shop>(salesCard);
    ASSERT_NE(shop, nullptr);
    ASSERT_NO_FATAL_FAILURE(sellAndPrint(shop));
    // The counter takes the next sale while the ticket waits.
    scan(QStringLiteral("111"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shop->state().cartLines.size() == 1; }, waitMs));
    QLabel* bar = shownBar(shop->window());
    ASSERT_NE(bar, nullptr);
    shot(QStringLiteral("ticket-printer-off"));
    EXPECT_TRUE(bar->text().contains(Failure::ofKey(QStringLiteral("printReasonOffline")).userText())) << bar->text().toStdString();
    EXPECT_TRUE(bar->text().contains(QLatin1String("Caisse 1"))) << bar->text().toStdString();
    const QString opening = QString::fromLatin1(language()) == QLatin1String("ar") ? QStringLiteral("لم تتم الطباعة بعد")
                                                                                     : QStringLiteral("Pas encore imprimé");
    EXPECT_TRUE(bar->text().startsWith(opening)) << bar->text().toStdString();
    // The ticket waits in its queue; the sale is saved.
    const auto jobs = scheduler.jobs(QStringLiteral("caisse"));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_LT(jobs[0].state, IPP_JSTATE_STOPPED);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact")), 1);
    follower.setBound(bound);
    printerapp::invoicePrinter = before;
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintWindowTest, ::testing::Values("ar", "fr"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
