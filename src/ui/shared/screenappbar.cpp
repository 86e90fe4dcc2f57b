/*
 * Lays out a screen's top bar as one row and turns its clicks into signals. The function-key
 * buttons are built without captions; retranslate() asks the stored KeyText for them, at the end
 * of the constructor and again when the language changes. changeEvent() also redraws the back
 * arrow when the layout direction flips.
 */
#include "ui/shared/screenappbar.h"

#include "base/texts/s.h"
#include "ui/shared/advancedbutton.h"
#include "ui/shared/icons.h"
#include "ui/shared/colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTransform>

namespace {

const QColor darkBlue(0x0d, 0x47, 0xa1);

} // namespace

ScreenAppBar::ScreenAppBar(const QString& name, KeyText keyText, QWidget* parent, Options options)
    : QWidget(parent)
    , m_keyText(std::move(keyText))
{
    setObjectName(name + QStringLiteral("AppBar"));
    // Without auto fill a child widget lets its parent's background show through, and the Window
    // colour set below would not be seen.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pos::primarycolor());
    setPalette(pal);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    // A click on the arrow must not take the keyboard focus from the field being edited.
    m_back->setFocusPolicy(Qt::NoFocus);
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(26, 26));
    connect(m_back, &QToolButton::clicked, this, &ScreenAppBar::backTapped);
    row->addWidget(m_back);
    pointBackArrow();

    m_clock = new DigitalClock(options.clock, this);
    row->addWidget(m_clock);

    // Builds one function-key button and stores it at number - 1, so F1 is m_keys[0] and F5 is
    // m_keys[4]. All five must exist before retranslate(), which writes through every slot without
    // a null test.
    const auto key = [this](int number) {
        AdvancedButton::Parts parts;
        parts.keyboardShortcut = QStringLiteral("F%1").arg(number);
        auto* button = new AdvancedButton(QString(), parts, this);
        button->setObjectName(QStringLiteral("functionKey%1").arg(number));
        connect(button, &AdvancedButton::clicked, this, [this, number] { Q_EMIT functionKeyTapped(number); });
        m_keys[number - 1] = button;
        return button;
    };
    row->addWidget(key(1));
    row->addWidget(key(2));

    m_title = new QLabel(this);
    m_title->setObjectName(name + QStringLiteral("Title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setMaximumHeight(60);
    m_title->setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; font-weight: bold; color: #0d47a1; }"));
    // The title alone has a stretch, so it takes the spare width and the buttons keep to the
    // edges.
    row->addWidget(m_title, 1);

    row->addWidget(key(3));
    row->addWidget(key(4));
    if (options.f5FocusHolder) {
        m_f5Holder = new QWidget(this);
        m_f5Holder->setObjectName(QStringLiteral("functionKey5FocusHolder"));
        // The holder itself can be focused by Tab or by click, and the F5 button sits inside it.
        m_f5Holder->setFocusPolicy(Qt::StrongFocus);
        auto* holder = new QHBoxLayout(m_f5Holder);
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(key(5));
        row->addWidget(m_f5Holder);
    } else {
        row->addWidget(key(5));
    }

    m_menu = new QToolButton(this);
    m_menu->setObjectName(name + QStringLiteral("MenuButton"));
    m_menu->setFocusPolicy(Qt::NoFocus);
    m_menu->setAutoRaise(true);
    m_menu->setIconSize(QSize(26, 26));
    m_menu->setIcon(icons::pixmap(icons::Glyph::Menu, 26, darkBlue));
    connect(m_menu, &QToolButton::clicked, this, &ScreenAppBar::menuTapped);
    row->addWidget(m_menu);

    retranslate();
}

void ScreenAppBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

void ScreenAppBar::pointBackArrow()
{
    // The arrow points to the start edge: to the right in a right-to-left
    // layout.
    QPixmap arrow = icons::pixmap(icons::Glyph::Back, 26, darkBlue);
    // Scaling x by -1 mirrors the pixmap; transformed() makes up for the shift, so no translation
    // is needed.
    if (isRightToLeft())
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(arrow);
}

void ScreenAppBar::changeEvent(QEvent* event)
{
    // The two events are independent: a change between two languages of the same direction needs
    // new captions but no new arrow.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::LayoutDirectionChange)
        pointBackArrow();
    QWidget::changeEvent(event);
}

void ScreenAppBar::retranslate()
{
    for (int number = 1; number <= 5; ++number) {
        m_keys[number - 1]->setCaption(m_keyText(number));
        m_keys[number - 1]->setToolTip(m_keyText(number));
    }
}
