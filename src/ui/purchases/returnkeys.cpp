/*
 * Carries out the purchase screen's commands for cancelling, paying a supplier and returning
 * goods. Each opens a dialog and acts on the screen once that dialog reports back. A supplier
 * payment passes from the picker to the payment form, is posted, and ends with the offer of a
 * voucher. Callbacks that reach back to the screen hold it through a QPointer and test it first,
 * since the screen may be destroyed before they run.
 */
#include "ui/purchases/purchasekeys.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/purchases/returnmode.h"
#include "domain/purchases/supplierpayment.h"
#include "domain/suppliers/supplierlist.h"
#include "ui/parties/debtpayment.h"
#include "ui/parties/voucherprint.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/returns/purchasebasketreturndialog.h"
#include "ui/returns/purchasereturnentry.h"
#include "ui/returns/returnroads.h"
#include "ui/shell/home.h"
#include "ui/widgets/emptybasket.h"

#include <QDate>
#include <QDebug>
#include <QPointer>

#include <cmath>
#include <memory>

namespace purchasekeys {
namespace {

QString today()
{
    return pos::arabicToEnglishNumbers(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// `_NewBuyScreenState.reurnupdates`, the "products" choice of the menu's return.
void enterReturnMode(NewBuyScreen& screen)
{
    // A failure is logged only, and the screen is rebuilt either way.
    if (Status entered = purchases::reurnupdates(pos::sqldb(), screen.state()); !entered)
        qWarning().noquote() << "purchase return number:" << entered.failure().detail;
    screen.rebuild();
}

// The supplier side of the shared debt payment: the picker's search,
// balance and its look.
debtpayment::PartyKind supplierKind(NewBuyScreen& screen)
{
    debtpayment::PartyKind k;
    k.title = S::Supplierpayment();
    k.searchLabel = S::Suppliersearch();
    k.searchHint = S::Suppliersearch();
    k.search = [](const QString& text) -> Result<Rows> {
        // An empty search gives an empty list without asking the database.
        if (text.isEmpty())
            return Rows();
        return suppliers::readSuppliers(pos::sqldb(), text);
    };
    k.idColumn = QStringLiteral("resc_num");
    k.nameColumn = QStringLiteral("resc_name");
    k.phoneColumn = QStringLiteral("resc_number");
    k.balance = [](qint64 id) {
        // A balance that cannot be read is logged and counts as 0.
        auto balance = purchases::supplierBalance(pos::sqldb(), id);
        if (!balance)
            qWarning().noquote() << "supplier balance:" << balance.failure().detail;
        return balance.valueOr(0);
    };
    k.look = [](double balance) {
        // Only a balance above zero gets the first look: 50 shows Uponyou, while 0 and -50 both
        // show Foryou.
        return balance > 0 ? debtpayment::BalanceLook{S::Uponyou(), true} : debtpayment::BalanceLook{S::Foryou(), false};
    };
    QPointer<NewBuyScreen> s(&screen);
    // Mirrors the search text into the screen's state as the user types.
    k.textChanged = [s](const QString& text) {
        if (s)
            s->state().supplierController.text = text;
    };
    return k;
}

// The payment form for the supplier picked, and the voucher offered once
// it is posted.
void openSupplierPayment(NewBuyScreen& screen, bool cashBoxOn, qint64 supplierId, double balance)
{
    QPointer<NewBuyScreen> s(&screen);
    // Carries the voucher number from post to posted. Both callbacks are copied and may run after
    // this function has returned, so a plain local would be gone by then; the shared pointer lives
    // as long as either callback does.
    auto voucher = std::make_shared<qint64>(0);
    debtpayment::Payment p;
    // The sign is turned round for the payment form: a balance of -50 becomes a total of 50, and a
    // balance of 50 becomes -50.
    p.total = -balance;
    p.places = pos::decimalplaces;
    p.allowExcess = screen.state().allowSurplusToBalance;
    p.date = today();
    p.reader = screen.barcodeService();
    p.zeroAmountText = debtpayment::excessText;
    // total is captured by value, so the amount posted against is the one the form was opened
    // with.
    p.post = [s, cashBoxOn, supplierId, voucher, total = p.total](const debtpayment::Entry& e) -> Status {
        // Without the screen its state cannot be read, so this reports a failure before anything
        // is saved.
        if (!s)
            return Failure::technical(QStringLiteral("the purchase screen closed"));
        purchases::SupplierPaymentForm form;
        form.supplierId = supplierId;
        form.total = total;
        form.method = e.method;
        form.amountText = e.amountText;
        form.statement = e.statement;
        form.date = e.date;
        form.excessAccepted = e.excessAccepted;
        // The cash box setting is the one taken when the payment began, while the surplus setting
        // is read afresh from the screen's state.
        auto posted = purchases::saveSupplierPayment(pos::sqldb(), form, cashBoxOn,
                                                     s->state().allowSurplusToBalance, pos::decimalplaces);
        if (!posted)
            return posted.failure();
        *voucher = posted.value().voucher;
        return {};
    };
    // Relies on post having succeeded first; until then the voucher number is still 0.
    p.posted = [s, voucher](const debtpayment::Entry&) {
        if (!s)
            return;
        voucherprint::Offer offer;
        offer.text = S::Tasdidfacts();
        offer.success = true;
        offer.exitText = S::Exit();
        voucherprint::offerSaved(s, voucherreprint::Party::Supplier, voucherreprint::Kind::Payment, *voucher, offer);
    };
    debtpayment::openPayment(&screen, p);
}

} // namespace

void cancelInvoice(NewBuyScreen& screen)
{
    newbuyscrre::cancelfactbey(screen.windowSize(), 0, &screen, screen.barcodeService(), screen.isOn1(),
                               &newbuyscrre::Functionsfunc);
}

// `_NewBuyScreenState.tasdidmom`.
void supplierPayment(NewBuyScreen& screen)
{
    // Read once, before the picker opens, and handed through to the posting, so a later change on
    // the screen does not affect this payment.
    const bool cashBoxOn = screen.isOn1();
    // The supplier's name on the screen is the picker's search text: it
    // starts empty, also when the right then refuses.
    screen.state().supplierController.text.clear();
    if (!Home::permitted(&screen, pos::salison19))
        return;
    auto* picker = new debtpayment::PartyPickerDialog(&screen, supplierKind(screen), screen.barcodeService(),
                                                      screen.windowSize());
    // open returns at once, so the picker has to be on the heap and delete itself when closed.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<NewBuyScreen> s(&screen);
    // The screen is the connection's context object, so Qt drops the connection when the screen is
    // destroyed.
    QObject::connect(picker, &debtpayment::PartyPickerDialog::payRequested, &screen,
                     [s, cashBoxOn](qint64 id, const QString&, double balance) {
                         if (s)
                             openSupplierPayment(*s, cashBoxOn, id, balance);
                     });
    picker->open();
}

void returnEntry(NewBuyScreen& screen)
{
    QPointer<NewBuyScreen> s(&screen);
    // The last argument is called for the choice that returns single products and switches the
    // screen into return mode.
    newbuyscrre::retutnfactbi3(screen.windowSize(), &screen, screen.isOn1(), 0, screen.barcodeService(), [s] {
        if (s)
            enterReturnMode(*s);
    });
}

void returnPayment(NewBuyScreen& screen)
{
    // With no product in the basket there is nothing to return, so a notice is shown and no dialog
    // is created.
    if (screen.state().basketProductIds.isEmpty()) {
        pos::showemptbasket(&screen, screen.windowSize());
        return;
    }
    QPointer<NewBuyScreen> s(&screen);
    returnroads::openPosting(
        new PurchaseBasketReturnDialog(&screen, screen.state(), pos::sqldb(), screen.barcodeService()),
        &PurchaseBasketReturnDialog::posted, &screen,
        [s] {
            // Back to a new purchase, 300 ms from now.
            if (s)
                s->awa();
        },
        [](const purchases::PurchaseReturnPosted& posted) -> QString {
            // The message has two lines: where the refund went with its amount, then the Facre
            // text directly followed by the number, such as 7.
            const QString where = posted.target == purchases::RefundTarget::CashBox ? S::TAddingamountashbox()
                                                                                     : S::amounthasbeenbalancesupplier();
            // The number the return was stored under, which another return
            // saved meanwhile may have moved on from the one shown.
            return QLatin1Char(' ') + where + QLatin1Char(' ') + money::moneyText(pos::decimalplaces, posted.amount) + QLatin1Char('\n')
                   + S::Facre() + QString::number(posted.fbrId);
        });
}

} // namespace purchasekeys
