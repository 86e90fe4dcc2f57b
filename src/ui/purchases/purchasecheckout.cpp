/*
 * Posts purchases and brings saved ones or orders into the screen's state. Pay goes through a
 * dialog that does its own posting, while confirm-and-print posts directly; both then meet in
 * afterPosting, which refreshes the screen, announces the result and shows the saved purchase.
 * m_posting keeps a second posting or the loading of an invoice from starting meanwhile. Loading
 * and importing run in modal dialogs and write into the same shared state, so a refresh follows
 * each of them.
 */
#include "ui/purchases/purchasecheckout.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/shopstate.h"
#include "domain/purchases/orderimport.h"
#include "domain/purchases/payform.h"
#include "domain/purchases/posting.h"
#include "domain/purchases/purchasedocs.h"
#include "domain/purchases/savedpurchase.h"
#include "domain/purchases/state.h"
#include "domain/settings/shopsettings.h"
#include "platform/printing/printprefs.h"
#include "ui/purchases/paydialog.h"
#include "ui/purchases/purchasereprint.h"
#include "ui/purchases/savedpurchasedialog.h"
#include "ui/scanning/billmenu.h"
#include "ui/scanning/invoicenumberdialog.h"
#include "ui/shell/home.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/emptybasket.h"

#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QCursor>
#include <QVBoxLayout>

#include <optional>

namespace {

namespace payform = purchases::payform;

// Used only when the print preferences hold no footer text at all.
const QString defaultFooter = QStringLiteral("نشكركم على زيارتكم");

// The posted purchase as its dialog prints it: the lines as they were
// saved and the screen's values at the save.
purchases::SavedPurchase savedOf(SqlDb& db, const purchases::NewBuyScreenState& state,
                                 const purchases::PurchaseInput& input, const purchases::PurchasePosted& posted,
                                 const QList<purchases::BasketLine>& lines, bool atOnce)
{
    // The lines come in as a separate list because the state's basket has been emptied by the time
    // this runs. Amounts come from the posting's result, and the shop's name, picture, currency
    // and paper type from the state.
    purchases::SavedPurchase saved;
    saved.number = posted.savedNumber;
    // An order stays an order however it was posted. Otherwise confirm-and-print counts as cash,
    // and the Pay dialog gives the type chosen there.
    saved.paymentType = posted.order ? int(purchases::codes::PayType::Order)
                                     : atOnce ? int(purchases::codes::PayType::Cash) : int(input.payType);
    for (const purchases::BasketLine& l : lines)
        saved.lines.append({l.productId(), l.productName(), l.quantity(), l.cost(), l.price(1)});
    saved.supplierId = posted.supplierId;
    saved.supplierName = input.supplierName;
    saved.total = posted.total;
    saved.discount = atOnce ? 0.0 : posted.discount;
    saved.rest = posted.rest;
    saved.paid = posted.paid;
    saved.balanceBefore = posted.balanceBefore;
    saved.note = input.note;
    saved.date = input.date;
    saved.time = input.time;
    saved.footer = printprefs::textf1().value_or(defaultFooter);
    // If the settings can't be read, address and phone stay empty and the dialog is still shown,
    // since the purchase is already written.
    if (auto shop = settings::load(db)) {
        saved.shopAddress = shop.value().address.value_or(QString());
        saved.shopPhone = shop.value().phone.value_or(QString());
    }
    saved.shopName = state.storeName;
    saved.shopPicture = state.storeImage.toString();
    saved.currency = state.currencyName;
    saved.paperType = state.paperType;
    saved.fromConfirmKey = atOnce;
    return saved;
}

// F2's input: the basket, the screen's supplier, date, time and note.
purchases::PurchaseInput confirmInputOf(const purchases::NewBuyScreenState& state, bool cashBoxOn)
{
    // Date and time are the ones shown on the screen, unlike the Pay dialog, which reads the clock
    // when saving.
    purchases::PurchaseInput in;
    in.lines = state.basket;
    in.places = state.decimalplaces;
    in.payType = purchases::codes::PayType::Cash;
    in.note = state.noteController.text;
    in.pickedSupplierId = state.idmom;
    in.supplierName = state.supplierName;
    in.cashBoxOn = cashBoxOn;
    in.date = state.purchaseDate;
    in.time = state.hour;
    // While invoice 57 is being edited this gives 57; outside edit mode it gives 0, even if the
    // state holds a number for the next purchase.
    in.editedId = state.editMode ? state.invoiceNumber : 0;
    return in;
}

} // namespace

// The screen is the parent and so the owner. State and data access are kept as references and must
// outlive every use made of them here.
PurchaseCheckout::PurchaseCheckout(QWidget* screen, purchases::NewBuyScreenState& state, SqlDb& db,
                                   BarcodeScannerService* reader, Hooks hooks)
    : QObject(screen)
    , m_screen(screen)
    , m_state(state)
    , m_db(db)
    , m_reader(reader)
    , m_hooks(std::move(hooks))
{
}

// Returns while the dialog is still open; the rest happens in the two connections made below.
void PurchaseCheckout::hasebbey(const QSize& screenSize, bool cashBoxOn)
{
    if (m_posting)
        return;
    payform::PayValues values;
    values.cashBoxOn = cashBoxOn;
    const Result<payform::Opening> opening = payform::open(m_db, m_state, values);
    // Nothing is locked yet at this point, so after a failed opening the key can simply be pressed
    // again.
    if (!opening) {
        qWarning().noquote() << "pay dialog opening:" << opening.failure().detail;
        return;
    }
    // Comes before the decision about the dialog, so the screen is also up to date when none
    // opens.
    refresh();
    if (!PurchasePayDialog::opens(opening.value(), m_screen, screenSize, [&] {
            if (m_hooks.returnPayment)
                m_hooks.returnPayment(screenSize, cashBoxOn);
            else
                dialogs::showMessage(m_screen, S::alert(), S::notAvailableYet(), S::OK());
        }))
        return;

    auto* dialog = new PurchasePayDialog(m_state, m_db, m_reader, screenSize, values, m_screen);
    // Stays set for as long as the dialog is open, not just during the write, so F2, F4 and F7 do
    // nothing behind it.
    m_posting = true;
    // Copied now because a successful save empties the state's basket before posted arrives, and
    // the saved purchase still needs its lines.
    const QList<purchases::BasketLine> lines = m_state.basket;
    // Covers every way of closing, cancelling included; without it a cancelled dialog would leave
    // the keys locked.
    connect(dialog, &QDialog::finished, this, [this] {
        m_posting = false;
        refresh();
    });
    // Follows finished after a successful save, so the flag is already cleared and the screen
    // refreshed once by then.
    connect(dialog, &PurchasePayDialog::posted, this,
            [this, lines](const purchases::PurchaseInput& input, const purchases::PurchasePosted& posted) {
                m_posting = false;
                afterPosting(input, posted, false, lines);
            });
    dialog->open();
}

void PurchaseCheckout::confirmAndprint(const QSize& screenSize, bool cashBoxOn)
{
    if (m_posting)
        return;
    // Return mode gets the same message as an empty basket: this key posts purchases only.
    if (m_state.basketProductIds.isEmpty() || m_state.returnMode) {
        pos::showemptbasket(m_screen, screenSize);
        return;
    }
    // Input and lines are both taken before the posting, as the state is reset for them
    // afterwards.
    const purchases::PurchaseInput input = confirmInputOf(m_state, cashBoxOn);
    const QList<purchases::BasketLine> lines = m_state.basket;
    m_posting = true;
    const Result<purchases::PurchasePosted> done = purchases::confirmAndprint(m_db, input);
    // Cleared before any message is shown, so a failure leaves the key usable for another try. The
    // state is not touched on that path and the basket remains.
    m_posting = false;
    if (!done) {
        qWarning().noquote() << "confirm and print:" << done.failure().detail;
        dialogs::showError(m_screen, S::alert(), done.failure().userText());
        return;
    }
    // The Pay dialog makes this call itself. That is why it stands here and not in the shared
    // afterPosting below, where it would run twice for Pay.
    payform::afterPosting(m_db, m_state, done.value());
    afterPosting(input, done.value(), true, lines);
}

// The common end of both ways to post. It expects the state to have been updated already and takes
// the lines as copied before the posting.
void PurchaseCheckout::afterPosting(const purchases::PurchaseInput& input, const purchases::PurchasePosted& posted,
                                    bool atOnce, const QList<purchases::BasketLine>& lines)
{
    refresh();
    // The parameter has the same name as the signal and hides it, hence the this->.
    Q_EMIT this->posted(posted);

    const purchases::SavedPurchase saved = savedOf(m_db, m_state, input, posted, lines, atOnce);
    // The saved-purchase dialog may call its hooks later, so they check that the checkout still
    // exists.
    QPointer<PurchaseCheckout> self(this);
    savedpurchase::Hooks hooks;
    hooks.reader = m_reader;
    // Leaving that dialog is what asks for the screen's reset for the next purchase.
    hooks.leave = [self] {
        if (self && self->m_hooks.awa)
            self->m_hooks.awa();
    };
    hooks.balanceAfter = [self](double balance) {
        if (self)
            self->m_state.balanceAfter = balance;
    };
    if (atOnce)
        savedpurchase::showInvoiceSuccessDialog(m_screen, saved, hooks);
    else
        savedpurchase::showSavedPurchaseDialog(m_screen, saved, hooks);
}

void PurchaseCheckout::edfact(const QSize& screenSize)
{
    // The posting flag is tested first, so a press during a posting does not reach the permission
    // check.
    if (m_posting || !Home::permitted(m_screen, pos::salison12))
        return;
    InvoiceNumberDialog::Look look;
    look.title = S::Editinvoice();
    look.caption = S::invoicenumber();
    look.saveText = S::Save();
    look.digitsOnly = true;
    look.widthShare = 0.18;
    look.heightShare = 0.15;
    Q_UNUSED(screenSize);
    counter::TextField number;
    InvoiceNumberDialog dialog(m_screen, m_reader, number, look);
    bool notFound = false;
    // Captures the local variables by reference, which holds because exec() below keeps this
    // function running until the dialog ends.
    const auto load = [&] {
        // The dialog closes before the load and stays closed whatever comes of it. The typed
        // number can still be read, as the object lives until the end of the function.
        dialog.accept();
        auto loaded = purchases::loadFactData(m_db, m_state, dialog.typedNumber());
        if (!loaded)
            qWarning().noquote() << QStringLiteral("خطأ في تحميل الفاتورة: ") + loaded.failure().detail;
        // A failed load and a number without an invoice lead to the same alert; only the failure
        // is logged as well.
        notFound = !loaded || !loaded.value();
    };
    connect(&dialog, &InvoiceNumberDialog::submitted, &dialog, [&](const QString&) { load(); });
    connect(&dialog, &InvoiceNumberDialog::savePressed, &dialog, load);
    dialog.exec();
    // Also runs after a cancel, where nothing was loaded and the same state is shown again.
    refresh();
    if (notFound)
        dialogs::showMessage(m_screen, S::alert(), S::Returnedfact(), S::OK());
}

void PurchaseCheckout::showMenu(QWidget* anchor, const QSize& screenSize, bool cashBoxOn)
{
    QMenu* menu = billmenu::build(anchor ? anchor : m_screen);
    menu->setObjectName(QStringLiteral("purchaseMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The numbers are the cases of handlePopupSelection, not positions: the second entry carries 2
    // and the third carries 1. Reordering the menu must leave each number with its text.
    const QList<std::pair<int, QString>> entries{
        {0, S::reprintbill()},
        {2, S::Returnproducts() + QStringLiteral(" / ") + S::Purchaseinvoice()},
        {1, S::Importingurchaseorderdata()},
        {3, S::calculator()},
    };
    for (const auto& [value, label] : entries)
        menu->addAction(label)->setData(value);
    // The menu opens at the anchor's lower left corner; for a button 40 pixels high that is 40
    // below its top. Without an anchor it opens at the mouse pointer.
    const QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos();
    QPointer<PurchaseCheckout> self(this);
    // exec() runs its own event loop, in which the screen and this object may go away, so self is
    // checked before any member is used. A dismissed menu gives no action.
    if (QAction* chosen = menu->exec(at); chosen && self)
        handlePopupSelection(chosen->data().toInt(), screenSize, cashBoxOn);
}

// Takes the number stored with the menu entry; an unknown one is ignored.
void PurchaseCheckout::handlePopupSelection(int value, const QSize& screenSize, bool cashBoxOn)
{
    switch (value) {
    case 0: {
        purchasereprint::ScreenValues screen;
        screen.paperType = m_state.paperType;
        screen.shopName = m_state.storeName;
        screen.shopPicture = m_state.storeImage.toString();
        screen.reader = m_reader;
        QPointer<PurchaseCheckout> self(this);
        screen.balanceAfter = [self](double balance) {
            if (self)
                self->m_state.balanceAfter = balance;
        };
        purchasereprint::reprint(m_screen, screen);
        return;
    }
    case 1:
        importOrder(screenSize);
        return;
    case 2:
        if (m_hooks.returnEntry)
            m_hooks.returnEntry(screenSize, cashBoxOn);
        else
            dialogs::showMessage(m_screen, S::alert(), S::notAvailableYet(), S::OK());
        return;
    case 3:
        // With a hook the panel is the screen's business. Without one the state's flag is set, and
        // the refresh makes it visible.
        if (m_hooks.calculator) {
            m_hooks.calculator();
            return;
        }
        m_state.calculatorVisible = true;
        refresh();
        return;
    default:
        return;
    }
}

// Unlike edfact, the dialog closes only after the import has run without a failure, so a failed
// one can be repeated with the number still there.
void PurchaseCheckout::importOrder(const QSize& screenSize)
{
    InvoiceNumberDialog::Look look;
    look.title = S::Importingurchaseorderdata();
    look.caption = S::purchases_orderNumber();
    look.saveText = S::save();
    look.barcodePicture = false;
    look.widthShare = 0.20;
    look.heightShare = 0.15;
    counter::TextField number;
    InvoiceNumberDialog dialog(m_screen, m_reader, number, look);
    dialog.setObjectName(QStringLiteral("orderImportDialog"));
    bool notFound = false;
    const auto import = [&] {
        auto imported = purchases::importOrder(m_db, m_state, dialog.typedNumber());
        // Comes before the result is looked at, because a failed import may already have added
        // lines that the basket has to show.
        refresh();
        if (!imported) {
            // What was added stays; the dialog stays open.
            qWarning().noquote() << "order import:" << imported.failure().detail;
            dialogs::showError(m_screen, S::alert(), imported.failure().userText());
            return;
        }
        // A number without an order is not a failure: the dialog closes, and the notice below
        // follows once exec() has returned.
        notFound = !imported.value();
        dialog.accept();
    };
    connect(&dialog, &InvoiceNumberDialog::submitted, &dialog, [&](const QString&) { import(); });
    connect(&dialog, &InvoiceNumberDialog::savePressed, &dialog, import);
    dialog.exec();
    // Reached with false after both a successful import and a cancel, and neither needs a notice.
    if (!notFound)
        return;
    // A default-made QSize is not valid, and the size of the screen's own window is then used.
    const QSize window = screenSize.isValid() ? screenSize : m_screen->window()->size();
    QDialog notice(m_screen);
    notice.setObjectName(QStringLiteral("orderNotFound"));
    notice.setStyleSheet(QStringLiteral("QDialog { background: #E0E0E0; }"));
    // 30 % of the width and 10 % of the height, with lower limits: a window of 1000 by 700 gives
    // 300 by 80, because 70 would be below the least height.
    notice.setFixedSize(qMax(280, int(window.width() * 0.30)), qMax(80, int(window.height() * 0.10)));
    auto* layout = new QVBoxLayout(&notice);
    auto* text = new QLabel(S::Purchasehasbeencanceled(), &notice);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size: 24pt;"));
    layout->addWidget(text);
    notice.exec();
}
