#include "ui/counter/pay/checkout.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/payform.h"
#include "domain/counter/resets.h"
#include "domain/counter/shopstate.h"
#include "domain/sales/fastsale.h"
#include "domain/sales/postsale.h"
#include "ui/counter/cartactions.h"
#include "ui/counter/pay/paydialog.h"
#include "ui/counter/pay/savedsaledialog.h"
#include "ui/counter/shop.h"
#include "ui/parties/clientinfodialog.h"
#include "ui/returns/returnentry.h"
#include "ui/shell/home.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/emptybasket.h"
#include "ui/widgets/printfailure.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QPointer>
#include <QTime>

#include <functional>

namespace checkout {
namespace {

counterprint::Output& currentOutput()
{
    static counterprint::Output output = counterprint::toInvoicePrinter;
    return output;
}

// The full reset for the next sale, shown at once.
void resetCounter(Shop& shop)
{
    if (Status done = counter::awa2(pos::sqldb(), shop.state()); !done)
        qWarning().noquote() << "counter reset:" << done.failure().detail;
    shop.rebuild();
}

// A print of which no copy went out says why once; copies that failed
// among others that printed are on the console only.
void reportPrint(Shop& shop, const counterprint::PrintOutcome& outcome)
{
    if (outcome.sent > 0 || !outcome.failure)
        return;
    snackbar::showError(&shop, printfailure::text(*outcome.failure));
}

// What the print of the sale takes from the counter: the values of this
// sale, whatever the counter holds when a button is pressed.
counterprint::CounterValues counterValues(Shop& shop, const sales::SaleInput& input, const sales::SalePosted& posted)
{
    return {posted.balanceBefore, posted.balanceAfter, posted.total, input.headerDiscount, input.note,
            shop.state().shopName};
}

// Opens a dialog of the counter, deleted once closed, whose Exit empties
// the counter and closes it.
template <class Dialog>
void openWithExit(Shop& shop, Dialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Shop> counter(&shop);
    QObject::connect(dialog, &Dialog::exitPressed, &shop, [counter, dialog] {
        resetCounter(*counter);
        dialog->accept();
    });
    dialog->open();
}

// The saved-invoice dialog. Print empties the counter first, so that
// nothing scanned while copies print is lost to a later reset, then prints
// the copies; Exit (also Escape or Enter) empties the counter, and a code
// scanned meanwhile does so too and starts the next cart. `closed` runs
// when it has closed.
void showSavedInvoice(Shop& shop, qint64 factId, const counterprint::CounterValues& values,
                      std::function<void()> closed = {})
{
    auto* dialog = new SavedSaleDialog(SavedSaleDialog::Kind::Invoice, factId, &shop, shop.barcodeService());
    QPointer<Shop> counter(&shop);
    QObject::connect(dialog, &SavedSaleDialog::printPressed, &shop, [counter, dialog, factId, values] {
        dialog->accept();
        resetCounter(*counter);
        reportPrint(*counter, counterprint::printInvoice(pos::sqldb(), factId, values, currentOutput()));
    });
    if (closed)
        QObject::connect(dialog, &QDialog::finished, &shop, [closed] { closed(); });
    openWithExit(shop, dialog);
}

// The saved-quote dialog: Print prints the quote with the cart it was
// saved from and empties the counter, the dialog staying; Exit empties the
// counter and closes.
void showSavedQuote(Shop& shop, qint64 quoteId, const QList<CartLine>& lines, const counterprint::CounterValues& values)
{
    auto* dialog = new SavedSaleDialog(SavedSaleDialog::Kind::Quote, quoteId, &shop);
    QPointer<Shop> counter(&shop);
    QObject::connect(dialog, &SavedSaleDialog::printPressed, &shop, [counter, quoteId, lines, values] {
        const counterprint::PrintOutcome outcome =
            counterprint::printQuote(pos::sqldb(), quoteId, lines, values, currentOutput());
        resetCounter(*counter);
        reportPrint(*counter, outcome);
    });
    openWithExit(shop, dialog);
}

// What follows a saved sale. A client made for the typed name gets its
// details asked for: before the saved-invoice dialog, over the saved-quote
// dialog.
void afterSave(Shop& shop, const sales::SaleInput& input, const sales::SalePosted& posted)
{
    shop.rebuild();
    const counterprint::CounterValues values = counterValues(shop, input, posted);
    const auto askDetails = [&](std::function<void()> closed) {
        ClientInfoDialog::show(shop.barcodeService(), &shop, posted.clientId, input.clientName, pos::sqldb(),
                               std::move(closed));
    };
    if (input.payType == sales::PayType::Quote) {
        showSavedQuote(shop, posted.factId, input.lines, values);
        if (posted.clientCreated)
            askDetails({});
    } else if (!posted.clientCreated) {
        showSavedInvoice(shop, posted.factId, values);
    } else {
        QPointer<Shop> counter(&shop);
        askDetails([counter, factId = posted.factId, values] {
            if (counter)
                showSavedInvoice(*counter, factId, values);
        });
    }
    // The typed name was not made a client, for want of the right: the
    // cashier is told so over the saved sale, which went without a client.
    if (posted.clientRefused)
        Home::notacces(&shop);
}

enum class FastEnding {
    PrintAtOnce,
    SavedDialog,
};

void fastSale(Shop& shop, const QSize& screenSize, bool cashBoxOn, FastEnding ending)
{
    counter::ShopState& s = shop.state();
    if (!s.allowFastSale)
        return;
    const QString now = moment::timeNow();
    if (s.cartProductIds.isEmpty() || s.returnMode) {
        pos::showemptbasket(&shop, screenSize);
        return;
    }

    // The keys stay off until this posting has ended, its dialog included.
    s.allowFastSale = false;
    payform::PayValues values;
    values.cashBoxOn = cashBoxOn;
    // An invoice loaded for editing goes again as it was paid: a credit
    // invoice stays on credit, its discount and note stay.
    const bool repost = s.editMode;
    const payform::SaveMoment moment{Shop::dateStr(), now};
    const sales::SaleInput input =
        repost ? payform::repostInputOf(s, values, moment) : payform::saleInputOf(s, values, 0, moment);
    const Result<sales::SalePosted> done =
        repost ? sales::postSale(pos::sqldb(), input) : sales::postFastSale(pos::sqldb(), input);
    if (!done) {
        s.allowFastSale = true;
        const Failure& failure = done.failure();
        qWarning().noquote() << "fast sale:" << failure.detail;
        if (failure.key == QLatin1String("productGone")) {
            if (cartactions::offerRemovingGoneProducts(&shop, pos::sqldb(), s, failure))
                shop.rebuild();
            return;
        }
        if (failure.key == QLatin1String("clientNotFound")) {
            // The counter's client is gone: the next sale goes without one
            // unless the cashier picks another.
            s.counterClientId = 0;
            s.idamil = 0;
            s.priceMode = 0;
            s.amilname.clear();
            shop.rebuild();
        }
        dialogs::showError(&shop, S::alert(), failure.userText());
        return;
    }
    const sales::SalePosted& posted = done.value();
    s.raskabla = posted.balanceBefore;
    s.rasbada = posted.balanceAfter;
    s.hour = now;
    sales::SaleInput printed = input;
    if (!repost)
        printed.headerDiscount = 0;
    const counterprint::CounterValues printValues = counterValues(shop, printed, posted);

    if (ending == FastEnding::PrintAtOnce) {
        resetCounter(shop);
        s.allowFastSale = true;
        if (s.printAfterFastSale)
            reportPrint(shop, counterprint::printInvoice(pos::sqldb(), posted.factId, printValues, currentOutput()));
        return;
    }
    s.amilname.clear();
    s.cartLines.clear();
    s.cartProductIds.clear();
    shop.rebuild();
    QPointer<Shop> counter(&shop);
    showSavedInvoice(shop, posted.factId, printValues, [counter] {
        if (counter)
            counter->state().allowFastSale = true;
    });
}

} // namespace

void haseb(Shop& shop, const QSize& screenSize, bool cashBoxOn)
{
    counter::ShopState& s = shop.state();
    payform::PayValues values;
    values.cashBoxOn = cashBoxOn;
    const payform::Opening opening = payform::open(pos::sqldb(), s, values);
    shop.rebuild();
    // Returned products are paid back through the return's own dialog.
    if (!PayDialog::opens(opening, &shop, screenSize,
                          [&] { returnentry::returnPaymentDialog(shop.returnSide(), screenSize, cashBoxOn); }))
        return;

    auto* dialog = new PayDialog(s, pos::sqldb(), shop.barcodeService(), screenSize, values, &shop);
    QPointer<Shop> counter(&shop);
    QObject::connect(dialog, &PayDialog::posted, &shop,
                     [counter](const sales::SaleInput& input, const sales::SalePosted& posted) {
                         afterSave(*counter, input, posted);
                     });
    QObject::connect(dialog, &PayDialog::cartChanged, &shop, [counter] { counter->rebuild(); });
    dialog->open();
}

void confirm(Shop& shop, const QSize& screenSize, bool cashBoxOn)
{
    fastSale(shop, screenSize, cashBoxOn, FastEnding::PrintAtOnce);
}

void confirmandprint(Shop& shop, const QSize& screenSize, bool cashBoxOn)
{
    fastSale(shop, screenSize, cashBoxOn, FastEnding::SavedDialog);
}

counterprint::Output setOutput(counterprint::Output output)
{
    std::swap(currentOutput(), output);
    return output;
}

const counterprint::Output& output()
{
    return currentOutput();
}

} // namespace checkout
