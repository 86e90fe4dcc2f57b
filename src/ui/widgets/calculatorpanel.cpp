/*
 * Builds the calculator's floating panel and connects two ways of entering a number to one
 * Calculator. A tapped button calls the calculator directly and then showNumber; a typed key goes
 * through the display, which passes it to the calculator and emits changed, and that runs
 * showNumber too. The display and the line above it hold no state of their own and are rewritten
 * from the calculator each time. The panel's position is kept in a point owned by the caller,
 * which dragging changes and place reads.
 */
#include "ui/widgets/calculatorpanel.h"

#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

enum class KeyKind { Digit, Operation, Equals, Clear };

QString keyStyle(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Digit:
        return QStringLiteral("QPushButton { background: #f5f7fa; border: 1px solid #dfe3e8; border-radius: 10px;"
                              " font-size: 18pt; } QPushButton:pressed { background: #e3f2fd; }");
    case KeyKind::Operation:
        return QStringLiteral("QPushButton { background: #e3f2fd; color: #0d47a1; border: 1px solid #bbdefb;"
                              " border-radius: 10px; font-size: 18pt; font-weight: bold; }"
                              " QPushButton:pressed { background: #bbdefb; }");
    case KeyKind::Equals:
        return QStringLiteral("QPushButton { background: #1e88e5; color: white; border: none; border-radius: 10px;"
                              " font-size: 20pt; font-weight: bold; } QPushButton:pressed { background: #1565c0; }");
    case KeyKind::Clear:
        return QStringLiteral("QPushButton { background: #ffebee; color: #c62828; border: 1px solid #ffcdd2;"
                              " border-radius: 10px; font-size: 16pt; font-weight: bold; }"
                              " QPushButton:pressed { background: #ffcdd2; }");
    }
    return {};
}

} // namespace

// Holds the calculator by reference, so the calculator must outlive the display; here both belong
// to the panel.
CalculatorDisplay::CalculatorDisplay(Calculator& calculator, BarcodeScannerService* reader, QWidget* parent)
    : BarcodeAwareTextField(reader, parent)
    , m_calculator(calculator)
{
    // Read-only keeps the line edit from inserting typed characters itself; its text comes from
    // the panel's showNumber.
    setReadOnly(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keeps the number at the right edge in a right-to-left language too, where Qt would otherwise
    // mirror AlignRight to the left.
    setLayoutDirection(Qt::LeftToRight);
}

void CalculatorDisplay::keyPressEvent(QKeyEvent* event)
{
    if (m_calculator.key(event->key(), event->text())) {
        Q_EMIT changed();
        // An accepted key does not travel on to the parent widgets, so Escape or Enter acts on the
        // sum alone.
        event->accept();
        return;
    }
    // Keys the calculator does not know keep their usual effect in a read-only field, such as
    // copying.
    BarcodeAwareTextField::keyPressEvent(event);
}

// The offset is held by reference and written while dragging, so the caller's point must outlive
// the panel.
CalculatorPanel::CalculatorPanel(QPointF& offset, BarcodeScannerService* reader, QWidget* parent)
    : QFrame(parent)
    , m_offset(offset)
{
    setObjectName(QStringLiteral("calculatorPanel"));
    setAttribute(Qt::WA_StyledBackground);
    // The rule names the panel because labels are frames as well: a plain QFrame rule would draw
    // the blue border around them too.
    setStyleSheet(QStringLiteral("QFrame#calculatorPanel { background: white; border: 2px solid #1e88e5;"
                                 " border-radius: 12px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);

    m_exit = new QPushButton(this);
    m_exit->setObjectName(QStringLiteral("calculatorExit"));
    m_exit->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 20, QColor(0xe5, 0x39, 0x35))));
    // Neither this button nor the keys below take the focus when tapped, so the display keeps it.
    m_exit->setFocusPolicy(Qt::NoFocus);
    m_exit->setCursor(Qt::PointingHandCursor);
    m_exit->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #ffcdd2; border-radius: 8px;"
                                         " padding: 4px 12px; color: #c62828; font-weight: bold; }"));
    connect(m_exit, &QPushButton::clicked, this, &CalculatorPanel::exitTapped);
    column->addWidget(m_exit, 0, Qt::AlignLeading);

    m_pending = new QLabel(this);
    m_pending->setObjectName(QStringLiteral("calculatorPending"));
    m_pending->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pending->setLayoutDirection(Qt::LeftToRight);
    m_pending->setStyleSheet(QStringLiteral("color: #607d8b; font-size: 13pt; border: none;"));
    column->addWidget(m_pending);

    m_display = new CalculatorDisplay(m_calculator, reader, this);
    m_display->setObjectName(QStringLiteral("calculatorDisplay"));
    m_display->setMinimumHeight(56);
    m_display->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #90caf9; border-radius: 10px;"
                                            " padding: 4px 10px; font-size: 24pt; font-weight: bold; }"));
    connect(m_display, &CalculatorDisplay::changed, this, &CalculatorPanel::showNumber);
    column->addWidget(m_display);

    auto* keys = new QWidget(this);
    // Calculator keys read from the left in every language.
    keys->setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // The helper itself is used only inside this constructor, but the click handler lives as long
    // as its button; it therefore holds its own copy of the action instead of a reference.
    const auto add = [&](const QString& text, KeyKind kind, int row, int col, int rowSpan, int colSpan,
                         std::function<void()> press) {
        auto* button = new QPushButton(text, keys);
        button->setObjectName(QStringLiteral("calculatorKey"));
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setStyleSheet(keyStyle(kind));
        connect(button, &QPushButton::clicked, this, [this, press] {
            press();
            showNumber();
            // Brings the focus back if it had gone elsewhere, so that typing can carry on from the
            // tapped keys.
            m_display->setFocus();
        });
        grid->addWidget(button, row, col, rowSpan, colSpan);
        return button;
    };
    add(QStringLiteral("C"), KeyKind::Clear, 0, 0, 1, 1, [this] { m_calculator.clear(); });
    QPushButton* back = add(QString(), KeyKind::Clear, 0, 1, 1, 1, [this] { m_calculator.backspace(); });
    // The new name takes this button out of the search in keyButton, which looks for
    // "calculatorKey"; it has an icon and no text to be found by.
    back->setObjectName(QStringLiteral("calculatorBackspace"));
    back->setIcon(QIcon(icons::pixmap(icons::Glyph::Backspace, 28, QColor(0xc6, 0x28, 0x28))));
    back->setIconSize(QSize(28, 28));
    add(QStringLiteral("÷"), KeyKind::Operation, 0, 2, 1, 1, [this] { m_calculator.operation(Calculator::Op::Divide); });
    add(QStringLiteral("×"), KeyKind::Operation, 0, 3, 1, 1,
        [this] { m_calculator.operation(Calculator::Op::Multiply); });
    // Row and column of the digits 1 to 9, with 7 8 9 on top. The digit 7 reads entry 6, {1, 0}:
    // the first column, just under C.
    const int digitsAt[9][2] = {{3, 0}, {3, 1}, {3, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (int d = 1; d <= 9; ++d)
        add(QString::number(d), KeyKind::Digit, digitsAt[d - 1][0], digitsAt[d - 1][1], 1, 1,
            [this, d] { m_calculator.digit(d); });
    add(QStringLiteral("−"), KeyKind::Operation, 1, 3, 1, 1,
        [this] { m_calculator.operation(Calculator::Op::Subtract); });
    add(QStringLiteral("+"), KeyKind::Operation, 2, 3, 1, 1, [this] { m_calculator.operation(Calculator::Op::Add); });
    // Fills rows 3 and 4 of the last column, beside the double-width 0 and the point in row 4.
    add(QStringLiteral("="), KeyKind::Equals, 3, 3, 2, 1, [this] { m_calculator.equals(); });
    add(QStringLiteral("0"), KeyKind::Digit, 4, 0, 1, 2, [this] { m_calculator.digit(0); });
    add(QStringLiteral("."), KeyKind::Digit, 4, 2, 1, 1, [this] { m_calculator.point(); });
    column->addWidget(keys, 1);

    // A tap on the panel leaves the keyboard with the display.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_display);

    // These write to the exit button, the pending line and the display, so they must come after
    // all three are made.
    retranslate();
    showNumber();
    place();
}

// Finds a key by its exact text, so subtraction needs the sign "−" and not a hyphen. Gives null
// when no key matches.
QPushButton* CalculatorPanel::keyButton(const QString& text) const
{
    for (QPushButton* button : findChildren<QPushButton*>(QStringLiteral("calculatorKey"))) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The caller keeps the pointer, which should start as null; `body` owns the panel as its parent.
// Once the panel exists, the other arguments of later calls have no effect, so `exited` is
// connected just once.
CalculatorPanel* CalculatorPanel::ensure(CalculatorPanel*& panel, QPointF& offset, BarcodeScannerService* reader,
                                         QWidget* body, const std::function<void()>& exited)
{
    if (!panel) {
        panel = new CalculatorPanel(offset, reader, body);
        // A child that was not hidden explicitly would appear together with `body` when that is
        // first shown.
        panel->hide();
        connect(panel, &CalculatorPanel::exitTapped, body, exited);
    }
    return panel;
}

void CalculatorPanel::place()
{
    // The size follows the whole window, while the offset counts from the parent's corner. A
    // window of 1280 by 800 gives a panel of 384 by 608.
    const QSize window = this->window() ? this->window()->size() : size();
    setGeometry(QRect(m_offset.toPoint(), QSize(window.width() * 30 / 100, window.height() * 76 / 100)));
}

void CalculatorPanel::showNumber()
{
    // display gives an empty text after a division by zero, so the message takes its place here.
    m_display->setText(m_calculator.failed() ? S::calculatorCannotDivide() : m_calculator.display());
    m_pending->setText(m_calculator.pending());
}

void CalculatorPanel::retranslate()
{
    m_exit->setText(S::Exit());
    showNumber();
}

void CalculatorPanel::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(event);
    QFrame::mousePressEvent(event);
}

void CalculatorPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (const auto by = m_drag.move(event)) {
        // The steps add up unrounded and only place rounds the sum to whole pixels, so a long drag
        // gathers no rounding error.
        m_offset += *by;
        place();
    }
    QFrame::mouseMoveEvent(event);
}

void CalculatorPanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QFrame::mouseReleaseEvent(event);
}

void CalculatorPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The window may have changed size while the panel was hidden, so the geometry is worked out
    // again at each showing.
    place();
    m_display->setFocus();
}

void CalculatorPanel::changeEvent(QEvent* event)
{
    // The exit text and the division message are set from code, so a change of language has to
    // write them again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}
