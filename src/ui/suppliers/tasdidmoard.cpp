#include "ui/suppliers/tasdidmoard.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/suppliers/supplierpayments.h"
#include "domain/suppliers/voucherform.h"
#include "ui/shared/tablecolumns.h"
#include "ui/home/home.h"
#include "ui/shared/icons.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/partylistcells.h"
#include "ui/shared/paymentdialog.h"
#include "ui/shared/snackbar.h"
#include "ui/shared/voucherprint.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"
#include "ui/suppliers/purchaseactions.h"
#include "ui/suppliers/settlementmodel.h"
#include "ui/suppliers/voucherentry.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QToolButton>

namespace codes = suppliers::codes;

namespace {

// The setup both payments start from, with the method codes the readers
// decode.
PaymentDialog::Setup invoicePaymentSetup()
{
    const codes::MethodCodes& c = codes::invoicePaymentMethods;
    return SettleScreen::paymentSetup(c.cash, c.cheque, c.card);
}

// The supplier's look: the search as the line edit draws it, amounts on
// boxes of their colour, large figures in the foot.
QWidget* look(const SettleScreen::Parts& p)
{
    p.search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);
    p.reportButton->setIcon(QIcon(icons::pixmap(icons::Glyph::Menu, 32, QColor(0x37474F))));
    p.reportButton->setIconSize(QSize(32, 32));

    QTableView* view = p.view;
    view->setObjectName(QStringLiteral("invoices"));
    auto* amounts = new partycells::AmountCell(view, 14);
    for (int column : {SettlementModel::Total, SettlementModel::Paid, SettlementModel::Rest})
        view->setItemDelegateForColumn(column, amounts);
    view->setItemDelegateForColumn(SettlementModel::Menu, new partycells::MenuCell(view));
    partycells::setUpList(view, 52);

    p.party->setObjectName(QStringLiteral("supplierName"));
    p.party->setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; font-weight: bold; color: #263238; }"));
    p.party->setMinimumWidth(0);
    p.party->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    p.totalCaption->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; color: #455a64; }"));
    p.total->setAlignment(Qt::AlignCenter);
    p.total->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 20pt; font-weight: bold;"
                                          " background: rgba(198, 40, 40, 25); border: 1px solid rgba(198, 40, 40, 76);"
                                          " border-radius: 8px; padding: 4px 14px; }"));
    p.payment->setIcon(QIcon(icons::pixmap(icons::Glyph::Card, 24, Qt::white)));
    p.payment->setMinimumHeight(48);
    p.payment->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; border-radius: 8px;"
                                            " font-size: 15pt; font-weight: bold; padding: 6px 22px; }"));
    QHBoxLayout* bottomRow = nullptr;
    QWidget* bottom = partycells::footBar(p.page, bottomRow);
    bottomRow->setSpacing(16);
    bottomRow->addWidget(p.party, 1);
    bottomRow->addWidget(p.totalCaption);
    bottomRow->addWidget(p.total);
    bottomRow->addWidget(p.payment);
    return bottom;
}

SettleScreen::Side side()
{
    SettleScreen::Side s;
    s.objectName = QStringLiteral("tasdidmoard");
    s.title = S::InvoicesToBePaidToSupplier();
    s.partyCaption = QStringLiteral("المورد : ");
    s.reportTexts[SettleScreen::DetailedReport] = QStringLiteral(" تقرير تفصيلي بالفواتير");
    s.reportTexts[SettleScreen::TotalsReport] = QStringLiteral("تقرير إجمالي بالفواتير");
    s.look = look;
    return s;
}

} // namespace

tasdidmoard::tasdidmoard(qint64 supplierId, const QString& supplierName, QWidget* parent)
    : SettleScreen(side(), new SettlementModel, supplierId, supplierName, parent)
    , m_opened(supplierdocuments::Stamp::now())
    , m_payOneDate(m_opened.date)
{
    m_model = static_cast<SettlementModel*>(view()->model());
    reload();
}

void tasdidmoard::reload()
{
    auto read = suppliers::settlement(m_db, partyId(), searchField()->text());
    if (!read) {
        // The invoices shown stay; the figure says what went wrong.
        qWarning().noquote() << "supplier settlement:" << read.failure().detail;
        setTotalText(QStringLiteral("Error: ") + read.failure().userText());
        return;
    }
    m_figures = read.value();
    m_model->setRows(m_figures.invoices);
    setTotalText(formatdrhm::textformat(pos::decimalplaces, m_figures.totalDin));
}

void tasdidmoard::refreshLater()
{
    QPointer<tasdidmoard> self(this);
    QTimer::singleShot(300, this, [self] {
        if (!self)
            return;
        self->reload();
        Q_EMIT self->refreshed();
    });
}

PaymentDialog* tasdidmoard::openPayAll()
{
    // What a pay-all can spread, as the file holds it now.
    reload();
    PaymentDialog::Setup s = invoicePaymentSetup();
    s.title = S::Payfullamountorpart();
    s.total = m_figures.openDebt;
    s.totalText = formatdrhm::textformat(pos::decimalplaces, m_figures.openDebt);
    s.date = supplierdocuments::Stamp::now().date;
    s.surplus = PaymentDialog::Surplus::Checkbox;
    s.surplusCaption = S::Totalremainingsupplier();
    auto* dialog = new PaymentDialog(this, s);
    dialog->setObjectName(QStringLiteral("payAllDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setPay([this](PaymentDialog& d) { payAll(d); });
    dialog->open();
    return dialog;
}

PaymentDialog* tasdidmoard::openPayOne(int row)
{
    const Row invoice = m_model->invoiceRow(row);
    const qint64 id = invoice.integer(QStringLiteral("factb_id"));
    if (id <= 0)
        return nullptr;
    const double rest = money::safeDouble(invoice.value(QStringLiteral("rest")), 0);
    PaymentDialog::Setup s = invoicePaymentSetup();
    s.title = S::PayInvoiceNumber() + QLatin1Char(' ') + QString::number(id);
    s.total = rest;
    s.totalText = money::decimalText(money::roundOnDecimalText(pos::decimalplaces, rest));
    s.date = m_payOneDate;
    auto* dialog = new PaymentDialog(this, s);
    dialog->setObjectName(QStringLiteral("payOneDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The date chosen is proposed again for the next invoice paid here.
    connect(dialog, &PaymentDialog::dateChanged, this, [this](const QString& date) { m_payOneDate = date; });
    dialog->setPay([this, id, rest](PaymentDialog& d) { payOne(d, id, rest); });
    dialog->open();
    return dialog;
}

void tasdidmoard::payAll(PaymentDialog& dialog)
{
    if (!voucherentry::passes(dialog))
        return;
    // The box is the prompt: nothing is said.
    if (dialog.excess() && !dialog.excessAccepted())
        return;
    suppliers::PayAll p;
    p.supplierId = partyId();
    p.amount = suppliers::voucherAmount(dialog.amountText(), pos::decimalplaces).value_or(0);
    p.method = codes::methodOf(codes::spreadPayment, dialog.method());
    p.statement = dialog.statement();
    p.date = dialog.date();
    p.time = moment::timeNow();
    p.places = pos::decimalplaces;
    p.boxSwitch = SwitchProvider::instance().isOn1();
    p.excessToBalance = dialog.excess() && dialog.excessAccepted();

    auto posted = dialog.posting([&] { return suppliers::payAll(m_db, p); });
    if (!posted) {
        qWarning().noquote() << "supplier pay-all:" << posted.failure().detail;
        dialog.showFailure(posted.failure().userText());
        // Another workstation paid meanwhile: the dialog shows what is owed now.
        if (posted.failure().key == QStringLiteral("paymentAboveDebt")) {
            reload();
            dialog.setTotal(m_figures.openDebt, formatdrhm::textformat(pos::decimalplaces, m_figures.openDebt));
        }
        return;
    }
    dialog.accept();
    refreshLater();
    offerPrint(posted.value().voucher, QStringLiteral("تم تسديد الفواتير بنجاح"));
}

void tasdidmoard::payOne(PaymentDialog& dialog, qint64 invoiceId, double rest)
{
    if (!voucherentry::passes(dialog, rest))
        return;
    suppliers::PayOne p;
    p.supplierId = partyId();
    p.invoiceId = invoiceId;
    p.amount = suppliers::voucherAmount(dialog.amountText(), pos::decimalplaces).value_or(0);
    p.method = codes::methodOf(invoiceId, dialog.method());
    p.statement = dialog.statement();
    p.date = dialog.date();
    p.time = moment::timeNow();
    p.places = pos::decimalplaces;
    p.boxSwitch = SwitchProvider::instance().isOn1();

    auto posted = dialog.posting([&] { return suppliers::payOne(m_db, p); });
    if (!posted) {
        qWarning().noquote() << "supplier pay-one:" << posted.failure().detail;
        if (posted.failure().key == QStringLiteral("InvalidAmountEntered"))
            dialog.showAmountError(S::InvalidAmountEntered());
        else
            dialog.showFailure(posted.failure().userText());
        reload();
        return;
    }
    dialog.accept();
    refreshLater();
    offerPrint(posted.value().voucher, QStringLiteral("تم تسديد الفاتورة  بنجاح"));
}

void tasdidmoard::offerPrint(qint64 voucher, const QString& title)
{
    voucherprint::Offer offer;
    offer.text = title;
    offer.success = true;
    offer.exitText = QStringLiteral("إنهاء");
    voucherprint::offerSaved(this, voucherreprint::Party::Supplier, voucherreprint::Kind::Payment, voucher, offer);
}

QMenu* tasdidmoard::openRowMenu(int row, const QPoint& pos)
{
    if (m_model->invoiceRow(row).integer(QStringLiteral("factb_id")) <= 0)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(S::ViewInvoice())->setData(View);
    menu->addAction(S::EditInvoice())->setData(Edit);
    menu->addAction(S::ReturnInvoice())->setData(Return);
    menu->addAction(S::Canceltheinvoice())->setData(Cancel);
    connect(menu, &QMenu::triggered, this, [this, row](QAction* a) { runRowItem(row, RowItem(a->data().toInt())); });
    menu->popup(view()->viewport()->mapToGlobal(pos));
    return menu;
}

void tasdidmoard::runRowItem(int row, RowItem item)
{
    const qint64 id = m_model->invoiceRow(row).integer(QStringLiteral("factb_id"));
    if (id <= 0)
        return;
    QPointer<tasdidmoard> self(this);
    const auto refresh = [self] {
        if (self)
            self->refreshLater();
    };
    switch (item) {
    case View:
        purchaseactions::view(this, id);
        break;
    case Edit:
        if (Home::permitted(this, pos::salison12))
            screens::push(this, ScreenId::NewBuyScreen, {id, {}});
        break;
    case Return:
        purchaseactions::returnInvoice(this, id, SwitchProvider::instance().isOn1(), refresh);
        break;
    case Cancel:
        purchaseactions::cancelInvoice(this, id, SwitchProvider::instance().isOn1(), refresh);
        break;
    }
}

void tasdidmoard::reportChosen(ReportItem item)
{
    // The invoices as they stand now, read when asked.
    if (item == Summary) {
        auto summary = suppliers::invoiceSummary(m_db, partyId());
        if (!summary) {
            snackbar::showError(this, summary.failure().userText());
            return;
        }
        supplierdocuments::openInvoiceSummaryDocument(this, summary.value(), m_opened, partyName());
        return;
    }
    auto details = suppliers::invoiceDetails(m_db, partyId());
    if (!details) {
        snackbar::showError(this, details.failure().userText());
        return;
    }
    supplierdocuments::openInvoiceDetailsDocument(this, details.value(), m_opened, partyName());
}

void tasdidmoard::invoiceMenuChosen(int row)
{
    openRowMenu(row, view()->visualRect(m_model->index(row, SettlementModel::Menu)).center());
}
