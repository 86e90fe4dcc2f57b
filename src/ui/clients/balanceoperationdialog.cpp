#include "ui/clients/balanceoperationdialog.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "ui/cashbox/formcards.h"
#include "ui/clients/dialogparts.h"
#include "ui/shared/customswitch.h"
#include "ui/shared/icons.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using clients::BalanceMethod;
using clients::OperationFormError;
using clients::VoucherType;

namespace {

// A framed box of the dialog with its title.
QFrame* box(QWidget* parent, const QString& title, QVBoxLayout*& body)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("operationBox"));
    frame->setStyleSheet(QStringLiteral("QFrame#operationBox { border: 1px solid #cfd8dc; border-radius: 10px; }"));
    body = new QVBoxLayout(frame);
    body->setContentsMargins(12, 10, 12, 10);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, frame);
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }"));
        body->addWidget(heading);
    }
    return frame;
}

// An operation button: filled in its colour with a white label when chosen,
// grey with a label in its colour and a faint frame otherwise.
QString operationStyle(const QColor& color, bool selected)
{
    if (selected)
        return QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid %1; border-radius: 8px;"
                              " font-size: 14pt; font-weight: bold; padding: 8px; }")
            .arg(color.name());
    QColor faint = color;
    faint.setAlpha(51);
    return QStringLiteral("QPushButton { background: #eeeeee; color: %1; border: 2px solid %2; border-radius: 8px;"
                          " font-size: 14pt; font-weight: bold; padding: 8px; }")
        .arg(color.name(), faint.name(QColor::HexArgb));
}

// A payment-method button, icon above label: framed and tinted green when chosen.
QString methodStyle(bool selected)
{
    if (!selected)
        return QStringLiteral("QToolButton { color: %1; border: 2px solid transparent; border-radius: 10px;"
                              " font-size: 12pt; font-weight: bold; padding: 6px; }")
            .arg(dialogparts::accent.name());
    QColor tint = dialogparts::green;
    tint.setAlpha(51);
    return QStringLiteral("QToolButton { color: %1; background: %2; border: 2px solid %3; border-radius: 10px;"
                          " font-size: 12pt; font-weight: bold; padding: 6px; }")
        .arg(dialogparts::accent.name(), tint.name(QColor::HexArgb), dialogparts::green.name());
}

} // namespace

BalanceOperationDialog::BalanceOperationDialog(QWidget* context, const Row& client, OperationTexts& texts)
    : OverlayDialog(context, 110)
    , m_texts(texts)
    , m_clientId(client.integer(QStringLiteral("amil_num")))
    , m_clientName(client.text(QStringLiteral("amil_name")))
    , m_balance(money::safeDouble(client.value(QStringLiteral("rasif")), 0))
{
    setObjectName(QStringLiteral("balanceOperationDialog"));
    m_texts.amount = QStringLiteral("0");
    const QWidget* window = context ? context->window() : nullptr;
    const int width = qMax(460, window ? window->width() * 2 / 5 : 460);
    panel()->setFixedWidth(width);

    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 12);
    column->setSpacing(10);

    column->addWidget(buildClientBox());

    m_statement = formcards::field(content, QStringLiteral("statement"));
    m_statement->setPlaceholderText(S::Bayn());
    m_statement->addAction(QIcon(icons::pixmap(icons::Glyph::Notes, 24, QColor(0x54, 0x6e, 0x7a))),
                           QLineEdit::LeadingPosition);
    m_statement->setText(m_texts.statement);
    auto* statementLabel = new QLabel(S::Bayn(), content);
    statementLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }"));
    m_statementErrorLine = formcards::errorLine(content, QStringLiteral("statementError"));
    m_statementErrorLine->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 11pt; }"));
    column->addWidget(statementLabel);
    column->addWidget(m_statement);
    column->addWidget(m_statementErrorLine);

    auto* dateRow = new QHBoxLayout;
    m_date = formcards::dateButton(content);
    auto* dateCaption = new QLabel(QStringLiteral("التاريخ"), content);
    dateCaption->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }"));
    dateRow->addStretch(1);
    dateRow->addWidget(m_date);
    dateRow->addSpacing(12);
    dateRow->addWidget(dateCaption);
    dateRow->addStretch(1);
    column->addLayout(dateRow);

    column->addWidget(buildMethodBox());
    column->addWidget(buildAmountBox());

    m_failure = formcards::errorLine(content, QStringLiteral("failure"));
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignCenter);
    column->addWidget(m_failure);

    auto* buttons = new QHBoxLayout;
    m_saveButton = dialogparts::actionButton(content, S::save(), QStringLiteral("save"), dialogparts::green, true);
    auto* cancel = dialogparts::actionButton(content, S::Cancel(), QStringLiteral("cancel"), dialogparts::red, false);
    buttons->addWidget(m_saveButton, 1);
    buttons->addWidget(cancel, 1);
    column->addLayout(buttons);

    auto* scroll = new QScrollArea(panel());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_scroll = scroll;

    auto* title = dialogparts::heading(panel(), S::rasamil0(), 15);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("QLabel { background: #e3f2fd; color: #0d47a1; border-top-left-radius: 14px;"
                                        " border-top-right-radius: 14px; padding: 12px; }"));
    auto* outer = new QVBoxLayout(panel());
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(8);
    outer->addWidget(title);
    outer->addWidget(scroll);

    // The field's text as it stands: the amount's filter may have changed it
    // again before the signal of the keystroke arrives.
    connect(m_statement, &QLineEdit::textChanged, this, [this] {
        m_texts.statement = m_statement->text();
        m_statementError = false;
        showState();
    });
    connect(m_amount, &QLineEdit::textChanged, this, [this] {
        m_texts.amount = m_amount->text();
        m_amountError = false;
        showState();
    });
    connect(m_statement, &QLineEdit::returnPressed, this, &BalanceOperationDialog::runSave);
    connect(m_amount, &QLineEdit::returnPressed, this, &BalanceOperationDialog::runSave);
    connect(m_saveButton, &QPushButton::clicked, this, &BalanceOperationDialog::runSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_date, &QToolButton::clicked, this, &BalanceOperationDialog::pickDate);

    const QList<QWidget*> order{m_amount, m_statement, m_date, m_methods.value(0), m_methods.value(1),
                                m_methods.value(2), m_credit, m_debit, m_saveButton, cancel};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    showState();
    // The amount has the focus, its "0" selected: typing replaces it.
    m_amount->setFocus();
    m_amount->selectAll();
}

QWidget* BalanceOperationDialog::buildClientBox()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = box(nullptr, QString(), body);
    auto* name = dialogparts::heading(frame, m_clientName, 15);
    name->setObjectName(QStringLiteral("clientName"));
    body->addWidget(name);

    auto* operations = new QHBoxLayout;
    m_credit = new QPushButton(S::lho(), frame);
    m_credit->setObjectName(QStringLiteral("credit"));
    m_debit = new QPushButton(S::alih(), frame);
    m_debit->setObjectName(QStringLiteral("debit"));
    for (QPushButton* b : {m_credit, m_debit}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(48);
        operations->addWidget(b, 1);
    }
    connect(m_credit, &QPushButton::clicked, this, [this] {
        m_operation = VoucherType::Receipt;
        showState();
    });
    connect(m_debit, &QPushButton::clicked, this, [this] {
        m_operation = VoucherType::Payment;
        showState();
    });
    body->addLayout(operations);

    m_switchLine = new QWidget(frame);
    auto* line = new QHBoxLayout(m_switchLine);
    line->setContentsMargins(0, 4, 0, 0);
    m_switchText = new QLabel(m_switchLine);
    m_switchText->setObjectName(QStringLiteral("switchText"));
    m_switchText->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }"));
    m_switch = new CustomSwitch(m_boxSwitch, [this](bool on) {
        m_boxSwitch = on;
        showState();
    }, m_switchLine);
    m_switch->setObjectName(QStringLiteral("boxSwitch"));
    m_switch->setFocusPolicy(Qt::StrongFocus);
    line->addWidget(m_switchText);
    line->addStretch(1);
    line->addWidget(m_switch);
    body->addWidget(m_switchLine);
    return frame;
}

QWidget* BalanceOperationDialog::buildMethodBox()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = box(nullptr, S::Paymentmethod(), body);
    auto* row = new QHBoxLayout;
    const struct {
        BalanceMethod method;
        icons::Glyph glyph;
        QString label;
        const char* name;
    } methods[] = {
        {BalanceMethod::Cash, icons::Glyph::Banknote, S::Cash(), "cash"},
        {BalanceMethod::Card, icons::Glyph::Card, S::Card(), "card"},
        {BalanceMethod::Cheque, icons::Glyph::Receipt, S::Cheque(), "cheque"},
    };
    for (const auto& m : methods) {
        auto* button = new QToolButton(frame);
        button->setObjectName(QString::fromLatin1(m.name));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(icons::pixmap(m.glyph, 24, dialogparts::accent));
        button->setIconSize(QSize(24, 24));
        button->setText(m.label);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        button->setMinimumHeight(64);
        const BalanceMethod method = m.method;
        button->setProperty("method", int(method));
        connect(button, &QToolButton::clicked, this, [this, method] {
            m_method = method;
            showState();
        });
        m_methods.append(button);
        row->addWidget(button, 1);
    }
    body->addLayout(row);
    return frame;
}

QWidget* BalanceOperationDialog::buildAmountBox()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = box(nullptr, S::Amount(), body);
    m_amount = formcards::field(frame, QStringLiteral("amount"));
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setLayoutDirection(Qt::LeftToRight);
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont big = m_amount->font();
    big.setPointSize(20);
    big.setBold(true);
    m_amount->setFont(big);
    m_amount->setStyleSheet(QStringLiteral("QLineEdit { color: #c62828; }"));
    m_amount->addAction(QIcon(icons::pixmap(icons::Glyph::Banknote, 24, QColor(0x54, 0x6e, 0x7a))),
                        QLineEdit::TrailingPosition);
    m_amount->setText(m_texts.amount);
    formcards::keepNumberAsTyped(m_amount);
    m_amount->installEventFilter(this);
    m_amountErrorLine = formcards::errorLine(frame, QStringLiteral("amountError"));
    m_amountErrorLine->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 11pt; }"));
    body->addWidget(m_amount);
    body->addWidget(m_amountErrorLine);
    return frame;
}

bool BalanceOperationDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A tap on the amount selects its whole text.
    if (watched == m_amount && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, m_amount, &QLineEdit::selectAll);
    return OverlayDialog::eventFilter(watched, event);
}

void BalanceOperationDialog::showEvent(QShowEvent* event)
{
    fitHeight();
    OverlayDialog::showEvent(event);
}

void BalanceOperationDialog::fitHeight()
{
    // As tall as the content, once its styles have sized it, up to nine
    // tenths of the window; beyond that the content scrolls.
    QWidget* content = m_scroll->widget();
    for (QWidget* w : content->findChildren<QWidget*>())
        w->ensurePolished();
    content->layout()->activate();
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const int tallest = (window ? window->height() : 800) * 9 / 10 - 80;
    m_scroll->setFixedHeight(qMin(content->sizeHint().height() + 4, tallest));
}

void BalanceOperationDialog::runSave()
{
    if (m_saving || !m_save)
        return;
    m_save(*this);
}

void BalanceOperationDialog::refuse(OperationFormError error)
{
    m_amountError = error == OperationFormError::Amount;
    m_statementError = error == OperationFormError::Statement;
    showState();
}

void BalanceOperationDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_saveButton->setEnabled(!saving);
    if (saving)
        m_failure->hide();
}

void BalanceOperationDialog::showFailure(const QString& text)
{
    m_failure->setText(text);
    m_failure->show();
    fitHeight();
}

void BalanceOperationDialog::pickDate()
{
    formcards::pickDate(this, m_texts.date, [this](const QString& date) {
        m_texts.date = date;
        showState();
    });
}

void BalanceOperationDialog::showState()
{
    const bool receipt = m_operation == VoucherType::Receipt;
    m_credit->setStyleSheet(operationStyle(dialogparts::green, receipt));
    m_debit->setStyleSheet(operationStyle(dialogparts::red, !receipt));
    m_switchLine->setVisible(m_method == BalanceMethod::Cash);
    m_switchText->setText(receipt ? QStringLiteral("إضافة للصندوق") : QStringLiteral("خصم من الصندوق"));
    m_switch->setValue(m_boxSwitch);
    for (QToolButton* b : m_methods) {
        const bool chosen = b->property("method").toInt() == int(m_method);
        b->setStyleSheet(methodStyle(chosen));
    }
    m_date->setText(m_texts.date);
    m_statementErrorLine->setText(S::fillfield());
    m_statementErrorLine->setVisible(m_statementError);
    m_amountErrorLine->setText(S::fillfield());
    m_amountErrorLine->setVisible(m_amountError);
    if (isVisible())
        fitHeight();
}
