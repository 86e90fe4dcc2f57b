/*
 * Lists a supplier's open invoices and takes payments against one of them or the whole debt.
 * side() and look() configure SettleScreen, and reload() fills the model and the total from one
 * read. A payment passes through post(), which writes it, and paid(), which schedules a refresh
 * and offers the voucher. Row actions that change an invoice come back through the same delayed
 * refresh, while reports make a fresh read of their own.
 */
#include "ui/suppliers/tasdidmoard.h"

#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/suppliers/supplierpayments.h"
#include "domain/suppliers/voucherform.h"
#include "ui/parties/partylistcells.h"
#include "ui/parties/paymentdialog.h"
#include "ui/parties/purchaseactions.h"
#include "ui/parties/voucherprint.h"
#include "ui/shell/home.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"
#include "ui/suppliers/settlementmodel.h"
#include "ui/suppliers/voucherentry.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace codes = suppliers::codes;

namespace {

// The supplier's look: the search as the line edit draws it, amounts on
// boxes of their colour, large figures in the foot.
void look(const SettleScreen::Parts& p)
{
    p.reportButton->setIcon(QIcon(icons::pixmap(icons::Glyph::Menu, 32, QColor(0x37474F))));
    p.reportButton->setIconSize(QSize(32, 32));

    QTableView* view = p.view;
    view->setObjectName(QStringLiteral("invoices"));
    // One delegate serves the three amount columns. The view does not take ownership of delegates
    // set per column, so the lifetime rests on the view passed here.
    auto* amounts = new partycells::AmountCell(view, 14);
    for (int column : {SettlementModel::Total, SettlementModel::Paid, SettlementModel::Rest})
        view->setItemDelegateForColumn(column, amounts);

    p.party->setObjectName(QStringLiteral("supplierName"));
    p.party->setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; font-weight: bold; color: #263238; }"));
    p.party->setMinimumWidth(0);
    // With an Ignored width and the stretch given below, the name fills whatever room is left, and
    // a long one cannot push the total or the payment button out of the foot.
    p.party->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    p.totalCaption->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; color: #455a64; }"));
    p.total->setAlignment(Qt::AlignCenter);
    // The alpha values run to 255, so 25 is a fill of about 10 percent and 76 a border of about 30
    // percent.
    p.total->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 20pt; font-weight: bold;"
                                          " background: rgba(198, 40, 40, 25); border: 1px solid rgba(198, 40, 40, 76);"
                                          " border-radius: 8px; padding: 4px 14px; }"));
    p.payment->setIcon(QIcon(icons::pixmap(icons::Glyph::Card, 24, Qt::white)));
    p.payment->setMinimumHeight(48);
    p.payment->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; border-radius: 8px;"
                                            " font-size: 15pt; font-weight: bold; padding: 6px 22px; }"));
    p.foot->setSpacing(16);
    p.foot->addWidget(p.party, 1);
    p.foot->addWidget(p.totalCaption);
    p.foot->addWidget(p.total);
    p.foot->addWidget(p.payment);
}

SettleScreen::Side side()
{
    SettleScreen::Side s;
    s.objectName = QStringLiteral("tasdidmoard");
    s.title = S::InvoicesToBePaidToSupplier();
    s.partyCaption = S::supplierCaption();
    s.rowHeight = 52;
    s.reportTexts[SettleScreen::DetailedReport] = S::supplierDetailedReport();
    s.reportTexts[SettleScreen::TotalsReport] = S::partyTotalsReport();
    // The method codes the readers decode.
    s.methods[0] = codes::invoicePaymentMethods.cash;
    s.methods[1] = codes::invoicePaymentMethods.cheque;
    s.methods[2] = codes::invoicePaymentMethods.card;
    s.logName = QStringLiteral("supplier");
    s.amountText = QStringLiteral("0");
    // Given as a function, so this text is looked up when needed, unlike the captions above, which
    // are fixed here.
    s.surplusCaption = &S::Totalremainingsupplier;
    s.aboveDebtKey = QStringLiteral("paymentAboveDebt");
    s.dialogNames[0] = QStringLiteral("payAllDialog");
    s.dialogNames[1] = QStringLiteral("payOneDialog");
    s.freshPayAll = true;
    s.reloadsOnRefusal = true;
    // The same check that the opening balance screen runs before it saves.
    s.passes = voucherentry::passes;
    // Invoice 42 gives the caption, a space and "42".
    s.payOneTitle = [](qint64 id) { return S::PayInvoiceNumber() + QLatin1Char(' ') + QString::number(id); };
    // The rest in the shop's form of money, as the table behind shows it.
    s.restText = [](double rest) { return money::moneyText(pos::decimalplaces, rest); };
    s.look = look;
    return s;
}

} // namespace

// The base is built first and takes the model; the stamp is then set once and dates the reports
// for as long as the screen lives.
tasdidmoard::tasdidmoard(qint64 supplierId, const QString& supplierName, QWidget* parent)
    : SettleScreen(side(), new SettlementModel, supplierId, supplierName, parent)
    , m_opened(supplierdocuments::Stamp::now())
{
    // The cast holds because the model handed to the base is a SettlementModel; a proxy put
    // between view and model would break it. It must come before reload(), which writes through
    // m_model.
    m_model = static_cast<SettlementModel*>(view()->model());
    reload();
}

// Reads the invoices that match the search text. Debt, rows and total are replaced together from
// one result, so they cannot come from different reads.
void tasdidmoard::reload()
{
    auto read = suppliers::settlement(m_db, partyId(), searchField()->text());
    if (!read) {
        // The invoices shown stay; the figure says what went wrong.
        qWarning().noquote() << "supplier settlement:" << read.failure().detail;
        // The error takes the place of the total, so an old figure is not mistaken for a current
        // one.
        setTotalText(QStringLiteral("Error: ") + read.failure().userText());
        return;
    }
    m_openDebt = read.value().openDebt;
    m_model->setRows(read.value().invoices);
    setTotalText(formatdrhm::textformat(pos::decimalplaces, read.value().totalDin));
}

// Waits 300 ms before reading again, then emits refreshed(), by which time the reload has run. The
// timer is tied to the screen and does not fire once it is destroyed.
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

// An invoice number pays that invoice; 0 spreads the payment over the supplier's debt. The failure
// of either is returned unchanged to the caller.
Result<SettleScreen::Posted> tasdidmoard::post(PaymentDialog& dialog, qint64 invoice)
{
    // What both payments take from the dialog, the clock and the
    // workstation's switch for supplier money.
    const auto posting = [&](auto p, auto post) -> Result<Posted> {
        p.supplierId = partyId();
        p.amount = suppliers::voucherAmount(dialog.amountText(), pos::decimalplaces).value_or(0);
        // The method code is chosen by the invoice's number or, for a payment of the whole debt,
        // by the spreadPayment constant.
        p.method = codes::methodOf(invoice ? invoice : codes::spreadPayment, dialog.method());
        p.statement = dialog.statement();
        p.date = dialog.date();
        p.time = moment::timeNow();
        p.places = pos::decimalplaces;
        p.boxSwitch = SwitchProvider::instance().isOn1();
        const auto posted = post(m_db, p);
        if (!posted)
            return posted.failure();
        // Voucher and amount are those the posting reports, not the text typed; the time is the
        // one written with the payment.
        return Posted{posted.value().voucher, p.time, posted.value().amount};
    };
    if (invoice) {
        suppliers::PayOne one;
        one.invoiceId = invoice;
        return posting(one, &suppliers::payOne);
    }
    suppliers::PayAll all;
    // Both are needed: an excess that was not accepted gives false, and so does acceptance without
    // an excess.
    all.excessToBalance = dialog.excess() && dialog.excessAccepted();
    return posting(all, &suppliers::payAll);
}

// The refresh is scheduled before the offer is made, so it does not depend on whether the user
// prints or leaves.
void tasdidmoard::paid(PaymentDialog&, const Posted& posted, qint64 invoice)
{
    refreshLater();
    voucherprint::Offer offer;
    offer.text = invoice ? S::supplierInvoicePaid() : S::Tasdidfacts();
    offer.success = true;
    offer.exitText = S::Exit();
    voucherprint::offerSaved(this, voucherreprint::Party::Supplier, voucherreprint::Kind::Payment, posted.voucher,
                             offer);
}

void tasdidmoard::runRowItem(int row, RowItem item)
{
    // An id of 0 or less means that the row holds no invoice.
    const qint64 id = m_model->invoiceId(row);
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
        // The right is checked before the purchase screen is pushed; without it nothing opens.
        if (Home::permitted(this, pos::salison12))
            screens::push(this, ScreenId::NewBuyScreen, {id, {}});
        break;
    case Return:
        // Return and cancel can change what is owed, so they get the refresh callback; viewing
        // does not.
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
    const auto open = [this](const auto& read, auto document) {
        if (!read)
            snackbar::showError(this, read.failure().userText());
        else
            document(this, read.value(), m_opened, partyName());
    };
    // The search text is not passed on, so a report is not narrowed to the invoices listed on
    // screen.
    if (item == Summary)
        open(suppliers::invoiceSummary(m_db, partyId()), &supplierdocuments::openInvoiceSummaryDocument);
    else
        open(suppliers::invoiceDetails(m_db, partyId()), &supplierdocuments::openInvoiceDetailsDocument);
}

void tasdidmoard::invoiceMenuChosen(int row)
{
    if (m_model->invoiceId(row) <= 0)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowMenu"));
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(S::ViewInvoice())->setData(View);
    menu->addAction(S::EditInvoice())->setData(Edit);
    menu->addAction(S::ReturnInvoice())->setData(Return);
    menu->addAction(S::Canceltheinvoice())->setData(Cancel);
    // The action's number is turned back into a RowItem; it was stored by setData() above, so the
    // two must use the same enum.
    connect(menu, &QMenu::triggered, this, [this, row](QAction* a) { runRowItem(row, RowItem(a->data().toInt())); });
    // visualRect() is in viewport coordinates, so the point is mapped through the viewport;
    // mapping it through the view would be off by the height of the header.
    const QPoint at = view()->visualRect(m_model->index(row, SettlementModel::Menu)).center();
    menu->popup(view()->viewport()->mapToGlobal(at));
}
