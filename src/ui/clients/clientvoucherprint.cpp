/*
 * Turns a paper chosen in a dialog into a print job for one client voucher. Both the saved-voucher
 * dialog and the reprint dialogs end in printChoice, which calls print and passes its status on to
 * the failure message. print picks the layout and hands it invoicePrinter as the way out. The
 * sender behind that is one shared slot, changed by setPrintService. The voucher and the shop
 * travel as copies inside the dialogs' handlers, because the dialogs open without blocking and the
 * caller has returned by the time a paper is chosen.
 */
#include "ui/clients/clientvoucherprint.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/parties/grap1.h"
#include "domain/clients/voucherdebt.h"
#include "domain/settings/shopsettings.h"
#include "platform/printing/printerapp.h"
#include "ui/clients/voucherdialogs.h"
#include "ui/shared/printfailure.h"
#include "ui/shared/snackbar.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>

#include <memory>
#include <optional>

namespace clientvoucherprint {
namespace {

const QString notFoundText = QStringLiteral("لايوجد سند قبض بهذا الرقم");

// The slot shared by setPrintService and invoicePrinter. It starts empty, which stands for the
// ordinary print service.
printjob::Sender& service()
{
    static printjob::Sender current;
    return current;
}

doc::output::Sender invoicePrinter()
{
    // The slot is looked up when a document is sent, not when this function is called, so a sender
    // put in place in between is the one used.
    return [](const doc::Document& document) {
        const printjob::Sender& s = service();
        return printjob::send(document, printerapp::invoicePrinter, s ? s : printjob::Sender(printjob::printService));
    };
}

// Prints the paper chosen in `dialog`'s result (nothing for Exit) and says a
// printer that is gone in the red bar of `context`.
void printChoice(QWidget* context, int choice, const clients::VoucherToPrint& voucher, Shop shop)
{
    // A dialog result that is neither of the two papers prints nothing.
    if (choice != VoucherPaperDialog::Roll80 && choice != VoucherPaperDialog::A4)
        return;
    const Status printed = print(choice == VoucherPaperDialog::A4 ? Paper::A4 : Paper::Roll80, voucher, shop);
    if (!printed)
        qWarning().noquote() << "client voucher" << voucher.number << ":" << printed.failure().detail;
    // The status is handed over after a success as well. The context is null when its widget was
    // destroyed while the dialog was open; the failure is then only logged.
    if (context)
        printfailure::showVoucherFailure(context, printed);
}

void showNotFound(QWidget* over)
{
    auto* message = new VoucherMessageDialog(over, notFoundText, S::Exit());
    message->setObjectName(QStringLiteral("voucherNotFound"));
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
}

} // namespace

// Starts from the defaults of Shop and overwrites them from the settings row. When the row can't
// be loaded the defaults come back whole, so a voucher can still be printed.
Shop Shop::read(SqlDb& db)
{
    Shop shop;
    auto s = settings::load(db);
    if (!s) {
        qWarning().noquote() << "client vouchers: settings:" << s.failure().detail;
        return shop;
    }
    const settings::ShopSettings& row = s.value();
    shop.logo = row.store_image.value_or(QString());
    // A row without a name keeps the default name, while a missing logo, phone or address becomes
    // empty.
    shop.name = row.Storename.value_or(shop.name);
    shop.phone = row.phone.value_or(QString());
    shop.address = row.address.value_or(QString());
    shop.unit = row.currencyUnit();
    shop.subunit = row.currencySubunit();
    return shop;
}

Status print(Paper paper, const clients::VoucherToPrint& v, Shop& shop)
{
    // The A4 layout learns only whether this is a receipt; the roll layout gets the type itself as
    // a number.
    const bool receipt = v.type == clients::VoucherType::Receipt;
    if (paper == Paper::A4)
        return Grap1::sandA4(shop.unit, shop.subunit, v.number, v.date, v.time, v.clientName, v.amount, v.debt,
                             v.statement, receipt, shop.logo, invoicePrinter());
    return Grap1::sand80(v.number, v.date, v.clientName, v.statement, int(v.type), invoicePrinter(), v.amount, v.debt,
                         shop.logo, shop.phone, shop.address, shop.name);
}

void showSavedVoucherDialog(QWidget* context, clients::VoucherToPrint voucher, const Shop& shop,
                            std::function<void()> done, const QString& text)
{
    // Built on every call but shown only when the caller passes no text of its own.
    const QString saved = (voucher.type == clients::VoucherType::Receipt ? QStringLiteral(" تم حفظ سند قبض رقم ")
                                                                         : QStringLiteral("  تم حفظ سند صرف رقم ")) +
                          QString::number(voucher.number) + QStringLiteral("   ");
    auto* dialog = new VoucherPaperDialog(context, text.isEmpty() ? saved : text);
    dialog->setObjectName(QStringLiteral("savedVoucherDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // `done` runs first in the handler and is the caller's code, which may destroy the context.
    // The guard then turns null, and the steps after it test the guard instead of using a dangling
    // pointer.
    QPointer<QWidget> guard(context);
    QObject::connect(dialog, &QDialog::finished, context, [guard, voucher, shop, done](int choice) mutable {
        if (done)
            done();
        // Exit leaves only after `done` has run, so `done` is called whether or not something is
        // printed.
        if (choice == VoucherPaperDialog::Exit)
            return;
        // The debt as the file holds it now, after the posting.
        auto debt = clients::voucherDebt(pos::sqldb(), voucher.clientId);
        // Without a debt figure nothing is printed, as the paper would show a wrong balance.
        if (!debt) {
            qWarning().noquote() << "client voucher: debt:" << debt.failure().detail;
            if (guard)
                snackbar::showError(guard, debt.failure().userText());
            return;
        }
        voucher.debt = debt.value();
        // Only the handler's own copy is cut. With 2 decimal places, 12.349 goes on the roll as
        // 12.34 and on A4 as 12.349.
        if (choice == VoucherPaperDialog::Roll80)
            voucher.amount = money::cutTowardZero(pos::decimalplaces, voucher.amount);
        printChoice(guard, choice, voucher, shop);
    });
    dialog->open();
}

// Runs in two steps: the number dialog's callback looks the voucher up and stores it, then the
// accepted signal opens the paper dialog for what was stored.
void showReprintDialog(QWidget* context, clients::VoucherType type, const Shop& shop)
{
    const QString title = type == clients::VoucherType::Receipt ? S::Reptintre() : S::Reptintre1();
    // Shared by the lookup callback and the accepted handler, which both outlive this function. It
    // stays empty until a lookup succeeds.
    auto found = std::make_shared<std::optional<clients::VoucherToPrint>>();
    auto* numberDialog = new VoucherNumberDialog(context, title, [found, type](qint64 number) {
        auto voucher = clients::findVoucher(pos::sqldb(), number, type);
        // The lookup runs while the number dialog is open, so messages are placed over the active
        // modal window instead of the screen behind it.
        QWidget* over = QApplication::activeModalWidget();
        if (!voucher) {
            // A voucher whose client cannot be read prints nothing.
            qWarning().noquote() << "client voucher reprint:" << voucher.failure().detail;
            snackbar::showError(over, voucher.failure().userText());
            return false;
        }
        // There are two levels of result: a failure above means the read went wrong, while an
        // empty value here means the read worked but no voucher of this type has the number.
        if (!voucher.value()) {
            showNotFound(over);
            return false;
        }
        *found = voucher.value();
        return true;
    });
    numberDialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(context);
    QObject::connect(numberDialog, &QDialog::accepted, context, [guard, found, shop] {
        if (!guard || !*found)
            return;
        auto* paper = new VoucherPaperDialog(guard, QStringLiteral("اختر نوع ورقة لطباعة السند"));
        paper->setAttribute(Qt::WA_DeleteOnClose);
        // Copied out of the shared holder, so the print handler has its own voucher.
        const clients::VoucherToPrint voucher = **found;
        QObject::connect(paper, &QDialog::finished, guard, [guard, voucher, shop](int choice) {
            printChoice(guard, choice, voucher, shop);
        });
        paper->open();
    });
    numberDialog->open();
}

printjob::Sender setPrintService(printjob::Sender s)
{
    // After the swap the parameter holds the former sender, which is returned so that the caller
    // can put it back later.
    std::swap(service(), s);
    return s;
}

} // namespace clientvoucherprint
