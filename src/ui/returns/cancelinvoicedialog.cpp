#include "ui/returns/cancelinvoicedialog.h"

#include "base/helpers.h"
#include "base/notifier.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/common/numbertext.h"
#include "domain/counter/shopstate.h"
#include "domain/counter/typednumber.h"
#include "ui/counter/invoicenumberdialog.h"
#include "ui/home/home.h"
#include "ui/returns/returnlook.h"
#include "ui/shared/dialogs.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

CancelConfirmSide clientSide(const sales::CancelCandidate& invoice)
{
    CancelConfirmSide side;
    side.objectName = QStringLiteral("cancelInvoiceDialog");
    side.widthShare = 0.32;
    side.titleObject = QStringLiteral("cancelTitle");
    side.titleStyle = QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; color: #c62828; }");
    side.text = CancelInvoiceDialog::text(invoice);
    side.textStyle = QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; }");
    side.saveText = S::save();
    side.errorObject = QStringLiteral("cancelError");
    side.closeObject = QStringLiteral("cancelClose");
    side.focusOnCancel = true;
    return side;
}

} // namespace

CancelInvoiceDialog::CancelInvoiceDialog(QWidget* context, SqlDb& db, const sales::CancelCandidate& invoice,
                                         bool cashBoxOn)
    : CancelConfirmFace(context, clientSide(invoice))
    , m_db(db)
    , m_invoice(invoice)
    , m_cashBoxOn(cashBoxOn)
{
}

QString CancelInvoiceDialog::text(const sales::CancelCandidate& invoice)
{
    const QString paye = doctext::plainNumber(invoice.paye);
    switch (invoice.cancelClass) {
    case sales::CancelClass::Paid:
        // The invoice's total, which the box gives back, not what was handed
        // over: the change went back to the client at the sale.
        return S::cancelfact() + QLatin1Char(':') + QString::number(invoice.factId) + QLatin1Char('\n') + S::Amount()
               + QLatin1Char(' ') + doctext::plainNumber(invoice.total);
    case sales::CancelClass::PaidCredit:
        return S::Soucancel() + QLatin1Char(':') + paye;
    case sales::CancelClass::Credit:
        return S::Existdmm();
    case sales::CancelClass::None:
        break;
    }
    return S::Returnedfact();
}

void CancelInvoiceDialog::cancelInvoice()
{
    // One press, one cancellation: the buttons are off while it runs.
    const auto done = returnlook::postOnce<sales::CancelPosted>(
        m_running, this, m_error, [this](bool on) { busy(on); }, "cancel invoice:",
        [this] { return sales::cancelInvoice(m_db, {m_invoice.factId, m_cashBoxOn, pos::decimalplaces}); },
        [this](const Failure& failure) {
            // Cancelled or returned meanwhile: the caller says so.
            if (failure.key != QLatin1String("Returnedfact"))
                return false;
            accept();
            Q_EMIT notLive();
            return true;
        });
    if (!done)
        return;
    accept();
    Q_EMIT cancelled(*done);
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
    const Result<sales::CancelCandidate> found = sales::fahsshop(pos::sqldb(), factId);
    if (!found) {
        qWarning().noquote() << "cancel invoice" << factId << ":" << found.failure().detail;
        dialogs::showError(context, S::alert(), found.failure().userText());
        return;
    }
    if (found.value().cancelClass == sales::CancelClass::None) {
        showNotLive(context);
        return;
    }
    auto* dialog = new CancelInvoiceDialog(context, pos::sqldb(), found.value(), cashBoxOn);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> caller(context);
    QObject::connect(dialog, &CancelInvoiceDialog::cancelled, dialog, [done](const sales::CancelPosted&) {
        for (Notifier::Topic topic :
             {Notifier::Topic::Sales, Notifier::Topic::Stock, Notifier::Topic::Clients, Notifier::Topic::CashBox})
            Notifier::notify(topic);
        if (done)
            done();
    });
    QObject::connect(dialog, &CancelInvoiceDialog::notLive, dialog, [caller] {
        if (caller)
            showNotLive(caller);
    });
    dialog->open();
}

} // namespace

void defact(QWidget* context, qint64 factId, const QSize& screenSize, BarcodeScannerService* reader, bool cashBoxOn,
            std::function<void()> done)
{
    Q_UNUSED(screenSize);
    if (!Home::permitted(context, pos::salison7))
        return;
    if (factId != 0) {
        classify(context, factId, cashBoxOn, done);
        return;
    }
    InvoiceNumberDialog::Look look;
    look.title = S::Cancelinvoice();
    look.titleColor = QStringLiteral("#c62828");
    look.caption = S::invoicenumber();
    look.saveText = S::Canceltheinvoice();
    look.digitsOnly = true;
    look.closesOnOutsideTap = false;
    look.widthShare = 0.20;
    look.heightShare = 0.20;
    // The text behind the field lives as long as the dialog.
    auto field = std::make_shared<counter::TextField>();
    auto* dialog = new InvoiceNumberDialog(context, reader, *field, look);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> caller(context);
    QObject::connect(dialog, &InvoiceNumberDialog::submitted, dialog,
                     [caller, dialog, cashBoxOn, done, field](const QString& text) {
                         // Enter on a text that is no number leaves the dialog open.
                         const std::optional<qint64> id = counter::wholeNumber(text);
                         if (!id || !caller)
                             return;
                         dialog->accept();
                         classify(caller, *id, cashBoxOn, done);
                     });
    QObject::connect(dialog, &InvoiceNumberDialog::savePressed, dialog, [caller, dialog, cashBoxOn, done] {
        const qint64 id = dialog->typedNumber();
        dialog->accept();
        if (caller)
            classify(caller, id, cashBoxOn, done);
    });
    dialog->open();
}

} // namespace cancelinvoice
