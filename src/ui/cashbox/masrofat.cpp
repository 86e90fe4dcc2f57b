/*
 * Runs the form that records an expense: account, statement, date, payment method and amount.
 * Input handlers update the member fields, and showState() carries those fields to the buttons and
 * error lines, so a change of state is followed by a call to it. Typing an account looks up
 * matching names and shows them in a list floating over the form. Saving checks the form, asks how
 * the amount compares with the balance, and opens a question whose work function writes the
 * expense and empties the form.
 */
#include "ui/cashbox/masrofat.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/cashbox/boxoperation.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/formcards.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QAction>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using cashbox::ExpenseMethod;

const QColor green(0x2e, 0x7d, 0x32);
const QColor red(0xc6, 0x28, 0x28);
const QColor amber(0xff, 0xe0, 0x82);

// The position in this array is also the position in m_methods, so buttons, texts and colours are
// matched by index.
constexpr ExpenseMethod methods[3] = {ExpenseMethod::Cash, ExpenseMethod::Card, ExpenseMethod::Cheque};

// There is no default label, so compilers that check enum switches can point out a method added
// later. Cheque leaves the switch and takes the colour at the end.
QColor colorOf(ExpenseMethod method)
{
    switch (method) {
    case ExpenseMethod::Cash:
        return green;
    case ExpenseMethod::Card:
        return QColor(0x15, 0x65, 0xc0);
    case ExpenseMethod::Cheque:
        break;
    }
    return QColor(0xef, 0x6c, 0x00);
}

QString textOf(ExpenseMethod method)
{
    switch (method) {
    case ExpenseMethod::Cash:
        return S::cashier();
    case ExpenseMethod::Card:
        return S::Card();
    case ExpenseMethod::Cheque:
        break;
    }
    return S::Cheque();
}

// Geometry of the floating suggestion list: its distance below the title bar, the gap at either
// side and the tallest it may become.
constexpr int suggestionTop = 130;
constexpr int suggestionMargin = 20;
constexpr int suggestionMaxHeight = 200;

} // namespace

Masrofat::Masrofat(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Masrofat"));
    // Set before retranslate() at the end of the constructor, which writes this text onto the date
    // button.
    m_date = CalendarDialog::dateText(QDate::currentDate());
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    // buildForm() creates the fields, the save button and the date button, so it has to run before
    // the connections below.
    layout->addWidget(buildForm(), 1);

    // Deliberately left out of the layout so it can lie over the form; placeSuggestions() gives it
    // its position.
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("accountSuggestions"));
    m_suggestions->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #bdbdbd;"
                                                " font-size: 14pt; }"));
    m_suggestions->installEventFilter(this);
    m_suggestions->hide();

    // textEdited fires for the user's typing but not for setText() or clear(). Picking a
    // suggestion or emptying the form therefore does not start another lookup.
    connect(m_account, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_accountError = false;
        showState();
        if (!text.isEmpty())
            lookUpAccounts(text);
    });
    m_account->installEventFilter(this);
    connect(m_statement, &QLineEdit::textEdited, this, [this] {
        m_statementError = false;
        showState();
    });
    connect(m_amount, &QLineEdit::textEdited, this, [this] {
        m_amountError = false;
        showState();
    });
    connect(m_suggestions, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickSuggestion(m_suggestions->row(item)); });
    // Enter on a list entry arrives as an activation, not a click, so both signals lead to the
    // same method.
    connect(m_suggestions, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { pickSuggestion(m_suggestions->row(item)); });
    connect(m_save, &QPushButton::clicked, this, &Masrofat::save);
    connect(m_amount, &QLineEdit::returnPressed, this, &Masrofat::save);
    connect(m_dateButton, &QToolButton::clicked, this, &Masrofat::pickDate);

    // Giving focus to the screen puts the cursor in the account field.
    setFocusProxy(m_account);
    retranslate();
}

QWidget* Masrofat::buildForm()
{
    auto* page = new QWidget(this);
    auto* outer = new QHBoxLayout(page);
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    outer->addStretch(1);
    // The stretches are 1, 6 and 1, so the form gets 6 of 8 parts: about 1200 of a width of 1600.
    outer->addLayout(column, 6);
    outer->addStretch(1);

    auto* first = new QHBoxLayout;
    formcards::Card account = formcards::card(page, QStringLiteral("accountCard"));
    m_accountHeading = account.heading;
    m_account = formcards::field(account.frame, QStringLiteral("account"));
    m_account->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 20, QColor(0x75, 0x75, 0x75))),
                         QLineEdit::LeadingPosition);
    m_accountErrorLine = formcards::errorLine(account.frame, QStringLiteral("accountError"));
    account.body->addWidget(m_account);
    account.body->addWidget(m_accountErrorLine);
    first->addWidget(account.frame, 1);
    formcards::Card statement = formcards::card(page, QStringLiteral("statementCard"));
    m_statementHeading = statement.heading;
    m_statement = formcards::field(statement.frame, QStringLiteral("statement"));
    m_statementErrorLine = formcards::errorLine(statement.frame, QStringLiteral("statementError"));
    statement.body->addWidget(m_statement);
    statement.body->addWidget(m_statementErrorLine);
    first->addWidget(statement.frame, 1);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    // resizeEvent() finds this card and the method card by these names, so a rename has to be made
    // in both places.
    formcards::Card date = formcards::card(page, QStringLiteral("dateCard"));
    m_dateHeading = date.heading;
    m_dateButton = formcards::dateButton(date.frame);
    date.body->addStretch(1);
    date.body->addWidget(m_dateButton, 0, Qt::AlignHCenter);
    date.body->addStretch(1);
    second->addWidget(date.frame, 1);
    formcards::Card method = formcards::card(page, QStringLiteral("methodCard"));
    m_methodHeading = method.heading;
    auto* options = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_methods[i] = new QPushButton(method.frame);
        m_methods[i]->setObjectName(QStringLiteral("method%1").arg(int(methods[i])));
        m_methods[i]->setAutoDefault(false);
        // A copy made for each pass, so every button's handler keeps its own method.
        const ExpenseMethod m = methods[i];
        connect(m_methods[i], &QPushButton::clicked, this, [this, m] { chooseMethod(m); });
        options->addWidget(m_methods[i], 1);
    }
    method.body->addStretch(1);
    method.body->addLayout(options);
    method.body->addStretch(1);
    second->addWidget(method.frame, 1);
    column->addLayout(second);

    formcards::Card amount = formcards::card(page, QStringLiteral("amountCard"));
    m_amountHeading = amount.heading;
    m_amount = formcards::field(amount.frame, QStringLiteral("amount"));
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setPlaceholderText(money::moneyText(pos::decimalplaces, 0));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_amount->setText(QStringLiteral("0"));
    formcards::keepNumberAsTyped(m_amount);
    m_amountErrorLine = formcards::errorLine(amount.frame, QStringLiteral("amountError"));
    amount.body->addWidget(m_amount);
    amount.body->addWidget(m_amountErrorLine);
    column->addWidget(amount.frame);

    m_save = new QPushButton(page);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setAutoDefault(false);
    m_save->setMinimumHeight(52);
    m_save->setIcon(QIcon::fromTheme(QStringLiteral("document-save")));
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; font-size: 15pt;"
                                         " font-weight: bold; border-radius: 10px; }"));
    column->addWidget(m_save);
    column->addStretch(1);
    return page;
}

void Masrofat::chooseMethod(ExpenseMethod method)
{
    m_method = method;
    showState();
}

// Fills m_suggestionRows and the list widget in the same order, which is what lets a list row
// serve as an index into the rows.
void Masrofat::lookUpAccounts(const QString& text)
{
    const Result<Rows> found = cashbox::getSuggestionss(m_db, text);
    // A failed lookup is only logged and leaves the earlier suggestions in place, so typing is not
    // interrupted.
    if (!found) {
        qWarning().noquote() << "expense accounts:" << found.failure().detail;
        return;
    }
    m_suggestionRows = found.value();
    m_suggestions->clear();
    for (const Row& r : m_suggestionRows)
        m_suggestions->addItem(r.text(QStringLiteral("foracc")));
    // Visibility is settled first because placeSuggestions() does nothing for a hidden list.
    m_suggestions->setVisible(!m_suggestionRows.isEmpty());
    placeSuggestions();
}

void Masrofat::pickSuggestion(int row)
{
    // An index outside the stored rows, -1 included, is ignored.
    if (row < 0 || row >= m_suggestionRows.size())
        return;
    // The name has to be read before hideSuggestions() empties the rows. setText() does not fire
    // textEdited, so the error flag is cleared by hand below.
    m_account->setText(m_suggestionRows.at(row).text(QStringLiteral("foracc")));
    m_accountError = false;
    hideSuggestions();
    showState();
    m_statement->setFocus();
}

// Widget and rows are cleared together so that their indexes cannot drift apart.
void Masrofat::hideSuggestions()
{
    m_suggestions->hide();
    m_suggestions->clear();
    m_suggestionRows.clear();
}

void Masrofat::placeSuggestions()
{
    if (!m_suggestions->isVisible())
        return;
    const int rows = m_suggestions->count();
    const int rowHeight = rows > 0 ? qMax(m_suggestions->sizeHintForRow(0), 24) : 24;
    // Three rows of 30 with a frame of 1 give 3 * 30 + 2 = 92; ten rows would give 302 and are cut
    // to 200, and the list then scrolls.
    const int height = qMin(suggestionMaxHeight, rows * rowHeight + 2 * m_suggestions->frameWidth());
    // The margin is taken off twice, once for each side: a screen 1000 wide gets a list 960 wide
    // starting at 20.
    m_suggestions->setGeometry(suggestionMargin, m_bar->height() + suggestionTop, width() - 2 * suggestionMargin,
                               height);
    // Keeps the list above the form, which is a sibling widget in the same area.
    m_suggestions->raise();
}

void Masrofat::pickDate()
{
    // The new date arrives through the callback; until it is called m_date keeps its old value.
    formcards::pickDate(this, m_date, [this](const QString& date) {
        m_date = date;
        showState();
    });
}

// Reached from the save button and from Enter in the amount field. It writes nothing itself: the
// expense is stored by the work function given to the dialog, so leaving before that point changes
// no data.
void Masrofat::save()
{
    // A second press while a question is still showing must not open another one.
    if (question())
        return;
    const QString account = m_account->text();
    const QString statement = m_statement->text();
    const QString amountText = formcards::numberText(m_amount);
    const cashbox::ExpenseFormError error = cashbox::checkExpenseForm(account, statement, amountText, pos::decimalplaces);
    // The check reports a single error, so at most one flag becomes true and any earlier mark on
    // the other fields is removed.
    m_accountError = error == cashbox::ExpenseFormError::Account;
    m_statementError = error == cashbox::ExpenseFormError::Statement;
    m_amountError = error == cashbox::ExpenseFormError::Amount;
    showState();
    if (error != cashbox::ExpenseFormError::None)
        return;

    cashbox::ExpenseInput input;
    input.account = account;
    input.statement = statement;
    input.date = m_date;
    // Date and time are fixed at this press, not when the question is answered later.
    input.time = moment::timeNow();
    input.method = m_method;
    input.places = pos::decimalplaces;
    // The amount the box is compared with is the one the expense will hold.
    input.amount = *cashbox::typedAmount(amountText, input.places);

    // The balance is read at this press, for a cash expense.
    const Result<cashbox::ExpenseQuestion> asked = cashbox::questionBefore(m_db, input.method, input.amount);
    // Without an answer about the balance no question is opened and the form keeps its content.
    if (!asked) {
        qWarning().noquote() << "expense balance:" << asked.failure().detail;
        snackbar::showError(this, asked.failure().userText());
        return;
    }
    // Going over the balance changes the wording and the dialog's name, but the user can still
    // confirm.
    const bool warning = asked.value() == cashbox::ExpenseQuestion::OverBalance;
    const QList<ActionDialog::Line> lines = warning
        ? QList<ActionDialog::Line>{{S::Big()}, {S::Big1(), red}}
        : QList<ActionDialog::Line>{{S::cashbox_amountWillBeAdded()}, {S::stock_doYouWantToContinue(), red}};
    auto* dialog = new ActionDialog(this, S::alert(), lines, {S::No(), red}, {S::OK(), green});
    dialog->setObjectName(warning ? QStringLiteral("expenseWarning") : QStringLiteral("expenseConfirmation"));
    dialog->setTitleBand(amber);
    // The lambda owns a copy of the input, so edits made to the form later do not reach the
    // expense. It is mutable because it fills in one more field of that copy.
    dialog->setWork([this, input]() mutable -> Status {
        // Read when the work runs, so a switch changed while the question was open counts with its
        // new value.
        input.boxSwitchOn = SwitchProvider::instance().isOn2();
        const Result<qint64> saved = cashbox::saveExpense(m_db, input);
        // The failure is handed back to the dialog and the form is left filled, so nothing has to
        // be typed again.
        if (!saved)
            return saved.failure();
        // Reached only after a successful save. The date and the payment method are kept for the
        // next expense.
        m_account->clear();
        m_statement->clear();
        m_amount->setText(QStringLiteral("0"));
        hideSuggestions();
        return {};
    });
    dialog->open();
}

// Looks for an open question among the child dialogs instead of keeping a pointer, which could
// dangle once a dialog is destroyed. Hidden dialogs are passed over.
ActionDialog* Masrofat::question() const
{
    for (ActionDialog* d : findChildren<ActionDialog*>()) {
        if (d->isVisible())
            return d;
    }
    return nullptr;
}

// Writes every state-dependent part from the member fields, so calling it repeatedly is harmless.
// The error texts are set each time, which also carries them over to a new language.
void Masrofat::showState()
{
    for (int i = 0; i < 3; ++i)
        m_methods[i]->setStyleSheet(formcards::optionStyle(colorOf(methods[i]), m_method == methods[i]));
    m_dateButton->setText(m_date);
    m_accountErrorLine->setText(S::fillfield());
    m_accountErrorLine->setVisible(m_accountError);
    m_statementErrorLine->setText(S::fillfield());
    m_statementErrorLine->setVisible(m_statementError);
    m_amountErrorLine->setText(S::InvalidAmountEntered());
    m_amountErrorLine->setVisible(m_amountError);
}

bool Masrofat::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down from the account field goes into the suggestions.
        if (watched == m_account && key == Qt::Key_Down && m_suggestions->isVisible()) {
            // Focus moves to the list with its first entry selected, so Enter can pick it at once.
            // The key is consumed so the field does not handle it too.
            m_suggestions->setFocus();
            m_suggestions->setCurrentRow(0);
            return true;
        }
        // Escape drops the suggestions and returns to the account field with the typed text
        // unchanged.
        if (watched == m_suggestions && key == Qt::Key_Escape) {
            hideSuggestions();
            m_account->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Masrofat::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Integer division: a height of 801 gives both cards 200.
    const int quarter = height() / 4;
    for (const char* name : {"dateCard", "methodCard"}) {
        if (auto* card = findChild<QFrame*>(QString::fromLatin1(name)))
            card->setFixedHeight(quarter);
    }
    // No layout manages the suggestion list, so it has to be fitted to the new width here.
    placeSuggestions();
}

void Masrofat::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Sets the fixed texts and ends with showState() for those that depend on state. The constructor
// uses it for the first fill, so the texts are kept in one place.
void Masrofat::retranslate()
{
    m_bar->setTitle(S::expenses());
    m_accountHeading->setText(S::fooracc());
    m_account->setPlaceholderText(S::type());
    m_statementHeading->setText(S::Bayn());
    m_dateHeading->setText(S::Date());
    m_methodHeading->setText(S::Paymentmethod());
    for (int i = 0; i < 3; ++i)
        m_methods[i]->setText(textOf(methods[i]));
    m_amountHeading->setText(S::Amount());
    m_save->setText(S::save());
    showState();
}
