/*
 * Builds a numeric keypad whose keys run callbacks, and can show it as a sheet at the bottom of a
 * window. The constructor lays out header, digit grid and the closing button, and connects each to
 * one of four stored functions. showFor() supplies functions that edit a line edit and then report
 * the change, and it blocks in a nested event loop until the sheet is closed. The white ground and
 * the handle are painted by paintEvent(), not by a style sheet.
 */
#include "ui/widgets/numerickeyboardpopup.h"

#include "ui/widgets/icons.h"

#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int radius = 24;
constexpr int keyHeight = 60;
// An upper limit: showFor() makes the sheet narrower when the window is.
constexpr int sheetWidth = 520;

} // namespace

NumericKeyboardPopup::NumericKeyboardPopup(std::function<void(const QString&)> onKeyPressed,
                                           std::function<void()> onBackspace, std::function<void()> onClear,
                                           std::function<void()> onDone, QWidget* parent)
    : QWidget(parent)
    , m_onKeyPressed(std::move(onKeyPressed))
    , m_onBackspace(std::move(onBackspace))
    , m_onClear(std::move(onClear))
    , m_onDone(std::move(onDone))
{
    // The key handlers call these without a test, and calling an empty std::function throws. The
    // assertion checks this in debug builds alone.
    Q_ASSERT(m_onKeyPressed && m_onBackspace && m_onClear && m_onDone);
    setObjectName(QStringLiteral("numericKeyboard"));
    // Needed for the rounded top corners: whatever paintEvent() leaves out stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    // The keypad reads from left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(20);
    // The shadow is shifted upwards because the sheet rests on the window's lower edge; the top
    // margin of 8 in showFor() leaves some room for it.
    shadow->setOffset(0, -4);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    // The top margin of 28 keeps the header clear of the handle bar, painted from y 12 to 16.
    column->setContentsMargins(20, 28, 20, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* keyboard = new QLabel(QStringLiteral("⌨"), this);
    keyboard->setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; color: #1565c0; }"));
    header->addWidget(keyboard);
    auto* title = new QLabel(QStringLiteral("Numeric Keyboard"), this);
    title->setObjectName(QStringLiteral("keyboardTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18pt; font-weight: 600; color: #212121; }"));
    header->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("keyClose"));
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 24, QColor(0x61, 0x61, 0x61))));
    close->setIconSize(QSize(24, 24));
    close->setAutoRaise(true);
    // No key takes the focus, so a field next to the keypad keeps its own while the user taps.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, [this] { m_onDone(); });
    header->addWidget(close);
    column->addLayout(header);

    auto* keys = new QGridLayout;
    keys->setSpacing(12);
    const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Row and column follow from the index: "6" has index 5 and lands in row 1, column 2. The
    // fourth row is filled separately below.
    for (int i = 0; i < 9; ++i)
        keys->addWidget(digitKey(QString::fromLatin1(digits[i])), i / 3, i % 3);
    QPushButton* clear = actionKey(QStringLiteral("keyClear"), QStringLiteral("Clear"), QColor(0xE5, 0x39, 0x35), 14);
    connect(clear, &QPushButton::clicked, this, [this] { m_onClear(); });
    keys->addWidget(clear, 3, 0);
    keys->addWidget(digitKey(QStringLiteral("0")), 3, 1);
    QPushButton* back = actionKey(QStringLiteral("keyBackspace"), QStringLiteral("⌫"), QColor(0xFB, 0x8C, 0x00), 20);
    connect(back, &QPushButton::clicked, this, [this] { m_onBackspace(); });
    keys->addWidget(back, 3, 2);
    column->addLayout(keys);

    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("keyDone"));
    done->setFixedHeight(50);
    done->setFocusPolicy(Qt::NoFocus);
    done->setStyleSheet(QStringLiteral("QPushButton { background: #1565c0; color: white; font-size: 14pt;"
                                       " font-weight: 600; border-radius: 12px; }"
                                       "QPushButton:pressed { background: #0d47a1; }"));
    connect(done, &QPushButton::clicked, this, [this] { m_onDone(); });
    column->addWidget(done);
}

QPushButton* NumericKeyboardPopup::digitKey(const QString& digit)
{
    auto* key = new QPushButton(digit, this);
    key->setObjectName(QStringLiteral("key") + digit);
    key->setFixedHeight(keyHeight);
    key->setFocusPolicy(Qt::NoFocus);
    key->setStyleSheet(QStringLiteral("QPushButton { background: #eeeeee; color: #212121; font-size: 24pt;"
                                      " font-weight: 600; border-radius: 12px; }"
                                      "QPushButton:pressed { background: #d6d6d6; }"));
    // The digit is captured by value, since the parameter is a reference that need not outlive
    // this call.
    connect(key, &QPushButton::clicked, this, [this, digit] { m_onKeyPressed(digit); });
    return key;
}

QPushButton* NumericKeyboardPopup::actionKey(const QString& name, const QString& text, const QColor& colour, int fontPt)
{
    auto* key = new QPushButton(text, this);
    key->setObjectName(name);
    key->setFixedHeight(keyHeight);
    key->setFocusPolicy(Qt::NoFocus);
    // The key's ground is its text colour at alpha 30 of 255. For Clear this gives rgba(229, 57,
    // 53, 30) under text in #e53935.
    const QColor tint(colour.red(), colour.green(), colour.blue(), 30);
    key->setStyleSheet(QStringLiteral("QPushButton { background: rgba(%1, %2, %3, %4); color: %5; font-size: %6pt;"
                                      " font-weight: 600; border-radius: 12px; }")
                           .arg(tint.red())
                           .arg(tint.green())
                           .arg(tint.blue())
                           .arg(tint.alpha())
                           .arg(colour.name())
                           .arg(fontPt));
    return key;
}

void NumericKeyboardPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // White, with the top corners rounded.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    // The plain rectangle starts one radius down and squares off the lower corners. It overlaps
    // the rounded one, and under the default odd-even rule the overlap would stay unpainted;
    // simplified() merges the two into one outline.
    path.addRect(QRectF(0, radius, width(), height() - radius));
    p.fillPath(path.simplified(), Qt::white);
    // The grey handle bar.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xBD, 0xBD, 0xBD));
    p.drawRoundedRect(QRectF((width() - 40) / 2.0, 12, 40, 4), 2, 2);
}

void NumericKeyboardPopup::showFor(QWidget* context, QLineEdit* field, const std::function<void()>& changed)
{
    QWidget* window = context ? context->window() : nullptr;
    // The sheet lives on the stack and exec() below blocks, so the callbacks may hold it by
    // reference. The field is held as a plain pointer and must exist until the sheet closes.
    QDialog sheet(window, Qt::FramelessWindowHint | Qt::Dialog);
    sheet.setObjectName(QStringLiteral("numericKeyboardSheet"));
    sheet.setModal(true);
    sheet.setAttribute(Qt::WA_TranslucentBackground);
    // Wrapped because changed may be empty, as it is by default.
    const auto edited = [changed] {
        if (changed)
            changed();
    };
    auto* keypad = new NumericKeyboardPopup(
        [field, edited](const QString& digit) {
            // setText() does not emit textEdited, so a dialog that listens for that signal learns
            // of the key through changed instead.
            field->setText(field->text() + digit);
            edited();
        },
        [field, edited] {
            QString text = field->text();
            if (!text.isEmpty())
                text.chop(1);
            field->setText(text);
            field->setCursorPosition(int(text.size()));
            edited();
        },
        [field, edited] {
            field->clear();
            edited();
        },
        [&sheet] { sheet.accept(); }, &sheet);
    auto* layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(keypad);
    sheet.adjustSize();
    if (window) {
        // The dialog is placed in screen coordinates, so the window's own origin is mapped to them
        // first. Without a window the size from adjustSize() stands.
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        const int w = qMin(area.width(), sheetWidth);
        const int h = sheet.sizeHint().height();
        // The sheet is centred and ends flush with the window. A window 800 wide at x 100 gives a
        // width of 520 and a left edge of 240. QRect::bottom() is top plus height minus 1, hence
        // the added 1.
        sheet.setGeometry(area.left() + (area.width() - w) / 2, area.bottom() + 1 - h, w, h);
    }
    sheet.exec();
}
