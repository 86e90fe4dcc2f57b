#include "ui/returns/returnentry.h"

#include "base/money.h"
#include "base/notifier.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/resets.h"
#include "domain/counter/shopstate.h"
#include "domain/returns/returnforms.h"
#include "domain/returns/returnundo.h"
#include "ui/counter/shop.h"
#include "ui/home/home.h"
#include "ui/returns/basketreturndialog.h"
#include "ui/returns/invoicereturndialog.h"
#include "ui/returns/returndonedialog.h"
#include "ui/returns/returnnotice.h"
#include "ui/returns/returnnumberdialog.h"
#include "ui/returns/returntypedialog.h"
#include "ui/returns/undoreturndialog.h"
#include "ui/shared/dialogs.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>

namespace returnentry {
namespace {

void notifyPosted()
{
    for (Notifier::Topic topic :
         {Notifier::Topic::Sales, Notifier::Topic::Stock, Notifier::Topic::Clients, Notifier::Topic::CashBox})
        Notifier::notify(topic);
}

void showReadFailure(QWidget* context, const Failure& failure)
{
    qWarning().noquote() << "return:" << failure.detail;
    dialogs::showError(context, S::alert(), failure.userText());
}

// The return dialog of a live invoice; false when the invoice is not live
// (or could not be read, which is shown).
bool openReturnDialog(QWidget* context, bool cashBoxOn, qint64 factId, BarcodeScannerService* reader,
                      std::function<void()> afterPosting)
{
    auto form = returns::openInvoiceReturn(pos::sqldb(), factId, cashBoxOn, QDateTime::currentDateTime());
    if (!form) {
        showReadFailure(context, form.failure());
        return true;
    }
    if (!form.value())
        return false;
    auto* dialog = new InvoiceReturnDialog(context, pos::sqldb(), reader, *form.value(), cashBoxOn);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> caller(context);
    QObject::connect(dialog, &InvoiceReturnDialog::posted, context,
                     [caller, afterPosting](const returns::ReturnPosted& posted) {
                         notifyPosted();
                         if (afterPosting)
                             afterPosting();
                         if (!caller)
                             return;
                         ReturnDoneDialog::show(caller, posted.deducted
                                                            ? S::Theamountwasdeductedfromhecashier() + QLatin1Char(' ')
                                                                  + money::decimalText(posted.amount)
                                                            : S::Theamounthasbeecustomerbalance());
                     });
    dialog->open();
    return true;
}

void showNotFound(QWidget* context, const QSizeF& share)
{
    returnnotice::show(context, S::Returnedfact(), 18, share);
}

// The number dialog of a return from the counter.
void askInvoiceNumber(QWidget* context, bool cashBoxOn, BarcodeScannerService* reader)
{
    auto* dialog = new ReturnNumberDialog(context, reader, S::rtrnslsbil(), 0.24, 0.20);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> caller(context);
    QObject::connect(dialog, &ReturnNumberDialog::submitted, dialog, [caller, dialog, cashBoxOn, reader] {
        const QString text = dialog->number();
        if (text.isEmpty() || !caller)
            return;
        dialog->accept();
        const std::optional<qint64> id = returns::invoiceNumberOf(text);
        if (!id || !openReturnDialog(caller, cashBoxOn, *id, reader, {}))
            showNotFound(caller, {0.30, 0.10});
    });
    dialog->open();
}

} // namespace

void returnfactshop(QWidget* context, const QSize& screenSize, bool cashBoxOn, qint64 factId,
                    BarcodeScannerService* reader, std::function<void()> done)
{
    Q_UNUSED(screenSize);
    if (!Home::permitted(context, pos::salison8))
        return;
    if (factId != 0) {
        if (!openReturnDialog(context, cashBoxOn, factId, reader, done))
            showNotFound(context, {0.24, 0.20});
        return;
    }
    auto* choice = new ReturnTypeDialog(context);
    choice->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> caller(context);
    QObject::connect(choice, &ReturnTypeDialog::productsChosen, choice, [choice, done] {
        if (done)
            done();
        choice->accept();
    });
    QObject::connect(choice, &ReturnTypeDialog::invoiceChosen, choice, [caller, choice, cashBoxOn, reader] {
        choice->accept();
        if (caller)
            askInvoiceNumber(caller, cashBoxOn, reader);
    });
    choice->open();
}

void returnPaymentDialog(Shop& shop, const QSize& screenSize, bool cashBoxOn)
{
    Q_UNUSED(screenSize);
    auto* dialog = new BasketReturnDialog(&shop, shop.state(), pos::sqldb(), shop.barcodeService(), cashBoxOn,
                                          Shop::dateStr());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Shop> counter(&shop);
    QObject::connect(dialog, &BasketReturnDialog::posted, &shop, [counter](const returns::BasketPosted& posted) {
        notifyPosted();
        counter::ShopState& s = counter->state();
        // The note was this return's; the next sale starts without it.
        s.noteController.text.clear();
        if (Status reset = counter::awa2(pos::sqldb(), s); !reset)
            qWarning().noquote() << "counter reset:" << reset.failure().detail;
        counter->rebuild();
        ReturnDoneDialog::show(counter, (posted.deducted ? S::Theamountwasdeductedfromhecashier()
                                                         : S::Theamounthasbeecustomerbalance())
                                            + QLatin1Char(' ') + money::decimalText(posted.total));
        // The typed name was not made a client, for want of the right.
        if (posted.clientRefused)
            Home::notacces(counter);
    });
    dialog->open();
}

void cancelReturnDialog(Shop& shop)
{
    auto* dialog = new ReturnNumberDialog(&shop, shop.barcodeService(), S::CancelReturnInvoice(), 0.24, 0.20);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Shop> counter(&shop);
    QObject::connect(dialog, &ReturnNumberDialog::submitted, dialog, [counter, dialog] {
        if (!counter)
            return;
        const std::optional<qint64> id = returns::invoiceNumberOf(dialog->number());
        auto found = returns::findReturn(pos::sqldb(), id.value_or(0));
        dialog->accept();
        if (!found) {
            showReadFailure(counter, found.failure());
            return;
        }
        if (!found.value()) {
            returnnotice::show(counter, S::Returnedfact(), 24, {0.30, 0.10});
            return;
        }
        auto* confirm = new UndoReturnDialog(counter, pos::sqldb(), *found.value(),
                                             counter->state().noteController.text);
        confirm->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(confirm, &UndoReturnDialog::undone, counter, [counter](const returns::UndoDone&) {
            notifyPosted();
            returnnotice::show(counter, S::InvoiceReturnedSuccessfully(), 24, {0.30, 0.10});
        });
        confirm->open();
    });
    dialog->open();
}

} // namespace returnentry
