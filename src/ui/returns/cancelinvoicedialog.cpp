/*
 * Cancels a sales invoice in steps: permission, invoice number, classification, confirmation,
 * posting. defact is the way in and asks for a number when it has none; classify reads the
 * invoice's present state and either reports that it is no longer live or opens the dialog worded
 * for its class. The state can change while the dialog is open, so the post may still find the
 * invoice gone, and notLive brings the caller to the same message as classify.
 */
#include "ui/returns/cancelinvoicedialog.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/returns/returnroads.h"
#include "ui/scanning/invoicenumberdialog.h"
#include "ui/shell/home.h"
#include "ui/widgets/dialogs.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>

namespace {

// What the cancellation of `invoice` takes back.
QString textOf(const sales::CancelCandidate& invoice)
{
    const QString paye = money::moneyText(pos::decimalplaces, invoice.paye);
    // Invoice 57 with a total of 1200 and class Paid gives two lines: the cancel wording with 57,
    // then the amount 1200. PaidCredit names the sum in paye instead, and Credit names no sum.
    switch (invoice.cancelClass) {
    case sales::CancelClass::Paid:
        // The invoice's total, which the box gives back, not what was handed
        // over: the change went back to the client at the sale.
        return S::cancelfact() + QLatin1Char(':') + QString::number(invoice.factId) + QLatin1Char('\n') + S::Amount()
               + QLatin1Char(' ') + money::moneyText(pos::decimalplaces, invoice.total);
    case sales::CancelClass::PaidCredit:
        return S::Soucancel() + QLatin1Char(':') + paye;
    case sales::CancelClass::Credit:
        return S::Existdmm();
    // classify turns this class away before a dialog is made; the text below still gives a dialog
    // built directly a fitting answer.
    case sales::CancelClass::None:
        break;
    }
    return S::Returnedfact();
}

} // namespace

CancelInvoiceDialog::CancelInvoiceDialog(QWidget* context, SqlDb& db, const sales::CancelCandidate& invoice,
                                         bool cashBoxOn)
    : CancelConfirmFace(context)
{
    CancelConfirmSide side;
    side.objectName = QStringLiteral("cancelInvoiceDialog");
    side.widthShare = 0.32;
    side.titleObject = QStringLiteral("cancelTitle");
    side.titleStyle = QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; color: #c62828; }");
    side.text = textOf(invoice);
    side.textStyle = QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; }");
    side.saveText = S::save();
    side.errorObject = QStringLiteral("cancelError");
    side.closeObject = QStringLiteral("cancelClose");
    // With the focus on Cancel, a key pressed out of habit does not cancel the invoice.
    side.focusOnCancel = true;
    // The number is copied because invoice refers to the caller's value, in classify a local that
    // is gone when the user presses Save. The database is held by reference and must outlive the
    // dialog.
    side.save = [this, &db, factId = invoice.factId, cashBoxOn] {
        const auto done = postOnce<sales::CancelPosted>(
            "cancel invoice:", [&] { return sales::cancelInvoice(db, {factId, cashBoxOn, pos::decimalplaces}); },
            [this](const Failure& failure) {
                // Cancelled or returned meanwhile: the caller says so.
                if (failure.key != QLatin1String("Returnedfact"))
                    return false;
                // The dialog closes before the signal, so the message shows over the caller and
                // not over a confirmation that no longer applies. Returning true keeps the failure
                // out of the dialog's own error line.
                accept();
                Q_EMIT notLive();
                return true;
            });
        // Without a posted result the cancelled signal stays silent.
        if (done)
            Q_EMIT cancelled(*done);
    };
    start(side);
}

namespace cancelinvoice {
namespace {

void showNotLive(QWidget* context)
{
    dialogs::showMessage(context, S::alert(), S::Returnedfact(), S::OK());
}

// Classifies the invoice now and opens the confirmation of its class.
void classify(QWidget* context, qint64 factId, bool cashBoxOn, const std::function<void()>& done)
{
    // The class is read afresh at each request, so the wording rests on the database and not on
    // what the calling screen last showed.
    const Result<sales::CancelCandidate> found = sales::fahsshop(pos::sqldb(), factId);
    if (!found) {
        qWarning().noquote() << "cancel invoice" << factId << ":" << found.failure().detail;
        dialogs::showError(context, S::alert(), found.failure().userText());
        return;
    }
    // A finished invoice is a successful read, so it gets the plain message and not the error path
    // above.
    if (found.value().cancelClass == sales::CancelClass::None) {
        showNotLive(context);
        return;
    }
    auto* dialog = new CancelInvoiceDialog(context, pos::sqldb(), found.value(), cashBoxOn);
    // The caller can be destroyed while the confirmation is open; the pointer then turns null and
    // the message is skipped.
    QPointer<QWidget> caller(context);
    QObject::connect(dialog, &CancelInvoiceDialog::notLive, dialog, [caller] {
        if (caller)
            showNotLive(caller);
    });
    returnroads::openPosting(dialog, &CancelInvoiceDialog::cancelled, context, done);
}

} // namespace

void defact(QWidget* context, qint64 factId, const QSize& screenSize, BarcodeScannerService* reader, bool cashBoxOn,
            std::function<void()> done)
{
    Q_UNUSED(screenSize);
    // The permission is checked ahead of both ways, so a refused user does not even get the number
    // dialog.
    if (!Home::permitted(context, pos::salison7))
        return;
    // Zero stands for no invoice chosen: 57 goes straight to its confirmation, 0 asks for the
    // number first.
    if (factId != 0) {
        classify(context, factId, cashBoxOn, done);
        return;
    }
    auto* dialog = returnroads::numberDialog(context, reader,
                                             {.title = S::Cancelinvoice(),
                                              .saveText = S::Canceltheinvoice(),
                                              .titleColor = QStringLiteral("#c62828"),
                                              .closesOnOutsideTap = false,
                                              .widthShare = 0.20,
                                              .heightShare = 0.20});
    // The number may be entered much later, after this function has returned, so the caller is
    // watched here as well.
    QPointer<QWidget> caller(context);
    // Enter on a text that is no number leaves the dialog open.
    dialog->actOnNumber([caller, dialog, cashBoxOn, done](qint64 id) {
        // The number dialog closes first, so the confirmation or a message opens over the caller
        // alone.
        dialog->accept();
        if (caller)
            classify(caller, id, cashBoxOn, done);
    });
    dialog->open();
}

} // namespace cancelinvoice
