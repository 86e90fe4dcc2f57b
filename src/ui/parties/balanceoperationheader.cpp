/*
 * Builds a payment dialog for one balance operation of a party, topped by a head that holds the
 * kind chosen and the cash-box switch. setupOf() turns the screen's look and the texts left by the
 * last dialog into the base dialog's setup. From then on edits travel back through signals into
 * the shared OperationTexts, and a change of method reaches the head, which shows or hides its
 * switch. Within the head a click changes a member, then showState() redraws the widgets from the
 * members.
 */
#include "ui/parties/balanceoperationheader.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor green(0x2e, 0x7d, 0x32);
const QColor red(0xc6, 0x28, 0x28);

// A kind button: filled in its colour with a white label when chosen, grey
// with a label in its colour otherwise.
QString kindStyle(const QColor& color, bool chosen)
{
    if (chosen)
        return QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid %1; border-radius: 8px;"
                              " font-size: 14pt; font-weight: bold; padding: 8px; }")
            .arg(color.name());
    QColor faint = color;
    // An alpha of 51 out of 255 is 20 %, and HexArgb writes it ahead of the colour: green #2e7d32
    // gives the border #332e7d32.
    faint.setAlpha(51);
    return QStringLiteral("QPushButton { background: #eeeeee; color: %1; border: 2px solid %2; border-radius: 8px;"
                          " font-size: 14pt; font-weight: bold; padding: 8px; }")
        .arg(color.name(), faint.name(QColor::HexArgb));
}

} // namespace

// The closing showState() needs all the widgets to exist, so it stays last. The opening kind is
// not signalled: creditChanged comes from clicks alone.
BalanceOperationHeader::BalanceOperationHeader(const QString& partyName, const QString& nameObject, bool credit,
                                               bool cashChosen, QWidget* parent)
    : QWidget(parent)
    , m_credit(credit)
    , m_cash(cashChosen)
{
    setObjectName(QStringLiteral("operationHeader"));
    auto* name = new QLabel(partyName, this);
    name->setObjectName(nameObject);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("QLabel { font-size: 15pt; font-weight: bold; color: #263238; }"));

    m_creditButton = new QPushButton(S::lho(), this);
    m_creditButton->setObjectName(QStringLiteral("credit"));
    m_debitButton = new QPushButton(S::alih(), this);
    m_debitButton->setObjectName(QStringLiteral("debit"));
    auto* kinds = new QHBoxLayout;
    for (QPushButton* b : {m_creditButton, m_debitButton}) {
        // An auto-default button could be pressed by Return typed in one of the dialog's fields,
        // which would change the kind unasked.
        b->setAutoDefault(false);
        b->setMinimumHeight(48);
        kinds->addWidget(b, 1);
    }
    connect(m_creditButton, &QPushButton::clicked, this, [this] { choose(true); });
    connect(m_debitButton, &QPushButton::clicked, this, [this] { choose(false); });

    m_switchLine = new QWidget(this);
    auto* line = new QHBoxLayout(m_switchLine);
    line->setContentsMargins(0, 4, 0, 0);
    m_switchText = new QLabel(m_switchLine);
    m_switchText->setObjectName(QStringLiteral("switchText"));
    m_switchText->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }"));
    // The callback stores the value before showState() runs, since that writes m_boxSwitch back
    // into the switch and would otherwise undo the tap.
    m_switch = new CustomSwitch(m_boxSwitch, [this](bool on) {
        m_boxSwitch = on;
        showState();
    }, m_switchLine);
    m_switch->setObjectName(QStringLiteral("boxSwitch"));
    m_switch->setFocusPolicy(Qt::StrongFocus);
    line->addWidget(m_switchText);
    line->addStretch(1);
    line->addWidget(m_switch);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(name);
    column->addLayout(kinds);
    column->addWidget(m_switchLine);
    showState();
}

// The switch keeps its value while it is hidden: turned off under cash, it is still off after a
// change to card and back.
void BalanceOperationHeader::setCashChosen(bool cash)
{
    m_cash = cash;
    showState();
}

// A click on the kind already chosen emits creditChanged too, so listeners must bear a repeated
// value.
void BalanceOperationHeader::choose(bool credit)
{
    m_credit = credit;
    showState();
    Q_EMIT creditChanged(credit);
}

void BalanceOperationHeader::showState()
{
    m_creditButton->setStyleSheet(kindStyle(green, m_credit));
    m_debitButton->setStyleSheet(kindStyle(red, !m_credit));
    m_switchLine->setVisible(m_cash);
    m_switchText->setText(m_credit ? S::partyAddToBox() : S::partyTakeFromBox());
    m_switch->setValue(m_boxSwitch);
}

namespace {

// The header comes without a parent and is handed on in the setup, for the base dialog to place.
PaymentDialog::Setup setupOf(const BalanceOperationLook& look, BalanceOperationHeader* header,
                             const OperationTexts& texts, int method)
{
    using Section = PaymentDialog::Section;
    PaymentDialog::Setup s;
    s.title = look.title;
    s.header = header;
    s.order = {Section::Header, Section::Statement, Section::Date, Section::Methods, Section::Amount};
    s.places = pos::decimalplaces;
    s.statement = texts.statement;
    s.statementCaption = S::Bayn();
    s.date = texts.date;
    s.methodsCaption = S::Paymentmethod();
    s.methods = {{S::Cash(), icons::Glyph::Banknote, look.methods[0], QStringLiteral("cash")},
                 {S::Card(), icons::Glyph::Card, look.methods[1], QStringLiteral("card")},
                 {S::Cheque(), icons::Glyph::Receipt, look.methods[2], QStringLiteral("cheque")}};
    s.method = method;
    s.amountCaption = S::Amount();
    // A fixed amount in the look wins even when it is an empty text; only an unset one lets the
    // last dialog's amount through.
    s.amountText = look.amount.value_or(texts.amount);
    s.payText = S::save();
    s.cancelText = S::Cancel();
    return s;
}

// The method a dialog opens with.
int openingMethod(const BalanceOperationLook& look, const OperationTexts& texts)
{
    // Code 0 stands for no choice yet, so no method may use it. With methods {1, 2, 3} and 2 left
    // behind, a look that keeps the choice opens on 2, any other on 1.
    return look.keepsChoice && texts.method ? texts.method : look.methods[0];
}

} // namespace

// Unless the look keeps the choice, the head opens on credit whatever texts.credit holds.
PartyOperationDialog::PartyOperationDialog(QWidget* context, const BalanceOperationLook& look,
                                           const QString& partyName, OperationTexts& texts)
    : PaymentDialog(context,
                    setupOf(look,
                            new BalanceOperationHeader(partyName, look.nameObject, !look.keepsChoice || texts.credit,
                                                       openingMethod(look, texts) == look.methods[0]),
                            texts, openingMethod(look, texts)))
{
    setObjectName(look.dialogName);
    if (!look.payName.isEmpty())
        payButton()->setObjectName(look.payName);
    // The head was created inside the base class call, so its pointer has to be looked up; this
    // works once the base dialog has taken it in as a child.
    m_header = findChild<BalanceOperationHeader*>();
    // Brings `texts` in line with the field at once, because a fixed opening amount or the field's
    // filter can make the two differ before any edit.
    texts.amount = amountText();
    // `texts` belongs to `context` and is written only while it lives; the
    // fields' texts as they stand: the amount's filter may have changed it
    // again before the signal of the keystroke arrives.
    connect(this, &PaymentDialog::statementEdited, context, [this, &texts] { texts.statement = statement(); });
    connect(this, &PaymentDialog::amountEdited, context, [this, &texts] { texts.amount = amountText(); });
    connect(this, &PaymentDialog::dateChanged, context, [&texts](const QString& date) { texts.date = date; });
    connect(this, &PaymentDialog::methodChanged, context, [&texts](int method) { texts.method = method; });
    connect(m_header, &BalanceOperationHeader::creditChanged, context, [&texts](bool credit) { texts.credit = credit; });
    // The cash code is copied into the lambda, as `look` is a reference that may be gone when the
    // signal arrives.
    connect(this, &PaymentDialog::methodChanged, m_header,
            [header = m_header, cash = look.methods[0]](int method) { header->setCashChosen(method == cash); });
}

voucherreprint::Kind PartyOperationDialog::operation() const
{
    return m_header->credit() ? voucherreprint::Kind::Receipt : voucherreprint::Kind::Payment;
}
