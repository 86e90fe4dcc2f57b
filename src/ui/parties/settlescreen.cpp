/*
 * Runs the settling of a party's open invoices, with what differs between clients and suppliers
 * supplied by Side and by virtual methods. Clicks and keys on the table go through openCell to the
 * invoice menu or to openPayOne, and the Payment button goes to openPayAll. Both payments meet in
 * openPayment, which builds the dialog, and then in pay, which checks, posts and reports. Along
 * that path invoice 0 means all invoices. m_openDebt has to be kept current by the derived class's
 * reload, since it is only read here.
 */
#include "ui/parties/settlescreen.h"

#include "base/bidi.h"
#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/parties/debtpayment.h"
#include "ui/parties/openinvoicesmodel.h"
#include "ui/parties/partylistcells.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/tablecolumns.h"

#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>


// Does not call reload(): it is pure virtual and the derived part does not exist yet during this
// constructor. The first reading of the invoices is left to the derived class.
SettleScreen::SettleScreen(Side side, OpenInvoicesModel* model, qint64 partyId, const QString& partyName,
                           QWidget* parent)
    : QWidget(parent)
    , m_side(std::move(side))
    , m_partyId(partyId)
    , m_partyName(partyName)
    , m_model(model)
    , m_paymentDate(CalendarDialog::dateText(QDate::currentDate()))
{
    setObjectName(m_side.objectName);
    // The screen takes the model over: as a child it is deleted with the screen, so the caller
    // must not delete it.
    m_model->setParent(this);
    Parts& p = m_parts;
    p.page = this;
    p.bar = new PageBar(m_side.title, this);
    p.bar->setTitleAlignment(Qt::AlignCenter);

    p.search = new QLineEdit(this);
    p.search->setObjectName(QStringLiteral("search"));
    p.search->setPlaceholderText(S::partySearchInvoice());
    p.search->setMinimumHeight(40);
    p.search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);

    p.reportMenu = new QMenu(this);
    p.reportMenu->setObjectName(QStringLiteral("reportMenu"));
    // The enum value travels in the action's data and is cast back when the menu is triggered, so
    // the texts play no part in telling the reports apart.
    p.reportMenu->addAction(m_side.reportTexts[DetailedReport])->setData(DetailedReport);
    p.reportMenu->addAction(m_side.reportTexts[TotalsReport])->setData(TotalsReport);
    connect(p.reportMenu, &QMenu::triggered, this, [this](QAction* a) { reportChosen(ReportItem(a->data().toInt())); });
    p.reportButton = new QToolButton(this);
    p.reportButton->setObjectName(QStringLiteral("reportButton"));
    p.reportButton->setAutoRaise(true);
    p.reportButton->setPopupMode(QToolButton::InstantPopup);
    p.reportButton->setMenu(p.reportMenu);

    auto* searchRow = new QHBoxLayout;
    QFrame* searchCard = nullptr;
    if (m_side.searchCard) {
        searchCard = new QFrame(this);
        searchCard->setObjectName(QStringLiteral("searchCard"));
        searchCard->setStyleSheet(QStringLiteral("#searchCard { background: white; border: 1px solid #cfd8dc;"
                                                 " border-radius: 12px; }"));
        searchCard->setLayout(searchRow);
        searchRow->setContentsMargins(10, 6, 10, 6);
    }
    searchRow->addWidget(p.search, 1);
    searchRow->addWidget(p.reportButton);

    p.view = new QTableView(this);
    p.view->setModel(m_model);
    // A view does not own its delegates; having the view as parent is what gets this one deleted.
    p.view->setItemDelegateForColumn(OpenInvoicesModel::Menu, new partycells::MenuCell(p.view));
    partycells::setUpList(p.view, m_side.rowHeight);
    // Two filters are needed: key presses arrive at the view itself, while the size the columns
    // share is that of its viewport.
    p.view->installEventFilter(this);
    p.view->viewport()->installEventFilter(this);

    p.party = new QLabel(this);
    p.totalCaption = new QLabel(this);
    p.total = new QLabel(this);
    p.total->setObjectName(QStringLiteral("total"));
    // Keeps the number's sign and digits in their order when the screen reads right to left.
    p.total->setLayoutDirection(Qt::LeftToRight);
    p.payment = new QPushButton(this);
    p.payment->setObjectName(QStringLiteral("payment"));
    p.payment->setAutoDefault(false);
    QWidget* foot = partycells::footBar(this, p.foot);
    // Runs after the parts and the foot bar are made, because it may style any of them. The
    // party's name, the total and the button are in no layout until it places them.
    m_side.look(p);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    // 0 is a real spacing, so only a negative value leaves the layout's own.
    if (m_side.bodySpacing >= 0)
        body->setSpacing(m_side.bodySpacing);
    // With a card, the row is already the card's layout and cannot be added to a second one.
    if (searchCard)
        body->addWidget(searchCard);
    else
        body->addLayout(searchRow);
    body->addWidget(p.view, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(p.bar);
    layout->addLayout(body, 1);
    layout->addWidget(foot);

    connect(p.search, &QLineEdit::textChanged, this, [this] { reload(); });
    connect(p.view, &QTableView::clicked, this, &SettleScreen::openCell);
    connect(p.payment, &QPushButton::clicked, this, [this] { openPayAll(); });
    // The foot's labels and button were made without text; filling them here lets a later language
    // change use the same code.
    retranslate();
}

PaymentDialog* SettleScreen::openPayOne(int row)
{
    const qint64 invoice = m_model->invoiceId(row);
    // Besides guarding against a row without an invoice, this keeps an id of 0 from reaching
    // openPayment, where it would mean paying everything.
    if (invoice <= 0)
        return nullptr;
    return openPayment(invoice, money::safeDouble(m_model->invoiceAt(row).value(QStringLiteral("rest")), 0));
}

// rest counts only for a single invoice; a pay-all passes 0 and takes its total from m_openDebt.
PaymentDialog* SettleScreen::openPayment(qint64 invoice, double rest)
{
    // The pointer clears itself once the dialog is deleted. The visibility test covers the moment
    // between closing and the deferred deletion, when a new dialog may already open.
    if (m_dialog && m_dialog->isVisible())
        return nullptr;
    const bool fresh = !invoice && m_side.freshPayAll;
    // Must come before the setup is filled, since reload renews m_openDebt and the total below is
    // taken from it.
    if (fresh)
        reload();
    // The captions, the shop's decimals, the cash, cheque and card chips
    // with the side's codes (cash first and chosen), Payment and Cancel.
    const int* codes = m_side.methods;
    PaymentDialog::Setup s;
    s.title = invoice ? m_side.payOneTitle(invoice) : S::Payfullamountorpart();
    s.totalCaption = S::totalamount();
    s.total = invoice ? rest : m_openDebt;
    s.totalText = invoice ? m_side.restText(rest) : formatdrhm::textformat(pos::decimalplaces, m_openDebt);
    s.places = pos::decimalplaces;
    s.statementCaption = S::Bayn();
    // m_paymentDate may still hold a date chosen in a pay-one, so a fresh pay-all goes past it to
    // today.
    s.date = fresh ? CalendarDialog::dateText(QDate::currentDate()) : m_paymentDate;
    s.methodsCaption = S::Paymentmethod();
    s.methods = {{S::Cash(), icons::Glyph::Banknote, codes[0], QStringLiteral("cash")},
                 {S::Cheque(), icons::Glyph::Receipt, codes[1], QStringLiteral("cheque")},
                 {S::Card(), icons::Glyph::Card, codes[2], QStringLiteral("card")}};
    s.method = codes[0];
    s.amountCaption = S::Amount();
    s.amountText = m_side.amountText;
    // An excess can only be offered to the balance when the whole debt is paid; a single invoice
    // gets no such offer.
    s.surplus = invoice ? PaymentDialog::Surplus::None : PaymentDialog::Surplus::Checkbox;
    s.surplusCaption = m_side.surplusCaption();
    s.payText = S::Payment();
    s.cancelText = S::Cancel();
    m_dialog = new PaymentDialog(this, s);
    // Index 0 is the pay-all and 1 the pay-one. An empty name leaves the one the dialog gave
    // itself.
    if (const QString& name = m_side.dialogNames[invoice ? 1 : 0]; !name.isEmpty())
        m_dialog->setObjectName(name);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The date chosen is proposed again to the next payment made here.
    if (!fresh)
        connect(m_dialog, &PaymentDialog::dateChanged, this, [this](const QString& date) { m_paymentDate = date; });
    if (!invoice && m_side.keepsStatementError) {
        if (m_statementError)
            m_dialog->showStatementError(S::fillfield());
        // The handler holds this very dialog, as m_dialog may be cleared or point to another one.
        // finished is emitted before the deferred deletion, so the dialog can still be read.
        PaymentDialog* dialog = m_dialog;
        connect(dialog, &QDialog::finished, this, [this, dialog] { m_statementError = dialog->statementErrorShown(); });
    }
    // The rest is fixed as it was at opening, and pay checks against that figure; a change made
    // elsewhere since then is left for post to refuse.
    m_dialog->setPay([this, invoice, rest](PaymentDialog& d) { pay(d, invoice, rest); });
    m_dialog->open();
    return m_dialog;
}

// May run several times for one dialog, because every early return leaves it open with what was
// typed. Only a successful posting reaches accept() and paid().
void SettleScreen::pay(PaymentDialog& dialog, qint64 invoice, double rest)
{
    // An invoice with 120 left passes 120 as the most that may be paid. The pay-all passes no
    // limit, since its excess is dealt with just below.
    if (!m_side.passes(dialog, invoice ? std::optional<double>(rest) : std::nullopt))
        return;
    // Above what is owed without the tick: the offer is in view, nothing
    // is written, and the amount's line says why, as the debt payment's does.
    if (!invoice && dialog.excess() && !dialog.excessAccepted()) {
        dialog.showAmountError(debtpayment::excessText);
        return;
    }
    const Result<Posted> posted = dialog.posting([&] { return post(dialog, invoice); });
    if (!posted) {
        // Nothing was written: the dialog stays open as typed.
        const Failure& f = posted.failure();
        qWarning().noquote() << m_side.logName << (invoice ? "pay-one:" : "pay-all:") << f.detail;
        if (!invoice && f.key == m_side.aboveDebtKey) {
            // Paid meanwhile elsewhere: what is owed now, and the offer.
            reload();
            // Uses the debt that reload has just read: opened on 500 with 200 paid elsewhere
            // since, the dialog now shows 300.
            dialog.setTotal(m_openDebt, formatdrhm::textformat(pos::decimalplaces, m_openDebt));
        }
        // The rest as it stands now: another workstation paid part of it.
        if (invoice && f.key == QLatin1String("InvalidAmountEntered"))
            dialog.showAmountError(f.userText());
        else
            dialog.showFailure(f.userText());
        if (invoice && m_side.reloadsOnRefusal)
            reload();
        return;
    }
    // Closing only schedules the deletion, so paid can still read the dialog, but it must not keep
    // the reference after it returns.
    dialog.accept();
    paid(dialog, posted.value(), invoice);
}

QString SettleScreen::totalText() const
{
    return m_parts.total->text();
}

void SettleScreen::setTotalText(const QString& text)
{
    m_parts.total->setText(text);
}

// Shared by the mouse and the Return key, so both treat a cell alike: the menu column opens the
// invoice's menu, another column pays the invoice.
void SettleScreen::openCell(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (index.column() == OpenInvoicesModel::Menu)
        invoiceMenuChosen(index.row());
    else
        openPayOne(index.row());
}

bool SettleScreen::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* view = m_parts.view;
    if (watched == view->viewport() && event->type() == QEvent::Resize) {
        // 10, 10, 10, 15, 15 and 15 parts, and 5 for the menu cell.
        tablecolumns::shareWidth(view, {10, 10, 10, 15, 15, 15, 5});
    }
    if (watched == view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = view->currentIndex();
        // Returning true stops the key here, so the table does not act on it as well. Without a
        // current cell the key takes its usual way.
        if (current.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            openCell(current);
            return true;
        }
        // Opens the menu from any column of the row, whereas Return goes by the column it is
        // pressed in.
        if (current.isValid() && key == Qt::Key_Menu) {
            invoiceMenuChosen(current.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettleScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SettleScreen::retranslate()
{
    // Isolating keeps a name written in the other direction from reordering the caption beside it.
    m_parts.party->setText(m_side.partyCaption + (m_side.isolateName ? bidi::isolate(m_partyName) : m_partyName));
    m_parts.totalCaption->setText(S::TotalRemaining());
    m_parts.payment->setText(S::Payment());
    // The view keeps showing its old headings until told otherwise; the signal covers the columns
    // from first to last and makes it ask the model again.
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, OpenInvoicesModel::ColumnCount - 1);
}
