/*
 * Lets the user enter a deposit or withdrawal and shows the stored balance beside it. The
 * constructor builds the form, connects it and fills in its texts; from then on handlers change
 * the member fields and showState() copies those fields into the widgets. totalmo() is the usual
 * way there, as it reads the balance again first. saveOperation() checks the form, asks for the
 * right, writes the movement and ends in resetForm() unless the check or the write failed.
 */
#include "ui/cashbox/box.h"

#include "base/assets.h"
#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "domain/cashbox/boxmoney.h"
#include "ui/cashbox/boxswitches.h"
#include "ui/shell/home.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/formcards.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Green stands for deposit and red for withdrawal, both on the choice buttons and on the save
// button.
const QColor green(0x2e, 0x7d, 0x32);
const QColor red(0xc6, 0x28, 0x28);

QString today()
{
    return CalendarDialog::dateText(QDate::currentDate());
}

} // namespace

using cashbox::BoxOperation;

// The decimal places are loaded before buildForm(), which already formats a zero amount with
// pos::decimalplaces. A failed load is only logged and the screen still opens. The signals are
// connected after the form is built, so filling the amount there does not reach totalmo() while
// other widgets are still null.
Box::Box(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Box"));
    // The decimal places of the balance, as the settings hold them now.
    if (Status loaded = startup::getNOP(m_db); !loaded)
        qWarning().noquote() << "cash box: decimal places:" << loaded.failure().detail;
    m_date = today();

    // The title stays empty here; retranslate() sets it, at the end of the constructor and on each
    // language change.
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);
    auto* picture = new QLabel(m_bar);
    const QString boxPicture = assets::path(QStringLiteral("assets/box.png"));
    if (!boxPicture.isEmpty())
        picture->setPixmap(QPixmap(boxPicture).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_bar->addEnd(picture);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A scroll area takes the focus by default, which would add a stop to the keyboard order set
    // in buildForm().
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(buildForm());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(scroll, 1);

    // Typing clears the error mark of this field only, and each change also reads the balance
    // again.
    connect(m_amount, &QLineEdit::textChanged, this, [this] {
        m_amountError = false;
        totalmo();
    });
    connect(m_statement, &QLineEdit::textChanged, this, [this] {
        m_statementError = false;
        totalmo();
    });
    connect(m_amount, &QLineEdit::returnPressed, this, &Box::saveOperation);
    connect(m_statement, &QLineEdit::returnPressed, this, &Box::saveOperation);
    connect(m_save, &QPushButton::clicked, this, &Box::saveOperation);
    connect(m_dateButton, &QToolButton::clicked, this, &Box::pickDate);

    // Whoever gives the screen the focus gives it to the amount.
    setFocusProxy(m_amount);
    retranslate();
    totalmo();
    barcodescanner::feildsellectall(m_amount);
}

// The card is made without a parent; buildForm() puts it into its column, and the page owns it
// from then on.
QWidget* Box::buildOperationCard()
{
    auto* card = new QWidget;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    m_deposit = new QPushButton(card);
    m_deposit->setObjectName(QStringLiteral("deposit"));
    m_withdrawal = new QPushButton(card);
    m_withdrawal->setObjectName(QStringLiteral("withdrawal"));
    for (QPushButton* b : {m_deposit, m_withdrawal}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(56);
        row->addWidget(b, 1);
    }
    connect(m_deposit, &QPushButton::clicked, this, [this] { chooseOperation(BoxOperation::Deposit); });
    connect(m_withdrawal, &QPushButton::clicked, this, [this] { chooseOperation(BoxOperation::Withdrawal); });
    return card;
}

// Creates the input widgets the rest of the class relies on, so it must run before anything calls
// showState(). Headings and button labels stay blank until retranslate(). The stretches 1, 4 and 1
// give the column about four sixths of the width, roughly 800 of 1200 pixels, with equal space on
// both sides.
QWidget* Box::buildForm()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("boxForm"));
    auto* outer = new QHBoxLayout(page);
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    outer->addStretch(1);
    outer->addLayout(column, 4);
    outer->addStretch(1);

    formcards::Card amount = formcards::card(page, QStringLiteral("amountCard"));
    m_amountHeading = amount.heading;
    m_amount = formcards::field(amount.frame, QStringLiteral("amount"));
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setPlaceholderText(money::moneyText(pos::decimalplaces, 0));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_amount->setText(money::amountFieldText(pos::decimalplaces, 0));
    formcards::keepNumberAsTyped(m_amount);
    m_amountErrorLine = formcards::errorLine(amount.frame, QStringLiteral("amountError"));
    amount.body->addWidget(m_amount);
    amount.body->addWidget(m_amountErrorLine);

    formcards::Card date = formcards::card(page, QStringLiteral("dateCard"));
    m_dateHeading = date.heading;
    m_dateButton = formcards::dateButton(date.frame);
    date.body->addWidget(m_dateButton, 0, Qt::AlignHCenter);
    // The amount and its date side by side: the balance card below the save
    // button then shows whole on a screen 768 high.
    auto* amountAndDate = new QHBoxLayout;
    amountAndDate->setSpacing(10);
    amountAndDate->addWidget(amount.frame, 2);
    amountAndDate->addWidget(date.frame, 1);
    column->addLayout(amountAndDate);

    formcards::Card statement = formcards::card(page, QStringLiteral("statementCard"));
    m_statementHeading = statement.heading;
    m_statement = formcards::field(statement.frame, QStringLiteral("statement"));
    m_statement->setAlignment(Qt::AlignCenter);
    m_statementErrorLine = formcards::errorLine(statement.frame, QStringLiteral("statementError"));
    statement.body->addWidget(m_statement);
    statement.body->addWidget(m_statementErrorLine);
    column->addWidget(statement.frame);

    formcards::Card switches = formcards::card(page, QStringLiteral("switchCard"));
    // The card helper always supplies a heading; this card needs none, as each switch has its own
    // label.
    switches.heading->hide();
    m_switches = new BoxSwitches(switches.frame);
    switches.body->addWidget(m_switches);
    column->addWidget(switches.frame);

    m_save = new QPushButton(page);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setAutoDefault(false);
    m_save->setMinimumHeight(52);
    column->addWidget(m_save);

    formcards::Card balance = formcards::card(page, QStringLiteral("balanceCard"));
    m_balanceHeading = balance.heading;
    m_balanceHeading->setAlignment(Qt::AlignCenter);
    m_balanceText = new QLabel(balance.frame);
    m_balanceText->setObjectName(QStringLiteral("balance"));
    m_balanceText->setAlignment(Qt::AlignCenter);
    // Keeps the number reading from left to right when the language of the program runs from right
    // to left.
    m_balanceText->setLayoutDirection(Qt::LeftToRight);
    QFont big = m_balanceText->font();
    big.setPointSize(28);
    big.setBold(true);
    m_balanceText->setFont(big);
    m_balanceText->setStyleSheet(QStringLiteral("color: #c62828;"));
    balance.body->addWidget(m_balanceText);
    column->addWidget(balance.frame);
    column->addStretch(1);
    // Made after the fields but shown first: the amount comes first for the
    // keyboard, so the screen opens with it.
    column->insertWidget(0, buildOperationCard());
    // The keyboard goes from amount to statement to save, and only then to the date and the two
    // operations, unlike the order on screen. This has to follow the insertion of the operation
    // card, because setTabOrder() needs both widgets in the same window.
    const QList<QWidget*> order{m_amount, m_statement, m_save, m_dateButton, m_deposit, m_withdrawal};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return page;
}

// Amount, statement, date and error marks are kept, so the user can switch sides after typing; the
// colours and the save label follow in showState().
void Box::chooseOperation(BoxOperation operation)
{
    m_operation = operation;
    totalmo();
}

// The date changes only when the picker calls back with one; until then m_date and the button keep
// the earlier text.
void Box::pickDate()
{
    formcards::pickDate(this, m_date, [this](const QString& date) {
        m_date = date;
        totalmo();
    });
}

// Reached from the save button and from Enter in either text field. A refused form stops before
// the right is asked for, and only the field that failed is marked, so a mark left by an earlier
// try on the other field goes away.
void Box::saveOperation()
{
    const QString amountText = formcards::numberText(m_amount);
    const QString statement = m_statement->text();
    switch (cashbox::checkBoxForm(amountText, statement, pos::decimalplaces)) {
    case cashbox::BoxFormError::Amount:
        m_amountError = true;
        m_statementError = false;
        showState();
        return;
    case cashbox::BoxFormError::Statement:
        m_amountError = false;
        m_statementError = true;
        showState();
        return;
    case cashbox::BoxFormError::None:
        break;
    }
    // The time is that of the save even when another day was picked: a movement dated last week
    // and saved at 14:05 carries last week's date with 14:05.
    const QString time = moment::timeNow();
    const bool deposit = m_operation == BoxOperation::Deposit;
    // Each direction has its own right, salison38 for a deposit and salison37 for a withdrawal.
    if (Home::permitted(this, deposit ? pos::salison38 : pos::salison37)) {
        // The amount is parsed with the same decimal places as in the check above, and the
        // dereference relies on that check having turned away text that gives no amount.
        const Result<qint64> saved =
            cashbox::saveOperation(m_db, {m_operation, *cashbox::typedAmount(amountText, pos::decimalplaces), m_date,
                                          time, statement, pos::decimalplaces});
        if (!saved) {
            // Nothing was written: the form stays as typed.
            qWarning().noquote() << "cash box save:" << saved.failure().detail;
            snackbar::showError(this, saved.failure().userText());
            totalmo();
            return;
        }
    }
    resetForm();
}

// The flags are cleared by hand because textChanged is not emitted when the text stays the same,
// for example when the statement was already empty. The operation and the date are left alone,
// which helps when several movements are entered for one day.
void Box::resetForm()
{
    m_amount->setText(money::amountFieldText(pos::decimalplaces, 0));
    m_statement->clear();
    m_amountError = false;
    m_statementError = false;
    totalmo();
}

// When the read fails, m_balance keeps the last value read and the card goes on showing it; the
// failure is only logged.
void Box::totalmo()
{
    const Result<double> balance = cashbox::readBalance(m_db);
    if (balance)
        m_balance = balance.value();
    else
        qWarning().noquote() << "cash box balance:" << balance.failure().detail;
    showState();
}

// Derives the look of the form from the member fields without touching the database, so it can be
// called after any change. A new piece of visible state belongs here, so that every path shows it.
void Box::showState()
{
    const bool deposit = m_operation == BoxOperation::Deposit;
    m_deposit->setStyleSheet(formcards::optionStyle(green, deposit));
    m_withdrawal->setStyleSheet(formcards::optionStyle(red, !deposit));
    // The save button repeats the label and colour of the chosen operation, so it says which way
    // the money will go.
    m_save->setText(deposit ? S::TAddingamountashbox0() : S::desgamountashbox0());
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-size: 15pt;"
                                         " font-weight: bold; border-radius: 10px; }")
                              .arg((deposit ? green : red).name()));
    m_dateButton->setText(m_date);
    m_amountErrorLine->setText(S::fillfield());
    m_amountErrorLine->setVisible(m_amountError);
    m_statementErrorLine->setText(S::fillfield());
    m_statementErrorLine->setVisible(m_statementError);
    m_balanceText->setText(formatdrhm::textformat(pos::decimalplaces, m_balance));
}

// The balance can move while the screen is hidden, so it is read again each time the screen is
// shown.
void Box::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    totalmo();
}

void Box::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Sets the texts that depend only on the language and leaves to showState() those that also depend
// on state, such as the save label and the error lines. It reads no balance. The switches handle
// their own language change.
void Box::retranslate()
{
    m_bar->setTitle(S::cashier());
    m_deposit->setText(S::TAddingamountashbox0());
    m_withdrawal->setText(S::desgamountashbox0());
    m_amountHeading->setText(S::Amount());
    m_dateHeading->setText(S::Date());
    m_statementHeading->setText(S::Bayn());
    m_balanceHeading->setText(S::Balance());
    showState();
}
