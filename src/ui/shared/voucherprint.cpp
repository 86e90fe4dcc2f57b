/*
 * Prints a stored voucher on roll or A4 paper. askPaper() opens a dialog and passes the chosen
 * paper to a callback; print() reads the shop's data, picks one of four Grap1 layouts by party and
 * paper, and gives it a destination that sends the document to the invoice printer. The sender
 * used for this is shared state, which setSender() replaces for later prints.
 */
#include "ui/shared/voucherprint.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/parties/grap1.h"
#include "domain/settings/shopsettings.h"
#include "platform/printing/printerapp.h"
#include "ui/shared/printfailure.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace voucherprint {
namespace {

// The local static is created on the first call. It is returned by reference so that setSender()
// can assign to the same object that print() reads.
printjob::Sender& sender()
{
    static printjob::Sender s = printjob::printService;
    return s;
}

// What a voucher prints of the shop, with the texts it has until the
// settings row is read.
struct Shop {
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    QString logo;
    QString name = QStringLiteral("BELVOQPOS");
    QString phone;
    QString address;
};

Shop shop()
{
    Shop out;
    SqlDb db;
    auto s = settings::load(db);
    // A failed read is only logged; the voucher still prints, with the default texts of Shop.
    if (!s) {
        qWarning().noquote() << "voucher print: settings:" << s.failure().detail;
        return out;
    }
    out.unit = s.value().currencyUnit();
    out.subunit = s.value().currencySubunit();
    out.logo = s.value().store_image.value_or(QString());
    // Once the row is read, a field without a value becomes empty: the default name does not come
    // back for a missing Storename.
    out.name = s.value().Storename.value_or(QString());
    out.phone = s.value().phone.value_or(QString());
    out.address = s.value().address.value_or(QString());
    return out;
}

QPushButton* choice(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default otherwise, and Return could then start a print by
    // pressing one.
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    return b;
}

} // namespace

// Returns at once, as open() does not wait for an answer. The dialog deletes itself on close, so
// the returned pointer must not be used after that. Exit closes it without calling `chosen`.
QDialog* askPaper(QWidget* context, std::function<void(Paper)> chosen, const QString& question)
{
    auto* dialog = new QDialog(context, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setObjectName(QStringLiteral("voucherPaper"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);

    auto* text = new QLabel(question.isEmpty() ? QStringLiteral("اختر نوع ورقة لطباعة السند") : question, dialog);
    text->setObjectName(QStringLiteral("content"));
    text->setAlignment(Qt::AlignCenter);
    QFont f = text->font();
    f.setPointSize(16);
    text->setFont(f);

    auto* roll = choice(QStringLiteral("80/50 طباعة سند قياس"), QStringLiteral("roll"), dialog);
    auto* a4 = choice(QStringLiteral("A4 طباعة سند قياس"), QStringLiteral("a4"), dialog);
    auto* exit = choice(S::Exit(), QStringLiteral("exit"), dialog);
    // The dialog closes before the callback runs, so whatever the callback shows does not appear
    // under it. Each button's handler holds its own copy of `chosen`, and an empty one is skipped.
    const auto pick = [dialog, chosen](Paper paper) {
        dialog->accept();
        if (chosen)
            chosen(paper);
    };
    QObject::connect(roll, &QPushButton::clicked, dialog, [pick] { pick(Paper::Roll); });
    QObject::connect(a4, &QPushButton::clicked, dialog, [pick] { pick(Paper::A4); });
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(roll);
    buttons->addWidget(a4);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(18);
    layout->addWidget(text);
    layout->addLayout(buttons);
    dialog->open();
    return dialog;
}

Status print(QWidget* context, const voucherreprint::StoredVoucher& v, Paper paper)
{
    using voucherreprint::Kind;
    using voucherreprint::Party;
    Shop s = shop();
    // Printer and sender are copied and then captured by value, so the destination keeps using
    // this pair even if either is replaced later.
    const std::optional<PrinterRecord> printer = printerapp::invoicePrinter;
    const printjob::Sender via = sender();
    const doc::output::Sender destination = [printer, via](const doc::Document& d) {
        return printjob::send(d, printer, via);
    };
    const bool receipt = v.kind == Kind::Receipt;
    Status printed;
    // Parties other than the supplier take the second branch. The A4 layouts get the currency
    // units and the time; the roll layouts get the shop's phone, address and name instead. Only
    // the supplier's layouts also take the party's id.
    if (v.party == Party::Supplier) {
        printed = paper == Paper::A4
            ? Grap1::sandA4moard(s.unit, s.subunit, v.number, v.date, v.time, v.name, v.amount, v.balance,
                                 v.statement, receipt, s.logo, destination, v.partyId)
            : Grap1::sand80moard(v.number, v.date, v.name, v.statement, receipt, destination, v.amount, v.balance,
                                 s.logo, s.phone, s.address, s.name, v.partyId);
    } else {
        printed = paper == Paper::A4
            ? Grap1::sandA4(s.unit, s.subunit, v.number, v.date, v.time, v.name, v.amount, v.balance, v.statement,
                            receipt, s.logo, destination)
            : Grap1::sand80(v.number, v.date, v.name, v.statement, receipt ? 1 : 0, destination, v.amount, v.balance,
                            s.logo, s.phone, s.address, s.name);
    }
    // Called whether or not the print worked; the same status then goes back to the caller.
    printfailure::showVoucherFailure(context, printed);
    return printed;
}

// Gives back the previous sender so that the caller can restore it. A print() already under way
// keeps the sender it copied.
printjob::Sender setSender(printjob::Sender s)
{
    printjob::Sender before = sender();
    sender() = std::move(s);
    return before;
}

} // namespace voucherprint
