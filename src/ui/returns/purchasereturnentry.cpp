#include "ui/returns/purchasereturnentry.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/purchases/cancellation.h"
#include "domain/purchases/invoicereturn.h"
#include "domain/purchases/returnrecords.h"
#include "ui/returns/purchasecanceldialog.h"
#include "ui/returns/purchasereturndialog.h"
#include "ui/returns/returnnotice.h"
#include "ui/returns/returnroads.h"
#include "ui/scanning/invoicenumberdialog.h"
#include "ui/shell/home.h"

#include <QDebug>
#include <QPointer>

namespace newbuyscrre {
namespace {


void showReadFailure(QWidget* context, const Failure& failure)
{
    returnroads::showReadFailure(context, "purchase return:", failure);
}

void showNotFound(QWidget* context)
{
    returnnotice::show(context, S::Returnedfact(), 24, {0.30, 0.10});
}

// What the return-saved dialog says went where: the cash box and the
// supplier's account, each with what it took; nothing moved, the amount.
QString whereTheMoneyWent(const purchases::PurchaseReturnPosted& posted)
{
    QStringList lines;
    if (posted.toCashBox > 0)
        lines << S::TAddingamountashbox().trimmed() + QLatin1Char(' ') + money::moneyText(pos::decimalplaces, posted.toCashBox);
    if (posted.toAccount > 0)
        lines << S::amounthasbeenbalancesupplier().trimmed() + QLatin1Char(' ') + money::moneyText(pos::decimalplaces, posted.toAccount);
    if (lines.isEmpty())
        return S::returnMoneyNotMoved() + QLatin1Char(' ') + money::moneyText(pos::decimalplaces, posted.amount);
    return lines.join(QLatin1Char('\n'));
}

// The return dialog of a live invoice; false when the invoice is not live
// (or could not be read, which is shown).
bool openReturnDialog(QWidget* context, bool cashBoxOn, qint64 factbId, BarcodeScannerService* reader,
                      std::function<void()> afterPosting)
{
    SqlDb& db = pos::sqldb();
    auto found = purchases::fahssbey(db, factbId);
    if (!found) {
        showReadFailure(context, found.failure());
        return true;
    }
    if (!found.value())
        return false;
    PurchaseReturnDialog::Form form;
    form.summary = *found.value();
    form.date = moment::dateNow();
    auto toBox = purchases::refundToBoxByDefault(db, factbId, cashBoxOn);
    if (!toBox) {
        showReadFailure(context, toBox.failure());
        return true;
    }
    form.toCashBox = toBox.value();
    returnroads::openPosting(new PurchaseReturnDialog(context, db, reader, form, cashBoxOn),
                             &PurchaseReturnDialog::posted, context, std::move(afterPosting),
                             whereTheMoneyWent);
    return true;
}

// The number dialog: the digits of an invoice number. Save and Enter (as a
// scanner ends a code) hand the number to `chosen` and close it; a return
// reads the field's text (nothing there keeps the dialog open), a
// cancellation the last whole number the field held, 0 when none.
void askNumber(QWidget* context, BarcodeScannerService* reader, const QString& title, bool cancellation,
               std::function<void(qint64)> chosen)
{
    InvoiceNumberDialog::Look look{.title = title, .saveText = S::Save(), .widthShare = 0.18, .heightShare = 0.15};
    if (cancellation)
        look.titleColor = QStringLiteral("#c62828");
    auto* dialog = returnroads::numberDialog(context, reader, look);
    returnroads::onText(dialog, [dialog, chosen, cancellation](const QString& text) {
        bool whole = true;
        const qint64 number = cancellation ? dialog->typedNumber() : text.toLongLong(&whole);
        if (!whole)
            return;
        dialog->accept();
        chosen(number);
    });
    dialog->open();
}

void classifyAndConfirm(QWidget* context, qint64 factbId, bool cashBoxOn, std::function<void()> done)
{
    auto invoice = purchases::fahasbey(pos::sqldb(), factbId);
    if (!invoice) {
        showReadFailure(context, invoice.failure());
        return;
    }
    returnroads::openPosting(new PurchaseCancelDialog(context, pos::sqldb(), invoice.value(), cashBoxOn),
                             &PurchaseCancelDialog::cancelled, context, std::move(done));
}

} // namespace

void retutnfactbi3(const QSize& screenSize, QWidget* context, bool cashBoxOn, qint64 factbId,
                   BarcodeScannerService* reader, std::function<void()> done)
{
    Q_UNUSED(screenSize);
    if (!Home::permitted(context, pos::salison18))
        return;
    if (factbId != 0) {
        if (!openReturnDialog(context, cashBoxOn, factbId, reader, done))
            showNotFound(context);
        return;
    }
    returnroads::chooseReturnType(context, std::move(done), [cashBoxOn, reader](QWidget* context) {
        QPointer<QWidget> caller(context);
        askNumber(caller, reader, S::rtrnpurchbil(), false, [caller, cashBoxOn, reader](qint64 number) {
            // A whole-invoice return by number leaves the purchase screen as it was.
            if (caller && !openReturnDialog(caller, cashBoxOn, number, reader, {}))
                showNotFound(caller);
        });
    });
}

void cancelfactbey(const QSize& screenSize, qint64 factbId, QWidget* context, BarcodeScannerService* reader,
                   bool cashBoxOn, std::function<void()> done)
{
    Q_UNUSED(screenSize);
    if (!Home::permitted(context, pos::salison17))
        return;
    if (factbId != 0) {
        classifyAndConfirm(context, factbId, cashBoxOn, done);
        return;
    }
    QPointer<QWidget> caller(context);
    askNumber(context, reader, S::Cancelinvoice(), true, [caller, cashBoxOn, done](qint64 number) {
        if (caller)
            classifyAndConfirm(caller, number, cashBoxOn, done);
    });
}

void Functionsfunc() {}

} // namespace newbuyscrre
