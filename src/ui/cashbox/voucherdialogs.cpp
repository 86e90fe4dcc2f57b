#include "ui/cashbox/voucherdialogs.h"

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
        if (i > 0)
            column->addWidget(divider(inner));
        auto* entry = new QWidget(inner);
        entry->setObjectName(QStringLiteral("paymentEntry"));
        auto* line = new QHBoxLayout(entry);
        line->setContentsMargins(4, 2, 4, 2);
        auto* icon = new QLabel(entry);
        icon->setPixmap(icons::pixmap(icons::Glyph::Banknote, 20, QColor(0x2e, 0x7d, 0x32)));
        line->addWidget(icon);
        line->addWidget(new QLabel(QStringLiteral("رقم الفاتورة ") + QString::number(p.invoiceId), entry), 1);
        line->addWidget(new QLabel(QStringLiteral("المبلغ ") + VoucherListModel::amountText(p.amount), entry), 1);
        line->addWidget(new QLabel(VoucherListModel::timeText(p.date + QLatin1Char(' ') + p.time), entry), 1);
        column->addWidget(entry);
    }
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

} // namespace

QDialog* showSandDetails(QWidget* parent, const cashbox::VoucherRow& v)
{
    auto* type = new QLabel(VoucherListModel::typeText(v.type));
    type->setObjectName(QStringLiteral("detailsType"));
    type->setStyleSheet(QStringLiteral("color: %1;").arg(VoucherListModel::typeColor(v.type).name()));
    const entrydialogs::DetailsDialog details = entrydialogs::makeDetailsDialog(
        parent, QStringLiteral("voucherDetails"), QStringLiteral("السند رقم ") + QString::number(v.sandId), type);
    QDialog* dialog = details.dialog;
    QGridLayout* grid = details.grid;
    entrydialogs::buildDetailRow(grid, v.isCustomer() ? QStringLiteral("العميل") : QStringLiteral("المورد"), v.partyName);
    entrydialogs::buildDetailRow(grid, QStringLiteral("التاريخ"), v.date);
    entrydialogs::buildDetailRow(grid, QStringLiteral("الوقت"), VoucherListModel::timeText(v.time));
    entrydialogs::buildDetailRow(grid, QStringLiteral("المبلغ"), VoucherListModel::amountText(v.amount));
    entrydialogs::buildDetailRow(grid, QStringLiteral("عدد التسديدات"), QString::number(v.factsCount()));
    entrydialogs::buildDetailRow(grid, QStringLiteral("المبلغ المسدد"), VoucherListModel::amountText(v.totalPaid));
    entrydialogs::buildDetailRow(grid, QStringLiteral("البيان"), v.byn);

    QVBoxLayout* column = details.column;
    if (!v.facts.isEmpty()) {
        auto* paymentsTitle = new QLabel(QStringLiteral("التسديدات:"), dialog);
        QFont bold = paymentsTitle->font();
        bold.setBold(true);
        paymentsTitle->setFont(bold);
        column->addWidget(paymentsTitle);
        column->addWidget(paymentsBox(dialog, v));
    }
    dialog->open();
    return dialog;
}

ActionDialog* showDeleteConfirmation(QWidget* parent, const cashbox::VoucherRow& v, bool hasCashRow,
                                     CustomSwitch** cashSwitch)
{
    const QList<ActionDialog::Line> lines{
        {QStringLiteral("هل أنت متأكد من حذف السند رقم ") + QString::number(v.sandId) + QStringLiteral("؟")},
        {(v.isCustomer() ? QStringLiteral("العميل: ") : QStringLiteral("المورد: ")) + v.partyName},
        {QStringLiteral("المبلغ: ") + VoucherListModel::amountText(v.amount)},
    };
    auto* dialog = new ActionDialog(parent, QStringLiteral("تأكيد الحذف"), lines,
                                    {QStringLiteral("إلغاء"), QColor(0x45, 0x5a, 0x64)}, {QStringLiteral("حذف"), red});
    dialog->setObjectName(QStringLiteral("voucherDeleteConfirmation"));
    dialog->setTitleIcon(icons::pixmap(icons::Glyph::Warning, 26, red));
    dialog->addContent(divider(dialog));
    *cashSwitch = nullptr;
    if (hasCashRow) {
        auto* row = new QWidget(dialog);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(v.type == 1 ? QStringLiteral("خصم المبلغ من الصندوق")
                                             : QStringLiteral("إضافة المبلغ للصندوق"),
                                 row);
        label->setObjectName(QStringLiteral("cashSwitchLabel"));
        line->addWidget(label, 1);
        auto self = std::make_shared<CustomSwitch*>(nullptr);
        auto* sw = new CustomSwitch(false, [self](bool on) { (*self)->setValue(on); }, row);
        *self = sw;
        sw->setObjectName(QStringLiteral("cashSwitch"));
        line->addWidget(sw);
        dialog->addContent(row);
        *cashSwitch = sw;
    }
    dialog->open();
    return dialog;
}

} // namespace voucherdialogs
