/*
 * Lays out the head of a balance operation dialog and prepares the payment dialog's setup around
 * it. The head keeps its state in three flags (kind, cash chosen, box switch), and showState()
 * redraws the widgets from them after each change. choose() also reports the new kind by signal,
 * while the switch is read through its getter. followCash() passes later method changes from the
 * dialog to the head; the method at opening has to reach the constructor as `cashChosen`, because
 * followCash() does not set it.
 */
#include "ui/shared/balanceoperationheader.h"

#include "base/texts/s.h"
#include "ui/shared/customswitch.h"
#include "ui/shared/icons.h"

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
    // Both states have a border of 2px, so a button keeps its size when the choice moves.
    if (chosen)
        return QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid %1; border-radius: 8px;"
                              " font-size: 14pt; font-weight: bold; padding: 8px; }")
            .arg(color.name());
    QColor faint = color;
    // Alpha 51 of 255 is a fifth. The name needs HexArgb to keep it: red gives "#33c62828", where
    // the plain name would drop the 33 and draw a full border.
    faint.setAlpha(51);
    return QStringLiteral("QPushButton { background: #eeeeee; color: %1; border: 2px solid %2; border-radius: 8px;"
                          " font-size: 14pt; font-weight: bold; padding: 8px; }")
        .arg(color.name(), faint.name(QColor::HexArgb));
}

} // namespace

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
        // Push buttons inside a QDialog are auto-default, so Enter pressed in a field could
        // otherwise click a kind.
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
    // The callback stores the new value before showState(), which writes the flag back to the
    // switch; the other order would put the old value back.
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
    // Comes last because showState() uses both buttons, the switch line, its label and the switch
    // without null checks.
    showState();
}

void BalanceOperationHeader::setCashChosen(bool cash)
{
    m_cash = cash;
    showState();
}

void BalanceOperationHeader::choose(bool credit)
{
    // The flag is set before the signal goes out, so a slot that calls credit() gets the new kind.
    // A tap on the kind already chosen emits the signal too.
    m_credit = credit;
    showState();
    Q_EMIT creditChanged(credit);
}

void BalanceOperationHeader::showState()
{
    m_creditButton->setStyleSheet(kindStyle(green, m_credit));
    m_debitButton->setStyleSheet(kindStyle(red, !m_credit));
    // Hiding the line leaves m_boxSwitch alone: switched off under cash, it is still off after a
    // change to card and back. boxSwitch() therefore returns the last setting even while another
    // method is chosen.
    m_switchLine->setVisible(m_cash);
    m_switchText->setText(m_credit ? QStringLiteral("إضافة للصندوق") : QStringLiteral("خصم من الصندوق"));
    m_switch->setValue(m_boxSwitch);
}

PaymentDialog::Setup balanceOperationSetup(const QString& title, BalanceOperationHeader* header,
                                           const QString& statement, const QString& date,
                                           const std::array<int, 3>& codes, int method, const QString& amountText)
{
    using Section = PaymentDialog::Section;
    PaymentDialog::Setup s;
    s.title = title;
    s.header = header;
    s.order = {Section::Header, Section::Statement, Section::Date, Section::Methods, Section::Amount};
    s.statement = statement;
    s.statementCaption = S::Bayn();
    s.date = date;
    s.methodsCaption = S::Paymentmethod();
    // The position in `codes` decides the meaning: {4, 7, 9} makes cash 4, card 7 and cheque 9.
    // The `cash` given to followCash() has to be the same code as the first one here.
    s.methods = {{S::Cash(), icons::Glyph::Banknote, codes[0], QStringLiteral("cash")},
                 {S::Card(), icons::Glyph::Card, codes[1], QStringLiteral("card")},
                 {S::Cheque(), icons::Glyph::Receipt, codes[2], QStringLiteral("cheque")}};
    s.method = method;
    s.amountCaption = S::Amount();
    s.amountText = amountText;
    s.payText = S::save();
    s.cancelText = S::Cancel();
    return s;
}

void followCash(PaymentDialog* dialog, BalanceOperationHeader* header, int cash)
{
    // The header is the connection's context, so the connection ends with it and the captured
    // pointer is not used after its destruction.
    QObject::connect(dialog, &PaymentDialog::methodChanged, header,
                     [header, cash](int method) { header->setCashChosen(method == cash); });
}
