/*
 * Draws a switch whose knob and track colour both come from one position between 0 and 1. A tap or
 * Space only reports the wanted value; the picture moves when the caller answers with setValue,
 * which animates the position and repaints at each step.
 */
#include "ui/widgets/customswitch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 30;
constexpr int kSlideMs = 300;

} // namespace

CustomSwitch::CustomSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_position(value ? 1.0 : 0.0)
    , m_onChanged(std::move(onChanged))
    , m_slide(new QVariantAnimation(this))
{
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_slide->setDuration(kSlideMs);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_position = v.toDouble();
        update();
    });
}

void CustomSwitch::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_slide->stop();
    // Starts from where the knob is now, so a change in the middle of a slide turns back without a
    // jump.
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(value ? 1.0 : 0.0);
    m_slide->start();
}

void CustomSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track's colour follows the knob.
    const QColor off(0xE0, 0xE0, 0xE0);
    const QColor on(0x4C, 0xAF, 0x50);
    const double t = m_position;
    // Blends each channel by the position: halfway, red is 224 + (76 - 224) * 0.5 = 150.
    const QColor track(int(off.red() + (on.red() - off.red()) * t), int(off.green() + (on.green() - off.green()) * t),
        int(off.blue() + (on.blue() - off.blue()) * t));
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(QRectF(0, 0, kWidth, kHeight), 15, 15);

    // Knob in the reading direction: "on" sits at the right end.
    const double x = (kWidth - kHeight) * t;
    // The shadow is the knob's circle drawn first, two pixels lower, in black at a fifth of full
    // opacity.
    p.setBrush(QColor(0, 0, 0, 51));
    p.drawEllipse(QRectF(x + 1, 3, kHeight - 2, kHeight - 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x + 1, 1, kHeight - 2, kHeight - 2));
}

void CustomSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the switch does nothing, so a press can be called off by sliding away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onChanged)
        m_onChanged(!m_value);
}

void CustomSwitch::keyPressEvent(QKeyEvent* event)
{
    // A held Space repeats its key event; only the first one counts.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_onChanged) {
        m_onChanged(!m_value);
        return;
    }
    QWidget::keyPressEvent(event);
}
