/*
 * Draws the selector and reports taps on its three buttons. A tap changes nothing here: it emits
 * levelTapped, and the colours move only when the owner calls showLevel with the level and mode
 * that then hold. The label alone follows a language change, as the buttons carry digits.
 */
#include "ui/counter/priceselector.h"

#include "base/texts/s.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Shared by the fixed size and the style's radius: 32 gives a radius of 16, which makes the button
// round.
constexpr int buttonSize = 32;

QString roundButtonStyle(const char* colour)
{
    return QStringLiteral("QPushButton { border-radius: %1px; background: %2; color: white; font-weight: bold; }")
        .arg(buttonSize / 2)
        .arg(QLatin1String(colour));
}

// A banknote: a green note with a coin in its middle.
QPixmap moneyIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x2e, 0x7d, 0x32);
    p.setPen(QPen(green, 1.5));
    p.setBrush(green.lighter(170));
    // At size 20 the note starts at (1, 5) and measures 18 by 10, so its centre is (10, 10) and
    // the coin's radius 2.4.
    const QRectF note(1, size * 0.25, size - 2, size * 0.5);
    p.drawRoundedRect(note, 2, 2);
    p.setBrush(green);
    p.drawEllipse(note.center(), size * 0.12, size * 0.12);
    return pixmap;
}

} // namespace

PriceSelector::PriceSelector(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* icon = new QLabel(this);
    icon->setPixmap(moneyIcon(20));
    layout->addWidget(icon);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("priceSelectorLabel"));
    layout->addWidget(m_label);
    for (int level = 1; level <= 3; ++level) {
        auto* button = new QPushButton(QString::number(level), this);
        button->setObjectName(QStringLiteral("priceLevel%1").arg(level));
        button->setFixedSize(buttonSize, buttonSize);
        // `level` is captured by value; the loop variable is gone by the time a button is clicked.
        connect(button, &QPushButton::clicked, this, [this, level] { Q_EMIT levelTapped(level); });
        layout->addWidget(button);
        m_buttons[level - 1] = button;
    }
    // Level 0 matches no button, so all three start red and styled until the owner gives the real
    // level.
    showLevel(0, 0);
    retranslate();
}

// A level counts as chosen only in mode 0: (2, 0) turns button 2 green, while (2, 1) leaves all
// three red.
void PriceSelector::showLevel(int priceLevel, int priceMode)
{
    for (int level = 1; level <= 3; ++level) {
        const bool chosen = level == priceLevel && priceMode == 0;
        QPushButton* button = m_buttons[level - 1];
        // The style sheet does not use this property; the colour comes from the next call, so both
        // must be set together.
        button->setProperty("chosen", chosen);
        button->setStyleSheet(roundButtonStyle(chosen ? "#2e7d32" : "#c62828"));
    }
}

void PriceSelector::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PriceSelector::retranslate()
{
    m_label->setText(S::Salepri());
}
