/*
 * Runs the sales returns: a whole invoice, the counter's basket, and the undoing of a return. Each
 * way in opens a dialog and returns at once; the rest happens in callbacks when a number is
 * entered or a posting is reported. Those callbacks hold the calling screen in a QPointer, since
 * it may be gone by then. A number leads to a lookup, and its outcome to a dialog, a not-found
 * notice or the shown read failure.
 */
#include "ui/returns/returnentry.h"

#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/resets.h"
#include "domain/counter/shopstate.h"
#include "domain/returns/returnforms.h"
#include "domain/returns/returnundo.h"
#include "ui/returns/basketreturndialog.h"
#include "ui/returns/invoicereturndialog.h"
#include "ui/returns/returndonedialog.h"
#include "ui/returns/returnnotice.h"
#include "ui/returns/returnroads.h"
#include "ui/returns/undoreturndialog.h"
#include "ui/scanning/invoicenumberdialog.h"
#include "ui/shell/home.h"

#include <QDebug>
#include <QPointer>

namespace returnentry {
namespace {


void showReadFailure(QWidget* context, const Failure& failure)
{
    returnroads::showReadFailure(context, "return:", failure);
}

// The return dialog of a live invoice; false when the invoice is not live
// (or could not be read, which is shown).
bool openReturnDialog(QWidget* context, bool cashBoxOn, qint64 factId, BarcodeScannerService* reader,
                      std::function<void()> afterPosting)
{
    // Three outcomes: a failure to read, a successful read without a form (not live), and a form
    // to open.
    auto form = returns::openInvoiceReturn(pos::sqldb(), factId, cashBoxOn, moment::now());
    if (!form) {
        showReadFailure(context, form.failure());
        // True although no dialog opened: the failure has been shown, and false would make the
        // caller put the not-found notice on top of it.
        return true;
    }
    if (!form.value())
        return false;
    returnroads::openPosting(
        new InvoiceReturnDialog(context, pos::sqldb(), reader, *form.value(), cashBoxOn), &InvoiceReturnDialog::posted,
        context, std::move(afterPosting), [](const returns::ReturnPosted& posted) {
            return posted.deducted ? S::Theamountwasdeductedfromhecashier() + QLatin1Char(' ')
                                         + money::moneyText(pos::decimalplaces, posted.amount)
                                   : S::Theamounthasbeecustomerbalance();
        });
    return true;
}

void showNotFound(QWidget* context, const QSizeF& share)
{
    returnnotice::show(context, S::Returnedfact(), 18, share);
}

// The number dialog of the returns: the digits of an invoice number, whose
// Save or Enter hands the text on. `field` is the text behind its number
// field, none for its own.
InvoiceNumberDialog* askNumber(QWidget* context, BarcodeScannerService* reader, const QString& title,
                               counter::TextField* field = nullptr)
{
    return returnroads::numberDialog(context, reader,
                                     {.title = title, .saveText = S::save(), .widthShare = 0.24, .heightShare = 0.20},
                                     field);
}

// The number dialog of a return from the counter.
void askInvoiceNumber(QWidget* context, bool cashBoxOn, BarcodeScannerService* reader)
{
    InvoiceNumberDialog* dialog = askNumber(context, reader, S::rtrnslsbil());
    QPointer<QWidget> caller(context);
    returnroads::onText(dialog, [caller, dialog, cashBoxOn, reader](const QString& text) {
        // With nothing typed the number dialog stays open for another try.
        if (text.isEmpty() || !caller)
            return;
        dialog->accept();
        const std::optional<qint64> id = returns::invoiceNumberOf(text);
        // Text that gives no number skips the lookup and gets the same notice as an invoice that
        // is not live. The empty callback means that nothing more is run for the caller after this
        // posting.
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
    // The right is tested before the number is looked at, so neither road opens a dialog without
    // it.
    if (!Home::permitted(context, pos::salison8))
        return;
    if (factId != 0) {
        // False means only "not live" here; a read failure has already been shown and came back as
        // true.
        if (!openReturnDialog(context, cashBoxOn, factId, reader, done))
            showNotFound(context, {0.24, 0.20});
        return;
    }
    // done goes to the choice of return type; the invoice road gets only the switch and the reader
    // and asks for the number itself.
    returnroads::chooseReturnType(context, std::move(done),
                                  [cashBoxOn, reader](QWidget* caller) { askInvoiceNumber(caller, cashBoxOn, reader); });
}

void returnPaymentDialog(const Counter& shop, const QSize& screenSize, bool cashBoxOn)
{
    Q_UNUSED(screenSize);
    auto* dialog = new BasketReturnDialog(shop.screen, *shop.state, pos::sqldb(), shop.reader, cashBoxOn, shop.date);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> counter(shop.screen);
    // The pointer is copied out of shop because the handler runs after this function has returned,
    // when the caller's Counter may be gone. The ShopState itself must still exist then.
    counter::ShopState* state = shop.state;
    // With the screen as the receiver, Qt drops the connection when the screen is destroyed, so
    // the handler does not run on a dead counter.
    QObject::connect(dialog, &BasketReturnDialog::posted, shop.screen,
                     [counter, state, rebuild = shop.rebuild](const returns::BasketPosted& posted) {
        counter::ShopState& s = *state;
        // The note was this return's; the next sale starts without it.
        s.noteController.text.clear();
        // The return is already posted, so a failed reset is only logged, and the rebuild and the
        // confirmation still follow.
        if (Status reset = counter::awa2(pos::sqldb(), s); !reset)
            qWarning().noquote() << "counter reset:" << reset.failure().detail;
        // Comes after the note is cleared and the state reset, so that the screen is rebuilt from
        // the new state.
        rebuild();
        ReturnDoneDialog::show(counter, (posted.deducted ? S::Theamountwasdeductedfromhecashier()
                                                         : S::Theamounthasbeecustomerbalance())
                                            + QLatin1Char(' ') + money::moneyText(pos::decimalplaces, posted.total));
        // The typed name was not made a client, for want of the right.
        if (posted.clientRefused)
            Home::notacces(counter);
    });
    dialog->open();
}

// Undoing takes two dialogs: the first finds the return by its number, the second confirms it. The
// number field works on the shop state's own dialogField.
void cancelReturnDialog(const Counter& shop)
{
    InvoiceNumberDialog* dialog =
        askNumber(shop.screen, shop.reader, S::CancelReturnInvoice(), &shop.state->dialogField);
    QPointer<QWidget> counter(shop.screen);
    counter::ShopState* state = shop.state;
    returnroads::onText(dialog, [counter, state, dialog](const QString& text) {
        if (!counter)
            return;
        const std::optional<qint64> id = returns::invoiceNumberOf(text);
        // Text without a number is looked up as 0, so it takes the same path as a typed number.
        // The lookup runs before the number dialog closes, and its outcome is shown after.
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
        // The confirmation is given the counter's note as it stands once the number has been
        // entered, not as it was when the first dialog opened.
        auto* confirm = new UndoReturnDialog(counter, pos::sqldb(), *found.value(),
                                             state->noteController.text);
        confirm->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(confirm, &UndoReturnDialog::undone, counter, [counter](const returns::UndoDone&) {
            returnnotice::show(counter, S::InvoiceReturnedSuccessfully(), 24, {0.30, 0.10});
        });
        confirm->open();
    });
    dialog->open();
}

} // namespace returnentry
