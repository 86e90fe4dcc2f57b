#include "ui/clients/tasdidfacts.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "domain/clients/settlement.h"
#include "domain/sales/salecodes.h"
#include "ui/clients/settleinvoicesmodel.h"
#include "ui/parties/partylistcells.h"
#include "ui/parties/salesactions.h"
#include "ui/parties/settleinvoicemenu.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

const QColor red(0xC6, 0x28, 0x28);

// An amount of the table: bold, read left to right.
class AmountCell : public partycells::LeftToRightCell {
public:
    using LeftToRightCell::LeftToRightCell;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        LeftToRightCell::initStyleOption(option, index);
        option->font.setBold(true);
    }
};

void setFont(QLabel* label, int points, bool bold)
{
    QFont f = label->font();
    f.setPointSize(points);
    f.setBold(bold);
    label->setFont(f);
}

// The client's look: a centred search of 12 points on its card, bold
// amounts of 13 points, plain figures in the foot.
void look(const SettleScreen::Parts& p)
{
    p.search->setAlignment(Qt::AlignCenter);
    QFont searchFont = p.search->font();
    searchFont.setPointSize(12);
    p.search->setFont(searchFont);
    p.reportMenu->setStyleSheet(QStringLiteral("QMenu { font-size: 13pt; } QMenu::item { padding: 8px 28px; }"));
    p.reportButton->setIcon(QIcon(icons::pixmap(icons::Glyph::Menu, 28, QColor(0x37474F))));
    p.reportButton->setIconSize(QSize(28, 28));
    p.reportButton->setMinimumSize(44, 44);
    p.reportButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));

    QTableView* view = p.view;
    view->setObjectName(QStringLiteral("invoiceTable"));
    for (int c : {SettleInvoicesModel::Total, SettleInvoicesModel::Paid, SettleInvoicesModel::Rest})
        view->setItemDelegateForColumn(c, new AmountCell(view));
    view->setItemDelegateForColumn(SettleInvoicesModel::Time, new partycells::LeftToRightCell(view));
    view->setItemDelegateForColumn(SettleInvoicesModel::Date, new partycells::LeftToRightCell(view));
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont listFont = view->font();
    listFont.setPointSize(13);
    view->setFont(listFont);
    QFont headerFont = listFont;
    headerFont.setBold(true);
    view->horizontalHeader()->setFont(headerFont);

    setFont(p.party, 14, true);
    p.party->setObjectName(QStringLiteral("clientName"));
    setFont(p.totalCaption, 14, true);
    setFont(p.total, 18, true);
    p.total->setStyleSheet(QStringLiteral("color: %1;").arg(red.name()));
    p.payment->setMinimumHeight(46);
    p.payment->setIcon(QIcon(icons::pixmap(icons::Glyph::Banknote, 24, Qt::white)));
    p.payment->setIconSize(QSize(24, 24));
    p.payment->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; border-radius: 8px;"
                                            " font-size: 14pt; font-weight: bold; padding: 6px 22px; }"
                                            "QPushButton:focus { border: 2px solid #1b5e20; }"));
    p.foot->setSpacing(12);
    p.foot->addWidget(p.party);
    p.foot->addStretch(1);
    p.foot->addWidget(p.totalCaption);
    p.foot->addWidget(p.total);
    p.foot->addStretch(1);
    p.foot->addWidget(p.payment);
    // The screen's focus is its search.
    p.page->setFocusProxy(p.search);
}

// What stops a payment, said under its field.
bool passes(PaymentDialog& dialog, std::optional<double> most)
{
    switch (clients::checkPaymentForm(dialog.amountText(), dialog.statement(), most, pos::decimalplaces)) {
    case clients::OperationFormError::Amount:
        // The statement is not looked at while the amount is wrong.
        dialog.showAmountError(S::InvalidAmountEntered());
        return false;
    case clients::OperationFormError::AmountBelowPlaces:
        dialog.showAmountBelowPlaces(pos::decimalplaces);
        return false;
    case clients::OperationFormError::Statement:
        dialog.showStatementError(S::fillfield());
        return false;
    case clients::OperationFormError::None:
        break;
    }
    dialog.showStatementError(QString());
    return true;
}

SettleScreen::Side side()
{
    SettleScreen::Side s;
    s.objectName = QStringLiteral("Tasdidfacts");
    s.title = S::clientInvoicesToSettle();
    s.partyCaption = S::clientCaption();
    s.isolateName = true;
    s.reportTexts[SettleScreen::DetailedReport] = S::partyDetailedReport();
    s.reportTexts[SettleScreen::TotalsReport] = S::partyTotalsReport();
    s.searchCard = true;
    s.bodySpacing = 10;
    s.rowHeight = 48;
    s.methods[0] = int(clients::SettlementMethod::Cash);
    s.methods[1] = int(clients::SettlementMethod::Cheque);
    s.methods[2] = int(clients::SettlementMethod::Card);
    s.logName = QStringLiteral("settle screen:");
    s.amountText = QStringLiteral("0.0");
    s.surplusCaption = &S::Addingtheremainingpaymencustomesbalance;
    s.aboveDebtKey = QStringLiteral("clientPaymentAboveDebt");
    s.payOneTitle = [](qint64 id) { return S::clientPayInvoice() + QString::number(id) + QLatin1Char(' '); };
    // The rest in the shop's form of money, as the table behind shows it.
    s.restText = [](double rest) { return money::moneyText(pos::decimalplaces, rest); };
    s.keepsStatementError = true;
    s.passes = passes;
    s.look = look;
    return s;
}

} // namespace

Tasdidfacts::Tasdidfacts(qint64 clientId, const QString& clientName, QWidget* parent)
    : SettleScreen(side(), new SettleInvoicesModel, clientId, clientName, parent)
{
    m_model = static_cast<SettleInvoicesModel*>(view()->model());
    // The decimal places of the amounts, as the settings hold them now.
    if (Status loaded = startup::getNOP(m_db); !loaded)
        qWarning().noquote() << "settle screen: decimal places:" << loaded.failure().detail;
    m_stamp = clientdocuments::Stamp::now(m_db);
    reload();
}

void Tasdidfacts::reportChosen(ReportItem item)
{
    // The invoices as the books hold them now, read when asked: what was
    // paid on the screen since it opened no longer prints as owed.
    auto reports = clients::settleReports(m_db, partyId());
    if (!reports) {
        qWarning().noquote() << "settle screen: reports:" << reports.failure().detail;
        snackbar::showError(this, reports.failure().userText());
        return;
    }
    if (item == DetailedReport)
        clientdocuments::openDetailedInvoices(this, reports.value(), partyName(), m_stamp);
    else
        clientdocuments::openInvoiceTotals(this, reports.value(), partyName(), m_stamp);
}

void Tasdidfacts::reload()
{
    // The table with the search, then the total over every open invoice;
    // a read that fails keeps what is shown.
    if (auto rows = clients::fat(m_db, partyId(), clients::invoiceSearchId(searchField()->text())))
        m_model->setRows(rows.value());
    else
        qWarning().noquote() << "settle screen: invoices:" << rows.failure().detail;
    if (auto total = clients::openCreditRest(m_db, partyId()))
        m_openDebt = total.value();
    else
        qWarning().noquote() << "settle screen: total remaining:" << total.failure().detail;
    setTotalText(formatdrhm::textformat(pos::decimalplaces, m_openDebt));
}

void Tasdidfacts::invoiceMenuChosen(int row)
{
    const qint64 invoice = m_model->invoiceId(row);
    if (invoice <= 0)
        return;
    auto* menu = new SettleInvoiceMenu(this, invoice, [this](SettleInvoiceMenu& m, SettleInvoiceMenu::Item item) {
        // The counter takes this screen's place: leaving it goes back to
        // the debts list. Every invoice here is a credit one.
        salesactions::Setup setup;
        setup.screen = this;
        setup.refresh = [this] { reload(); };
        setup.editReplaces = true;
        setup.viewKeepsMenu = false;
        setup.typeName = QStringLiteral("اجل");
        salesactions::run(m, item, sales::codes::credit, setup);
    });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->open();
}
