/*
 * Draws a square card that reacts to the pointer and runs a callback on a click or a confirming
 * key. Entering and leaving both go through setHovered, which sets shadow, border and accent bar
 * together so that they stay in step. The constructor builds the label, the bar and its animation
 * before it calls setHovered(false), because that call uses them and gives the card its first
 * look. The callback may be empty; clicks and keys then go on to QFrame.
 */
#include "ui/home/featurecard.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

constexpr int animationMs = 300;
constexpr int accentWidth = 48;

QString rgba(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

} // namespace

FeatureCard::FeatureCard(const QString& label, const QColor& color, std::function<void()> onTap, const QString& img,
                         QWidget* parent)
    : QFrame(parent)
    , m_label(label)
    , m_color(color)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("featureCard"));
    // Tab and click can give the card the focus; without it keyPressEvent would get no keys.
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy square(QSizePolicy::Preferred, QSizePolicy::Preferred);
    square.setHeightForWidth(true);
    setSizePolicy(square);
    setCursor(Qt::PointingHandCursor);

    auto* image = new QLabel(this);
    image->setFixedSize(120, 120);
    image->setScaledContents(true);
    image->setPixmap(QPixmap(img));

    m_text = new QLabel(label, this);
    m_text->setObjectName(QStringLiteral("cardLabel"));
    m_text->setAlignment(Qt::AlignCenter);
    QFont f = m_text->font();
    f.setPointSize(24);
    f.setWeight(QFont::DemiBold);
    m_text->setFont(f);
    m_text->setStyleSheet(QStringLiteral("color: #424242; border: none;"));

    m_accent = new QWidget(this);
    m_accent->setFixedHeight(3);
    // The bar starts closed, and setHovered reads this maximum as the start of its first
    // animation.
    m_accent->setMaximumWidth(0);
    m_accent->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px; border: none;").arg(color.name()));

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(image, 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    layout->addWidget(m_accent, 0, Qt::AlignHCenter);
    layout->addStretch();

    m_shadow = new QGraphicsDropShadowEffect(this);
    setGraphicsEffect(m_shadow);

    m_accentAnimation = new QPropertyAnimation(m_accent, "maximumWidth", this);
    m_accentAnimation->setDuration(animationMs);
    m_accentAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    // The empty bar has no size of its own: the minimum follows the animated maximum, so the
    // layout has to give it exactly that width.
    connect(m_accentAnimation, &QPropertyAnimation::valueChanged, m_accent,
            [this](const QVariant& v) { m_accent->setMinimumWidth(v.toInt()); });

    setHovered(false);
}

void FeatureCard::setLabel(const QString& label)
{
    m_label = label;
    m_text->setText(label);
}

void FeatureCard::setHovered(bool hovered)
{
    m_hovered = hovered;
    QColor shadow = m_color;
    shadow.setAlphaF(hovered ? 1.0f : 0.4f);
    m_shadow->setColor(shadow);
    m_shadow->setBlurRadius(hovered ? 12 : 6);
    m_shadow->setOffset(0, hovered ? 4 : 2);
    setStyleSheet(QStringLiteral("#featureCard { background: white; border-radius: 16px; border: 1px solid %1; }")
                      .arg(rgba(m_color, hovered ? 0.3 : 0.2)));
    m_accentAnimation->stop();
    // Starting from the present width avoids a jump when the pointer turns back midway: a bar left
    // at 20 pixels shrinks from 20 to 0, not from 48.
    m_accentAnimation->setStartValue(m_accent->maximumWidth());
    m_accentAnimation->setEndValue(hovered ? accentWidth : 0);
    m_accentAnimation->start();
}

void FeatureCard::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    setHovered(true);
}

void FeatureCard::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    setHovered(false);
}

void FeatureCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the card and released outside does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void FeatureCard::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
        m_onTap();
        return;
    }
    QFrame::keyPressEvent(event);
}
