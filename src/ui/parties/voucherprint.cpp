/*
 * Asks which paper a voucher goes on, lays it out and sends it to the invoice printer as one job.
 * Both askPaper forms end in one dialog whose answer arrives through a callback, so nothing here
 * blocks while the user decides. offerSaved chains the steps: the dialog, the lookup of the stored
 * voucher by number, the print, then the caller's closed callback. print reads the shop settings
 * anew for each job and picks one of four Grap1 layouts by party and paper. The sender that
 * carries the jobs is shared state, replaced through setSender.
 */
#include "ui/parties/voucherprint.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/parties/grap1.h"
#include "domain/settings/shopsettings.h"
#include "platform/printing/printerapp.h"
#include "ui/widgets/printfailure.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace voucherprint {
namespace {

// Holds the sender in a function-local static, set to printjob::printService on first use. It is
// returned by reference so that setSender can assign to it.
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

// The defaults of Shop survive only when the settings cannot be read. Once a row is read, a column
// without a value gives an empty text, so a shop with no stored name prints an empty name and not
// the default one.
Shop shop()
{
    Shop out;
    SqlDb db;
    auto s = settings::load(db);
    if (!s) {
        qWarning().noquote() << "voucher print: settings:" << s.failure().detail;
        return out;
    }
    out.unit = s.value().currencyUnit();
    out.subunit = s.value().currencySubunit();
    out.logo = s.value().store_image.value_or(QString());
    out.name = s.value().Storename.value_or(QString());
    out.phone = s.value().phone.value_or(QString());
    out.address = s.value().address.value_or(QString());
    return out;
}

QPushButton* choice(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise; with this off, a stray Enter
    // picks no paper.
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    return b;
}

} // namespace

QDialog* askPaper(QWidget* context, std::function<void(Paper)> chosen, const QString& question)
{
    Offer offer;
    if (!question.isEmpty())
        offer.text = question;
    return askPaper(context, offer, [chosen](std::optional<Paper> paper) {
        // The exit action arrives here as an empty optional and is dropped, so callers of this
        // form hear only of a paper picked.
        if (paper && chosen)
            chosen(*paper);
    });
}

QDialog* askPaper(QWidget* context, const Offer& offer, std::function<void(std::optional<Paper>)> chosen)
{
    auto* dialog = new QDialog(context, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setObjectName(QStringLiteral("voucherPaper"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);

    auto* text = new QLabel(offer.text, dialog);
    text->setObjectName(QStringLiteral("content"));
    text->setAlignment(Qt::AlignCenter);
    QFont f = text->font();
    f.setPointSize(16);
    f.setBold(offer.success);
    text->setFont(f);
    if (offer.success)
        text->setStyleSheet(QStringLiteral("color: #2e7d32;"));

    auto* roll = choice(offer.rollText, QStringLiteral("roll"), dialog);
    auto* a4 = choice(offer.a4Text, QStringLiteral("a4"), dialog);
    auto* exit = choice(offer.exitText.isEmpty() ? S::Exit() : offer.exitText, QStringLiteral("exit"), dialog);
    // Shared by the button handlers, which fill it, and the finished handler, which reads it after
    // this function has returned. It stays empty on the exit button or Escape, and that is how "no
    // paper" is told.
    auto picked = std::make_shared<std::optional<Paper>>();
    QObject::connect(roll, &QPushButton::clicked, dialog, [dialog, picked] {
        *picked = Paper::Roll;
        dialog->accept();
    });
    QObject::connect(a4, &QPushButton::clicked, dialog, [dialog, picked] {
        *picked = Paper::A4;
        dialog->accept();
    });
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    // Both accept and reject emit finished, so this one handler covers every answer. The buttons
    // must set picked before calling accept: a click on A4 stores Paper::A4, accept emits
    // finished, and chosen receives A4.
    QObject::connect(dialog, &QDialog::finished, dialog, [picked, chosen] {
        if (chosen)
            chosen(*picked);
    });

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
    const std::optional<PrinterRecord> printer = printerapp::invoicePrinter;
    const printjob::Sender via = sender();
    // Printer and sender are captured as copies, so the layout receives a plain function of the
    // document and the job keeps the pair read at its start.
    const doc::output::Sender destination = [printer, via](const doc::Document& d) {
        return printjob::send(d, printer, via);
    };
    const bool receipt = v.kind == Kind::Receipt;
    Status printed;
    if (v.party == Party::Supplier) {
        // The argument orders differ between the two papers. A4 takes the currency words and the
        // time; the roll takes neither, but adds the shop's phone, address and name. Supplier
        // layouts also get the party's id.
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
    // Called with every result, successes included; the status is returned as well, so a caller
    // can still act on it.
    printfailure::showVoucherFailure(context, printed);
    return printed;
}

QDialog* offerSaved(QWidget* context, voucherreprint::Party party, voucherreprint::Kind kind, qint64 number,
                    const Offer& offer, std::function<void()> closed)
{
    // Turns null if the context is destroyed before the answer comes; nothing is printed then.
    QPointer<QWidget> guard(context);
    return askPaper(context, offer, [guard, party, kind, number, closed](std::optional<Paper> paper) {
        if (paper && guard) {
            SqlDb db;
            auto found = voucherreprint::find(db, party, kind, number);
            // Two different misses: the lookup failed, or it succeeded and holds no voucher. The
            // order of the test keeps value() from being called on a failed result.
            if (!found || !found.value()) {
                qWarning().noquote() << "voucher print: voucher" << number << "not found"
                                     << (found ? QString() : found.failure().detail);
            } else {
                (void)print(guard, *found.value(), *paper);
            }
        }
        // Outside the test above, so it runs after the print has returned and equally after an
        // exit or a miss.
        if (closed)
            closed();
    });
}

// Hands back the earlier sender so that the caller can restore it with a second call.
printjob::Sender setSender(printjob::Sender s)
{
    printjob::Sender before = sender();
    sender() = std::move(s);
    return before;
}

// The number is appended to the text, not filled into a placeholder, so both texts have to end
// where the number belongs.
QString savedText(voucherreprint::Kind kind, qint64 number)
{
    return (kind == voucherreprint::Kind::Receipt ? S::partyReceiptSaved()
                                                  : S::partyPaymentSaved()) +
           QString::number(number) + QStringLiteral("   ");
}

} // namespace voucherprint
