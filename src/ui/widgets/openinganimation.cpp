/*
 * Plays the opening by drawing, not by resizing: an OpeningEffect set on the panel paints a
 * picture of it scaled and faded, while the panel keeps its geometry. A QVariantAnimation runs
 * from 0 to 1 and each value is turned into a scale and an opacity for the effect. At the end the
 * effect is taken off, the dynamic property read by running() is cleared, and then the callback
 * runs. The panel owns both the effect and the animation, so nothing outlives it.
 */
#include "ui/widgets/openinganimation.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

namespace openinganimation {
namespace {

constexpr const char* runningProperty = "openingRunning";

// Draws the panel scaled about its centre and faded.
class OpeningEffect : public QGraphicsEffect {
public:
    explicit OpeningEffect(QObject* parent)
        : QGraphicsEffect(parent)
    {
        setObjectName(QStringLiteral("openingEffect"));
    }

    void setProgress(qreal scale, qreal opacity)
    {
        m_scale = scale;
        m_opacity = opacity;
        update();
    }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override
    {
        // The elastic curve overshoots the full size a little.
        return rect.adjusted(-rect.width() * 0.1, -rect.height() * 0.1, rect.width() * 0.1, rect.height() * 0.1);
    }

    void draw(QPainter* painter) override
    {
        QPoint offset;
        // With logical coordinates the offset is the picture's top left in the panel's own system,
        // which the painter uses too; NoPad adds no border that would move the centre.
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        // On a screen of ratio 2 a pixmap 800 pixels wide counts as 400 here, so the centre is
        // right on dense screens.
        const QRectF area(offset, pixmap.deviceIndependentSize());
        painter->save();
        painter->setOpacity(m_opacity);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(area.center());
        painter->scale(m_scale, m_scale);
        painter->translate(-area.center());
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    qreal m_scale = 0.8;
    qreal m_opacity = 0;
};

} // namespace

void start(QWidget* panel, std::function<void()> finished)
{
    auto* effect = new OpeningEffect(panel);
    effect->setProgress(0.8, 0.0);
    panel->setProperty(runningProperty, true);
    panel->setGraphicsEffect(effect);

    auto* animation = new QVariantAnimation(panel);
    animation->setObjectName(QStringLiteral("openingAnimation"));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(durationMs);
    QEasingCurve elastic(QEasingCurve::OutElastic);
    elastic.setPeriod(0.4);
    const QEasingCurve fade(QEasingCurve::InOutQuad);
    QPointer<OpeningEffect> shown(effect);
    // The animation itself stays linear, so t is the share of time gone and each curve is applied
    // to it separately. At t = 0.2 the elastic curve gives about 1.25, so the scale is 0.8 + 0.2 *
    // 1.25 = 1.05, inside the tenth boundingRectFor adds on each side.
    QObject::connect(animation, &QVariantAnimation::valueChanged, panel, [shown, elastic, fade](const QVariant& v) {
        const qreal t = v.toReal();
        if (shown)
            shown->setProgress(0.8 + 0.2 * elastic.valueForProgress(t), fade.valueForProgress(t));
    });
    QPointer<QWidget> owner(panel);
    // Taking the effect off deletes it. An effect set by someone else meanwhile is left alone. The
    // property is cleared before the callback, which therefore sees running() as false.
    QObject::connect(animation, &QVariantAnimation::finished, panel, [owner, shown, finished] {
        // The panel draws itself again, at its own size and fully.
        if (owner && shown && owner->graphicsEffect() == shown)
            owner->setGraphicsEffect(nullptr);
        if (owner)
            owner->setProperty(runningProperty, false);
        if (finished)
            finished();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool running(const QWidget* panel)
{
    return panel->property(runningProperty).toBool();
}

} // namespace openinganimation
