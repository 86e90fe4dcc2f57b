/*
 * Takes a debt payment in two steps: a picker that finds a party and shows its balance, and a form
 * that checks and posts the amount. The picker asks the caller's PartyKind functions for rows,
 * balance and look, and keeps the pick in m_id, where 0 means nobody. Its payRequested signal
 * carries the pick to the caller, who can then call openPayment(). There the amount line is
 * redrawn from a shared refusal text and the dialog's excess state, and Payment runs check,
 * posting, closing and the caller's `posted` in that order.
 */
#include "ui/parties/debtpayment.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/parties/debtpaymentform.h"
#include "ui/parties/paymentdialog.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/fieldhint.h"
#include "ui/widgets/icons.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

namespace debtpayment {
namespace {

QPushButton* button(QWidget* parent, const QString& text, const QString& objectName, const QString& style)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    // Keeps Return in the search field from pressing a button; there it should just close the
    // suggestions.
    b->setAutoDefault(false);
    b->setMinimumHeight(42);
    b->setStyleSheet(style);
    return b;
}

} // namespace

QString amountShown(double amount, int places)
{
    return money::moneyText(places, amount);
}

namespace {

// The excess, cut as the posting cuts it, in the shop's form of money.
QString shownRemaining(double amount, double total, int places)
{
    // The cut figure passes through text so that the form shows the same excess as
    // Entry::remainingText; a text that is no number would show as 0.
    return money::moneyText(places, parties::remainingText(amount, total, places).toDouble());
}

} // namespace

PartyPickerDialog::PartyPickerDialog(QWidget* context, const PartyKind& kind, BarcodeScannerService* reader,
                                     QSize screen)
    : OverlayDialog(context, 60)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("partyPicker"));
    // 35 % of the screen; wider when the search hint needs it.
    panel()->setMinimumWidth(qMax(380, screen.width() * 35 / 100));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    auto* title = new QLabel(m_kind.title, panel());
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; color: #0d47a1; }"));
    column->addWidget(title);
    column->addSpacing(17);

    auto* label = new QLabel(m_kind.searchLabel, panel());
    label->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }"));
    column->addWidget(label);
    m_search = new BarcodeAwareTextField(reader, panel());
    m_search->setObjectName(QStringLiteral("partySearch"));
    m_search->setPlaceholderText(m_kind.searchHint);
    m_search->setMinimumHeight(46);
    QFont big = m_search->font();
    big.setPointSize(16);
    big.setBold(true);
    m_search->setFont(big);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x54, 0x6e, 0x7a))),
                        QLineEdit::LeadingPosition);
    fieldhint::keepWhole(m_search);
    column->addWidget(m_search);

    m_list = new QListWidget(panel());
    m_list->setObjectName(QStringLiteral("partySuggestions"));
    m_list->setMinimumHeight(30);
    // The list takes at most a fifth of the screen's height, 216 of 1080, and the lower bound
    // keeps the maximum from falling under the minimum of 30.
    m_list->setMaximumHeight(qMax(30, screen.height() / 5));
    m_list->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid #cfd8dc; border-radius: 12px; }"
                                         "QListWidget::item { border-bottom: 1px solid #eceff1; padding: 6px; }"));
    m_list->hide();
    column->addWidget(m_list);

    m_balanceBox = new QLabel(panel());
    m_balanceBox->setObjectName(QStringLiteral("partyBalance"));
    m_balanceBox->setAlignment(Qt::AlignCenter);
    m_balanceBox->setMargin(12);
    column->addWidget(m_balanceBox);

    m_buttons = new QWidget(panel());
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_pay = button(m_buttons, S::Payment(), QStringLiteral("pay"),
                   QStringLiteral("QPushButton { background: #2e7d32; color: white; font-size: 16pt;"
                                  " font-weight: bold; border-radius: 8px; padding: 4px 20px; }"));
    auto* cancel = button(m_buttons, S::Cancel(), QStringLiteral("cancel"),
                          QStringLiteral("QPushButton { color: #c62828; font-size: 16pt; font-weight: bold;"
                                         " padding: 4px 20px; }"));
    row->addStretch(1);
    row->addWidget(m_pay);
    row->addStretch(1);
    row->addWidget(cancel);
    row->addStretch(1);
    column->addWidget(m_buttons);

    // textEdited fires for typing but not for setText(). With textChanged, the name written by
    // pick() would start a new search and wipe out the pick just made.
    connect(m_search, &QLineEdit::textEdited, this, &PartyPickerDialog::searchEdited);
    // Return picks nothing: it hides the suggestions and leaves the pick, or the lack of one, as
    // it was.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_list->hide();
        showState();
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(m_list->row(item)); });
    // Activation covers the keyboard. Where the platform also activates on a single click, pick()
    // runs twice for the same row, which ends in the same state.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pick(m_list->row(item)); });
    // The picker closes before the signal goes out, so a form opened by the receiver does not
    // appear over it.
    connect(m_pay, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT payRequested(m_id, m_name, m_balance);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // With m_id still 0 this hides the balance and the buttons until a party is picked.
    showState();
    m_search->setFocus();
}

// Runs on each edit and drops the earlier pick first, so Payment can't go to a party whose name no
// longer stands in the field. m_balance keeps its old value, which showState() doesn't read while
// m_id is 0.
void PartyPickerDialog::searchEdited(const QString& text)
{
    // What is typed now is no party picked yet.
    m_id = 0;
    m_name.clear();
    m_rows.clear();
    // A failed search is logged and looks like one without matches: the rows were cleared before,
    // so the list ends up empty and hidden.
    if (m_kind.search) {
        if (auto found = m_kind.search(text))
            m_rows = found.value();
        else
            qWarning().noquote() << "party search:" << found.failure().detail;
    }
    m_list->clear();
    // One item is added per row in the same order, since pick() uses the item's position as index
    // into m_rows. Parties of the same name stay separate items, told apart by the phone line if
    // they have one.
    for (const Row& r : m_rows) {
        QString item = r.text(m_kind.nameColumn);
        const QString phone = r.text(m_kind.phoneColumn);
        if (!phone.isEmpty())
            item += QLatin1Char('\n') + phone;
        m_list->addItem(item);
    }
    m_list->setVisible(!m_rows.isEmpty());
    if (m_kind.textChanged)
        m_kind.textChanged(text);
    showState();
}

void PartyPickerDialog::pick(int row)
{
    // A row outside the current result is ignored and leaves an earlier pick in place.
    if (row < 0 || row >= m_rows.size())
        return;
    const Row picked = m_rows.at(row);
    m_id = picked.integer(m_kind.idColumn);
    m_name = picked.text(m_kind.nameColumn);
    // Without a balance function the balance counts as 0, and Payment stays hidden.
    m_balance = m_kind.balance ? m_kind.balance(m_id) : 0.0;
    m_search->setText(m_name);
    m_list->hide();
    if (m_kind.textChanged)
        m_kind.textChanged(m_name);
    showState();
}

// Shows the balance and the buttons for a picked party and hides them otherwise. It works from
// m_id and m_balance, so both must be set before the call.
void PartyPickerDialog::showState()
{
    const bool picked = m_id != 0;
    m_balanceBox->setVisible(picked);
    m_buttons->setVisible(picked);
    if (!picked)
        return;
    const BalanceLook look = m_kind.look ? m_kind.look(m_balance) : BalanceLook{};
    // The sign is left to caption and colour: a balance of -150 shows as 150 and offers Payment,
    // while one of 150 shows the same figure without it.
    m_balanceBox->setText(look.caption + QLatin1Char(' ') + amountShown(std::fabs(m_balance), pos::decimalplaces));
    m_balanceBox->setStyleSheet(
        look.red ? QStringLiteral("QLabel { background: #ffebee; border: 1px solid #c62828; border-radius: 8px;"
                                  " color: #b71c1c; font-size: 16pt; font-weight: bold; }")
                 : QStringLiteral("QLabel { background: #e8f5e9; border: 1px solid #2e7d32; border-radius: 8px;"
                                  " color: #1b5e20; font-size: 16pt; font-weight: bold; }"));
    // Payment only while there is something to pay.
    m_pay->setVisible(m_balance < 0);
}

// The setup is filled from `p` and the handlers are attached before the form opens. The Pay
// handler holds its own copy of `p`, so the caller's Payment may go once this returns; whatever
// its functions capture must live as long as the form.
PaymentDialog* openPayment(QWidget* context, const Payment& p)
{
    PaymentDialog::Setup s;
    s.title = S::Payfullamountorpart();
    s.totalCaption = S::total();
    s.total = p.total;
    s.totalText = amountShown(p.total, p.places);
    s.places = p.places;
    s.statementCaption = S::Bayn();
    s.date = p.date;
    s.methods = {{S::Cash(), icons::Glyph::Banknote, int(parties::DebtMethod::Cash), QStringLiteral("cash")},
                 {S::Card(), icons::Glyph::Card, int(parties::DebtMethod::Card), QStringLiteral("card")},
                 {S::Cheque(), icons::Glyph::Receipt, int(parties::DebtMethod::Cheque), QStringLiteral("cheque")}};
    s.method = int(parties::DebtMethod::Cash);
    s.amountCaption = S::Amountpaid();
    s.amountText = QStringLiteral("0");
    s.keypad = true;
    // When the shop doesn't allow an excess there is no switch to accept it with, so an amount
    // above the total stays refused.
    s.surplus = p.allowExcess ? PaymentDialog::Surplus::Switch : PaymentDialog::Surplus::None;
    s.surplusCaption = S::AddRemainingAmountToOpeningBalance();
    s.order = {PaymentDialog::Section::Total, PaymentDialog::Section::Methods, PaymentDialog::Section::Amount,
               PaymentDialog::Section::Surplus, PaymentDialog::Section::Statement, PaymentDialog::Section::Date};
    s.payText = S::Payment();
    s.cancelText = S::Cancel();
    s.reader = p.reader;
    auto* dialog = new PaymentDialog(context, s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    // The amount's line: what a refused Payment said of the amount, until
    // the amount is edited; otherwise the excess while it is not let through.
    auto refusal = std::make_shared<QString>();
    // A stored refusal comes before the excess text, and with neither the line is emptied. Both
    // signal handlers and the Pay handler go through here, so they can't show conflicting
    // messages.
    const auto showAmountLine = [dialog, refusal] {
        if (!refusal->isEmpty())
            dialog->showAmountError(*refusal);
        else if (dialog->excess() && !dialog->excessAccepted())
            dialog->showAmountError(excessText);
        else
            dialog->showAmountError(QString());
    };
    const int places = p.places;
    QObject::connect(dialog, &PaymentDialog::amountEdited, dialog, [dialog, refusal, showAmountLine, places] {
        const QString text = dialog->amountText();
        // A text that is no number (a lone point) changes nothing.
        if (!text.isEmpty() && !pos::typedNumber(text)) {
            showAmountLine();
            return;
        }
        // An empty field gets this far too, so clearing the amount also removes the refusal.
        refusal->clear();
        dialog->setRemainingText(shownRemaining(dialog->amount(), dialog->total(), places));
        showAmountLine();
    });
    // Turning the switch on takes the excess text away and turning it off brings it back, without
    // an edit of the amount.
    QObject::connect(dialog, &PaymentDialog::excessAcceptedChanged, dialog, showAmountLine);

    dialog->setPay([p, refusal, showAmountLine](PaymentDialog& d) {
        parties::DebtPaymentForm form;
        form.amountText = d.amountText();
        form.statement = d.statement();
        form.total = d.total();
        form.excessAccepted = d.excessAccepted();
        form.places = p.places;
        // Each refusal returns before anything is posted and leaves the form open for correction.
        switch (parties::checkDebtPayment(form)) {
        case parties::DebtFormError::AmountMissing:
            *refusal = S::fillfield();
            showAmountLine();
            return;
        // A caller that gives no text of its own for 0 gets the same request to fill the field as
        // for a missing amount.
        case parties::DebtFormError::AmountZero:
            *refusal = p.zeroAmountText.isEmpty() ? S::fillfield() : p.zeroAmountText;
            showAmountLine();
            return;
        case parties::DebtFormError::StatementMissing:
            d.showStatementError(S::fillfield());
            return;
        // Nothing is stored as refusal here: showAmountLine() finds the excess by itself, and its
        // text can then go as soon as the switch is turned on.
        case parties::DebtFormError::Excess:
            showAmountLine();
            return;
        case parties::DebtFormError::None:
            break;
        }
        // Removes the statement error an earlier try may have left.
        d.showStatementError(QString());

        Entry e;
        // The number is read without a test, which relies on the check above having refused a text
        // that typedNumber() can't read.
        e.amount = money::typedAmount(p.places, *pos::typedNumber(form.amountText));
        e.amountText = form.amountText;
        e.method = d.method();
        e.statement = form.statement;
        e.date = d.date();
        e.total = form.total;
        // The excess is judged on the converted amount, and acceptance counts only together with
        // it. With 100 owed and the switch on, 120 gives excess and accepted both true, while 80
        // gives both false.
        e.excess = parties::isExcess(e.amount, form.total, p.places);
        e.excessAccepted = e.excess && form.excessAccepted;
        e.remainingText = parties::remainingText(e.amount, form.total, p.places);

        const Status posted = d.posting([&] { return p.post ? p.post(e) : Status(); });
        if (!posted) {
            // Nothing was written: the form stays as typed.
            qWarning().noquote() << "debt payment:" << posted.failure().detail;
            d.showFailure(posted.failure().userText());
            return;
        }
        // The form closes before `posted` runs, so what the caller opens or refreshes there isn't
        // behind it.
        d.accept();
        if (p.posted)
            p.posted(e);
    });
    // open() returns at once, so the caller gets the dialog while it is still showing; after
    // closing, the pointer is no longer valid.
    dialog->open();
    return dialog;
}

} // namespace debtpayment
