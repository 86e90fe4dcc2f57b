/*
 * Builds the payment dialog from the caller's Setup and keeps its few facts (amount, excess,
 * method, date, acceptance) in step with the widgets. An edit goes through readAmount or a small
 * slot, which stores the new value, redraws through showState where the look depends on it, and
 * emits a signal. Payment and Enter both end in runPay, which hands the dialog to the caller's
 * function; the answer comes back through the show... methods, setTotal and setPosting. Changes
 * that may alter the content's size refit the scroll area, but only once the dialog is visible,
 * since showEvent does the first fit.
 */
#include "ui/parties/paymentdialog.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/formcards.h"
#include "ui/widgets/numerickeyboardpopup.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QColor green(0x2e, 0x7d, 0x32);
const QColor red(0xc6, 0x28, 0x28);
const QColor accent(0x15, 0x65, 0xc0);
const QString captionStyle = QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }");
const QString errorStyle = QStringLiteral("QLabel { color: #c62828; font-size: 11pt; }");

// A framed box of the dialog, with its caption when it has one.
QFrame* box(const QString& objectName, const QString& caption, QVBoxLayout*& body)
{
    auto* frame = new QFrame;
    frame->setObjectName(objectName);
    // The rule is tied to the object name because QLabel is itself a QFrame: a plain QFrame
    // selector would draw the border around the caption and the other labels inside too.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid #cfd8dc; border-radius: 10px; }").arg(objectName));
    body = new QVBoxLayout(frame);
    body->setContentsMargins(12, 10, 12, 10);
    if (!caption.isEmpty()) {
        auto* heading = new QLabel(caption, frame);
        heading->setAlignment(Qt::AlignCenter);
        heading->setStyleSheet(captionStyle);
        body->addWidget(heading);
    }
    return frame;
}

QPushButton* actionButton(QWidget* parent, const QString& text, const QString& objectName, const QColor& color,
                          bool filled)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    // In a QDialog, Enter in a field also clicks an auto-default button. The fields already run
    // the payment on Enter, so leaving this on would start it a second time, or press Cancel.
    b->setAutoDefault(false);
    b->setMinimumHeight(46);
    b->setStyleSheet(filled ? QStringLiteral("QPushButton { background: %1; color: white; border-radius: 8px;"
                                             " font-size: 14pt; font-weight: bold; padding: 6px 18px; }"
                                             "QPushButton:disabled { background: #b0bec5; }")
                                  .arg(color.name())
                            : QStringLiteral("QPushButton { background: white; color: %1; border: 2px solid %1;"
                                             " border-radius: 8px; font-size: 14pt; font-weight: bold; padding: 6px 18px; }"
                                             "QPushButton:disabled { color: #b0bec5; border-color: #b0bec5; }")
                                  .arg(color.name()));
    return b;
}

// A method chip, icon above label: framed and tinted green when chosen.
QString chipStyle(bool chosen)
{
    // The unchosen chip keeps a transparent border of the same 2px, so choosing one does not shift
    // its content.
    if (!chosen)
        return QStringLiteral("QToolButton { color: %1; border: 2px solid transparent; border-radius: 10px;"
                              " font-size: 12pt; font-weight: bold; padding: 6px; }")
            .arg(accent.name());
    QColor tint = green;
    // 51 of 255 is a fifth opaque. HexArgb is needed below to carry it into the style sheet
    // (#332e7d32); the default name() drops the alpha.
    tint.setAlpha(51);
    return QStringLiteral("QToolButton { color: %1; background: %2; border: 2px solid %3; border-radius: 10px;"
                          " font-size: 12pt; font-weight: bold; padding: 6px; }")
        .arg(accent.name(), tint.name(QColor::HexArgb), green.name());
}

} // namespace

PaymentDialog::PaymentDialog(QWidget* context, const Setup& setup)
    : OverlayDialog(context, 110)
    , m_setup(setup)
    , m_date(setup.date)
    , m_method(setup.method)
{
    setObjectName(QStringLiteral("paymentDialog"));
    const QWidget* window = context ? context->window() : nullptr;
    // Two fifths of the window's width, but at least 460: a window of 1920 gives 768, one of 1000
    // would give 400 and so gets 460.
    panel()->setFixedWidth(qMax(460, window ? window->width() * 2 / 5 : 460));

    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 12);
    column->setSpacing(10);
    // Each build function stores its widgets in members, so a section belongs in the order at most
    // once: a second build would overwrite those pointers. A section left out leaves its pointers
    // null, which the later code tests for, except for the amount and the statement, added below
    // when absent.
    for (Section section : m_setup.order) {
        QWidget* part = nullptr;
        switch (section) {
        case Section::Header: part = m_setup.header; break;
        case Section::Total: part = buildTotal(); break;
        case Section::Statement: part = buildStatement(); break;
        case Section::Date: part = buildDate(); break;
        case Section::Methods: part = buildMethods(); break;
        case Section::Surplus: part = buildSurplus(); break;
        case Section::Amount: part = buildAmount(); break;
        }
        // Null when the caller gave no header or the surplus is None. The parts are made without a
        // parent; adding them to the layout puts them under `content`, which then owns them, the
        // caller's header included.
        if (part)
            column->addWidget(part);
    }
    // A dialog always takes an amount and a statement, listed or not.
    if (!m_amountField)
        column->addWidget(buildAmount());
    // The connections below and statement() use this field without a null test, so it has to exist
    // by now.
    if (!m_statement)
        column->addWidget(buildStatement());

    m_failure = formcards::errorLine(content, QStringLiteral("failure"));
    m_failure->setStyleSheet(errorStyle);
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignCenter);
    column->addWidget(m_failure);

    auto* buttons = new QHBoxLayout;
    m_payButton = actionButton(content, m_setup.payText, QStringLiteral("pay"), green, true);
    m_cancelButton = actionButton(content, m_setup.cancelText, QStringLiteral("cancel"), red, false);
    buttons->addWidget(m_payButton, 1);
    buttons->addWidget(m_cancelButton, 1);
    column->addLayout(buttons);

    // The title stays outside the scroll area, so it remains in sight when the content is taller
    // than the window allows; the buttons are inside and scroll with the rest.
    m_scroll = new QScrollArea(panel());
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);

    auto* title = new QLabel(m_setup.title, panel());
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("QLabel { background: #e3f2fd; color: #0d47a1; font-size: 15pt;"
                                        " font-weight: bold; border-top-left-radius: 14px;"
                                        " border-top-right-radius: 14px; padding: 12px; }"));
    auto* outer = new QVBoxLayout(panel());
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(8);
    outer->addWidget(title);
    outer->addWidget(m_scroll);

    // Connected only after the fields got their opening texts, so filling them in raises no
    // signal. A caller can connect its own slots only once the constructor is done, so it must
    // read the opening state itself.
    connect(m_statement, &QLineEdit::textChanged, this, [this] {
        m_statementError->hide();
        Q_EMIT statementEdited();
    });
    connect(m_amountField, &QLineEdit::textChanged, this, &PaymentDialog::readAmount);
    connect(m_statement, &QLineEdit::returnPressed, this, &PaymentDialog::runPay);
    connect(m_amountField, &QLineEdit::returnPressed, this, &PaymentDialog::runPay);
    connect(m_payButton, &QPushButton::clicked, this, &PaymentDialog::runPay);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The opening text was set before the connection, so it is read by hand here. This also works
    // out the excess, marks the chosen chip and shows or hides the surplus box.
    readAmount();
    // The amount has the focus, its text selected: typing replaces it.
    m_amountField->setFocus();
    m_amountField->selectAll();
}

QWidget* PaymentDialog::buildTotal()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = box(QStringLiteral("totalBox"), m_setup.totalCaption, body);
    // The label exists only when the Total section is listed; setTotal tests for it.
    m_totalText = new QLabel(m_setup.totalText, frame);
    m_totalText->setObjectName(QStringLiteral("total"));
    m_totalText->setAlignment(Qt::AlignCenter);
    // Keeps the figure and its sign in left-to-right order when the interface runs right to left.
    m_totalText->setLayoutDirection(Qt::LeftToRight);
    m_totalText->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 20pt; font-weight: bold; }"));
    body->addWidget(m_totalText);
    return frame;
}

QWidget* PaymentDialog::buildStatement()
{
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_setup.statementCaption.isEmpty()) {
        auto* caption = new QLabel(m_setup.statementCaption, part);
        caption->setStyleSheet(captionStyle);
        column->addWidget(caption);
    }
    m_statement = formcards::field(part, QStringLiteral("statement"), m_setup.reader);
    m_statement->setPlaceholderText(m_setup.statementCaption);
    m_statement->addAction(QIcon(icons::pixmap(icons::Glyph::Notes, 24, QColor(0x54, 0x6e, 0x7a))),
                           QLineEdit::LeadingPosition);
    m_statement->setText(m_setup.statement);
    m_statementError = formcards::errorLine(part, QStringLiteral("statementError"));
    m_statementError->setStyleSheet(errorStyle);
    column->addWidget(m_statement);
    column->addWidget(m_statementError);
    return part;
}

QWidget* PaymentDialog::buildDate()
{
    auto* part = new QWidget;
    auto* row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    m_dateButton = formcards::dateButton(part);
    m_dateButton->setText(m_date);
    auto* caption = new QLabel(m_setup.dateCaption, part);
    caption->setStyleSheet(captionStyle);
    row->addStretch(1);
    row->addWidget(m_dateButton);
    row->addSpacing(12);
    row->addWidget(caption);
    row->addStretch(1);
    connect(m_dateButton, &QToolButton::clicked, this, &PaymentDialog::pickDate);
    return part;
}

QWidget* PaymentDialog::buildMethods()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = box(QStringLiteral("methodBox"), m_setup.methodsCaption, body);
    auto* row = new QHBoxLayout;
    for (const Method& m : m_setup.methods) {
        auto* chip = new QToolButton(frame);
        chip->setObjectName(m.objectName);
        chip->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        chip->setIcon(icons::pixmap(m.glyph, 24, accent));
        chip->setIconSize(QSize(24, 24));
        chip->setText(m.label);
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        chip->setMinimumHeight(64);
        // showState compares this property with m_method to find the chip to mark, so it must hold
        // the same code that the click stores.
        chip->setProperty("method", m.code);
        const int code = m.code;
        connect(chip, &QToolButton::clicked, this, [this, code] {
            // The code is stored before the signal, so a listener that calls method() gets the new
            // one. A tap on the chip already chosen emits the signal again.
            m_method = code;
            Q_EMIT methodChanged(code);
            showState();
        });
        m_methods.append(chip);
        row->addWidget(chip, 1);
    }
    body->addLayout(row);
    return frame;
}

QWidget* PaymentDialog::buildSurplus()
{
    // With no box, m_surplusBox stays null and showState has nothing to show, though excess() is
    // still worked out.
    if (m_setup.surplus == Surplus::None)
        return nullptr;
    QVBoxLayout* body = nullptr;
    QFrame* frame = box(QStringLiteral("surplusBox"), QString(), body);
    // Replaces the style sheet that box() set, so the border and the radius have to be given
    // again.
    frame->setStyleSheet(QStringLiteral("QFrame#surplusBox { background: #e8f5e9; border: 1px solid #a5d6a7;"
                                        " border-radius: 10px; }"));
    m_surplusBox = frame;
    auto* caption = new QLabel(m_setup.surplusCaption, frame);
    caption->setObjectName(QStringLiteral("surplusCaption"));
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("QLabel { color: #1b5e20; font-size: 12pt; font-weight: bold; }"));
    auto* row = new QHBoxLayout;
    if (m_setup.surplus == Surplus::Checkbox) {
        m_tick = new QCheckBox(frame);
        m_tick->setObjectName(QStringLiteral("surplusTick"));
        // Hiding the box when the excess goes away does not clear the tick, so m_excessAccepted
        // can still be true while m_excess is false. The value is stored before the signal, so
        // listeners read the new one.
        connect(m_tick, &QCheckBox::toggled, this, [this](bool on) {
            m_excessAccepted = on;
            showState();
            Q_EMIT excessAcceptedChanged(on);
        });
        row->addWidget(m_tick);
        row->addWidget(caption, 1);
        body->addLayout(row);
    } else {
        caption->setAlignment(Qt::AlignCenter);
        body->addWidget(caption);
        // Starts off, matching the initial m_excessAccepted. The callback reaches the switch
        // through the member, which is assigned once the constructor returns, and follows the same
        // order as the tick box: store, redraw, then tell the listeners.
        m_switch = new CustomSwitch(false, [this](bool on) {
            m_excessAccepted = on;
            m_switch->setValue(on);
            showState();
            Q_EMIT excessAcceptedChanged(on);
        }, frame);
        m_switch->setObjectName(QStringLiteral("surplusSwitch"));
        m_switch->setFocusPolicy(Qt::StrongFocus);
        // Starts empty: the dialog never works this figure out, the caller supplies it through
        // setRemainingText.
        m_remaining = new QLabel(frame);
        m_remaining->setObjectName(QStringLiteral("remaining"));
        m_remaining->setLayoutDirection(Qt::LeftToRight);
        m_remaining->setAlignment(Qt::AlignCenter);
        m_remaining->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 14pt; font-weight: bold; }"));
        row->addWidget(m_switch);
        row->addWidget(m_remaining, 1);
        body->addLayout(row);
    }
    return frame;
}

QWidget* PaymentDialog::buildAmount()
{
    QVBoxLayout* body = nullptr;
    QFrame* frame = box(QStringLiteral("amountBox"), m_setup.amountCaption, body);
    m_amountField = formcards::field(frame, QStringLiteral("amount"), m_setup.reader);
    m_amountField->setAlignment(Qt::AlignCenter);
    m_amountField->setLayoutDirection(Qt::LeftToRight);
    m_amountField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont big = m_amountField->font();
    big.setPointSize(20);
    big.setBold(true);
    m_amountField->setFont(big);
    m_amountField->setStyleSheet(QStringLiteral("QLineEdit { color: #c62828; }"));
    m_amountField->addAction(QIcon(icons::pixmap(icons::Glyph::Banknote, 24, QColor(0x54, 0x6e, 0x7a))),
                             QLineEdit::TrailingPosition);
    if (m_setup.keypad) {
        QAction* keys = m_amountField->addAction(QIcon(icons::pixmap(icons::Glyph::NumberSign, 24, accent)),
                                                 QLineEdit::LeadingPosition);
        keys->setObjectName(QStringLiteral("keypad"));
        // The popup gets its own callback to readAmount, besides the connection to the field's
        // textChanged.
        connect(keys, &QAction::triggered, this,
                [this] { NumericKeyboardPopup::showFor(this, m_amountField, [this] { readAmount(); }); });
    }
    m_amountField->setText(money::fieldText(m_setup.amountText));
    formcards::keepNumberAsTyped(m_amountField);
    // Lets eventFilter see the taps on the field.
    m_amountField->installEventFilter(this);
    m_amountError = formcards::errorLine(frame, QStringLiteral("amountError"));
    m_amountError->setStyleSheet(errorStyle);
    body->addWidget(m_amountField);
    body->addWidget(m_amountError);
    return frame;
}

QString PaymentDialog::amountText() const
{
    // The same reading of the field that readAmount parses, so the text and amount() come from one
    // source. Unlike amount(), it does not fall back to the last number when the field is empty.
    return formcards::numberText(m_amountField);
}

QString PaymentDialog::statement() const
{
    return m_statement->text();
}

void PaymentDialog::readAmount()
{
    // A text that reads as no number (empty, a lone point) keeps the last one.
    if (const std::optional<double> typed = pos::typedNumber(formcards::numberText(m_amountField)))
        m_amount = *typed;
    // The difference is rounded at the shop's decimals before the comparison, so binary residue is
    // no excess. With 2 places, a total summed as 0.7 + 0.1 is held as 0.7999999999999999; paying
    // 0.8 leaves about 1e-16, which rounds to 0.
    m_excess =
        money::roundOnDecimalText(m_setup.places, money::typedAmount(m_setup.places, m_amount) - m_setup.total) > 0;
    // An edit makes the caller's last verdict on the amount stale. The signal comes last, so
    // listeners find amount() and excess() already up to date.
    m_amountError->hide();
    showState();
    Q_EMIT amountEdited();
}

void PaymentDialog::runPay()
{
    // Enter in a field comes here without passing the button, so disabling the button alone would
    // not stop a second payment during a posting; m_posting does. Without a pay function nothing
    // happens.
    if (m_posting || !m_pay)
        return;
    m_pay(*this);
}

void PaymentDialog::showAmountError(const QString& text)
{
    showLine(m_amountError, text);
}

void PaymentDialog::showAmountBelowPlaces(int places)
{
    // The smallest amount is one unit of the last decimal: 2 places give 10^-2 = 0.01, 0 places
    // give 1. The clamp keeps the power within what a double can show.
    const int kept = std::clamp(places, 0, 15);
    showAmountError(S::amountBelowPlaces().arg(money::moneyText(kept, std::pow(10.0, -kept))));
}

void PaymentDialog::showStatementError(const QString& text)
{
    showLine(m_statementError, text);
}

bool PaymentDialog::statementErrorShown() const
{
    // isHidden rather than isVisible: the latter is also false while the dialog itself is not on
    // screen, even with an error set.
    return !m_statementError->isHidden();
}

void PaymentDialog::showFailure(const QString& text)
{
    showLine(m_failure, text);
}

void PaymentDialog::showLine(QLabel* line, const QString& text)
{
    // Shared by the three error lines. Showing or hiding one changes the content's height, hence
    // the refit; before the dialog is shown, showEvent takes care of it.
    line->setText(text);
    line->setVisible(!text.isEmpty());
    if (isVisible())
        fitHeight();
}

void PaymentDialog::setPosting(bool posting)
{
    // The flag guards runPay, the disabled buttons guard the taps. Starting a posting clears the
    // failure of the previous try; ending one leaves the line alone, so a failure shown meanwhile
    // stays.
    m_posting = posting;
    m_payButton->setEnabled(!posting);
    m_cancelButton->setEnabled(!posting);
    if (posting)
        m_failure->hide();
}

void PaymentDialog::setTotal(double total, const QString& text)
{
    // Replaces the figure in the setup, the one readAmount compares with, so later edits are
    // measured against the new total.
    m_setup.total = total;
    if (m_totalText)
        m_totalText->setText(text);
    // Must stay the same formula as in readAmount, or the surplus box would depend on which of the
    // two ran last. No signal is emitted here: a caller that shows the remaining figure has to
    // update it itself.
    m_excess =
        money::roundOnDecimalText(m_setup.places, money::typedAmount(m_setup.places, m_amount) - m_setup.total) > 0;
    showState();
}

void PaymentDialog::setRemainingText(const QString& text)
{
    // The label is made only for Surplus::Switch; in the other modes the text is dropped.
    if (m_remaining)
        m_remaining->setText(text);
}

void PaymentDialog::pickDate()
{
    // The date changes only when the picker calls back. It is stored before the signal, so date()
    // is already the new one for listeners.
    formcards::pickDate(this, m_date, [this](const QString& date) {
        m_date = date;
        m_dateButton->setText(date);
        Q_EMIT dateChanged(date);
    });
}

// The filter runs before the field handles the release itself, so the selection waits for the next
// turn of the event loop, where the field's own handling cannot undo it. The timer is bound to the
// field and does not fire once that is gone.
bool PaymentDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A tap on the amount selects its whole text.
    if (watched == m_amountField && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, m_amountField, &QLineEdit::selectAll);
    // The release is passed on rather than consumed, so the field still gets it.
    return OverlayDialog::eventFilter(watched, event);
}

void PaymentDialog::showEvent(QShowEvent* event)
{
    // The first fit: showLine and showState skip theirs while the dialog is hidden.
    fitHeight();
    OverlayDialog::showEvent(event);
}

void PaymentDialog::fitHeight()
{
    // As tall as the content, up to nine tenths of the window; beyond that
    // the content scrolls.
    QWidget* content = m_scroll->widget();
    // Style sheet fonts and paddings take effect when a widget is polished, which otherwise
    // happens as it is first shown. Without this the size hint would be measured with the plain
    // fonts and come out wrong.
    for (QWidget* w : content->findChildren<QWidget*>())
        w->ensurePolished();
    // Brings the layout up to date with lines and boxes just shown or hidden, before its size hint
    // is read.
    content->layout()->activate();
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    // A window 1000 high gives 900 - 80 = 820 for the scroll area; with no parent, 800 is assumed
    // and gives 640. Shorter content gets its own height plus 4.
    const int tallest = (window ? window->height() : 800) * 9 / 10 - 80;
    m_scroll->setFixedHeight(qMin(content->sizeHint().height() + 4, tallest));
}

// Redraws from the stored state alone and emits nothing, so it can be called after any change. The
// state has to be set before the call. A method code that matches no chip leaves them all
// unmarked.
void PaymentDialog::showState()
{
    for (QToolButton* chip : m_methods)
        chip->setStyleSheet(chipStyle(chip->property("method").toInt() == m_method));
    if (m_surplusBox)
        m_surplusBox->setVisible(m_excess);
    // The surplus box may just have appeared or gone, which changes the height.
    if (isVisible())
        fitHeight();
}
