/*
 * Builds the two dialogs of a voucher: one with its details and payments, and one that asks before
 * it is deleted. Both take the voucher by reference and use it only while building, then open the
 * dialog and return at once without waiting for an answer. The caller therefore connects to the
 * returned dialog's signals, and reads the cash switch handed out by showDeleteConfirmation when
 * the user accepts.
 */
#include "ui/cashbox/voucherdialogs.h"

#include "base/texts/s.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/cashbox/entrydialogs.h"
#include "ui/cashbox/voucherlistmodel.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/icons.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace voucherdialogs {
namespace {

const QColor red(0xc6, 0x28, 0x28);

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    return line;
}

// The box of a voucher's payments: 150 high, scrolling, one entry a payment.
QWidget* paymentsBox(QWidget* parent, const cashbox::VoucherRow& v)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("paymentsBox"));
    scroll->setFixedHeight(150);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid #bdbdbd; border-radius: 6px; }"));
    auto* inner = new QWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    for (int i = 0; i < v.facts.size(); ++i) {
        const cashbox::VoucherPayment& p = v.facts[i];
        // A line goes before each entry except the first, so three payments get two lines and none
        // hangs at the end.
        if (i > 0)
            column->addWidget(divider(inner));
        auto* entry = new QWidget(inner);
        entry->setObjectName(QStringLiteral("paymentEntry"));
        auto* line = new QHBoxLayout(entry);
        line->setContentsMargins(4, 2, 4, 2);
        auto* icon = new QLabel(entry);
        icon->setPixmap(icons::pixmap(icons::Glyph::Banknote, 20, QColor(0x2e, 0x7d, 0x32)));
        line->addWidget(icon);
        line->addWidget(new QLabel(S::cashbox_invoiceNumberIs().arg(p.invoiceId), entry), 1);
        line->addWidget(new QLabel(S::cashbox_amountIs().arg(VoucherListModel::amountText(p.amount)), entry), 1);
        line->addWidget(new QLabel(VoucherListModel::timeText(p.date + QLatin1Char(' ') + p.time), entry), 1);
        column->addWidget(entry);
    }
    // Takes up the spare height, so that a few payments stay at the top of the box instead of
    // spreading over it.
    column->addStretch(1);
    // Called once the layout is in place, since a scroll area needs the widget's layout to exist
    // before the widget is set. The area then owns the widget.
    scroll->setWidget(inner);
    return scroll;
}

} // namespace

QDialog* showSandDetails(QWidget* parent, const cashbox::VoucherRow& v)
{
    // Made before the dialog exists, hence without a parent; it is handed to makeDetailsDialog
    // along with the title.
    auto* type = new QLabel(VoucherListModel::typeText(v.type));
    type->setObjectName(QStringLiteral("detailsType"));
    type->setStyleSheet(QStringLiteral("color: %1;").arg(VoucherListModel::typeColor(v.type).name()));
    const entrydialogs::DetailsDialog details = entrydialogs::makeDetailsDialog(
        parent, QStringLiteral("voucherDetails"), S::cashbox_voucherNumber().arg(v.sandId), type);
    QDialog* dialog = details.dialog;
    QGridLayout* grid = details.grid;
    entrydialogs::buildDetailRow(grid, v.isCustomer() ? S::Client() : S::Supplier(), v.partyName);
    entrydialogs::buildDetailRow(grid, S::Date(), v.date);
    entrydialogs::buildDetailRow(grid, S::cashbox_time(), VoucherListModel::timeText(v.time));
    entrydialogs::buildDetailRow(grid, S::Amount(), VoucherListModel::amountText(v.amount));
    entrydialogs::buildDetailRow(grid, S::cashbox_paymentCount(), QString::number(v.factsCount()));
    entrydialogs::buildDetailRow(grid, S::cashbox_amountPaid(), VoucherListModel::amountText(v.totalPaid));
    entrydialogs::buildDetailRow(grid, S::Bayn(), v.byn);

    QVBoxLayout* column = details.column;
    // A voucher without payments gets neither the heading nor an empty box; its payment count in
    // the grid still tells that there are none.
    if (!v.facts.isEmpty()) {
        auto* paymentsTitle = new QLabel(S::cashbox_paymentsColon(), dialog);
        QFont bold = paymentsTitle->font();
        bold.setBold(true);
        paymentsTitle->setFont(bold);
        column->addWidget(paymentsTitle);
        column->addWidget(paymentsBox(dialog, v));
    }
    // Opened after all rows are added. open() returns at once, so the caller gets a dialog that is
    // already showing.
    dialog->open();
    return dialog;
}

// Asks whether to delete the voucher, and offers the cash switch when hasCashRow is true.
// cashSwitch must point to a variable, because it is written in either case: null without a cash
// row, otherwise the switch, which belongs to the dialog and is destroyed with it. Nothing is
// deleted here; the caller acts on the accepted signal.
ActionDialog* showDeleteConfirmation(QWidget* parent, const cashbox::VoucherRow& v, bool hasCashRow,
                                     CustomSwitch** cashSwitch)
{
    const QList<ActionDialog::Line> lines{
        {S::cashbox_deleteVoucherQuestion().arg(v.sandId)},
        {(v.isCustomer() ? S::cashbox_clientIs() : S::cashbox_supplierIs()).arg(v.partyName)},
        {S::cashbox_amountColon().arg(VoucherListModel::amountText(v.amount))},
    };
    auto* dialog = new ActionDialog(parent, S::cashbox_confirmDelete(), lines,
                                    {S::Cancel(), QColor(0x45, 0x5a, 0x64)}, {S::cashbox_delete(), red});
    dialog->setObjectName(QStringLiteral("voucherDeleteConfirmation"));
    dialog->setTitleIcon(icons::pixmap(icons::Glyph::Warning, 26, red));
    dialog->addContent(divider(dialog));
    *cashSwitch = nullptr;
    if (hasCashRow) {
        auto* row = new QWidget(dialog);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // The label follows the voucher's type: type 1 gets S::Deductcashier, any other type
        // S::cashbox_addAmountToCashbox.
        auto* label = new QLabel(v.type == 1 ? S::Deductcashier()
                                             : S::cashbox_addAmountToCashbox(),
                                 row);
        label->setObjectName(QStringLiteral("cashSwitchLabel"));
        line->addWidget(label, 1);
        // The callback has to reach the switch it is passed to, whose address is not known until
        // the constructor returns. The shared cell is filled right after that, so the callback
        // must not run during construction. It holds a plain pointer and does not own the switch.
        auto self = std::make_shared<CustomSwitch*>(nullptr);
        // Starts off, so the cash is changed only if the user turns the switch on.
        auto* sw = new CustomSwitch(false, [self](bool on) { (*self)->setValue(on); }, row);
        *self = sw;
        sw->setObjectName(QStringLiteral("cashSwitch"));
        line->addWidget(sw);
        dialog->addContent(row);
        *cashSwitch = sw;
    }
    // Does not block, so the caller can still connect to accepted before the user is able to
    // answer.
    dialog->open();
    return dialog;
}

} // namespace voucherdialogs
