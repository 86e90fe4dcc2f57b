/*
 * Gives a frame its card look with a style sheet bound to its object name, and its depth with a
 * shadow effect.
 */
#include "ui/widgets/floatingcard.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>

namespace floatingcard {

void apply(QFrame* panel)
{
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 12px;"
                                        " border: 1px solid #dfe3e8; }")
                             .arg(panel->objectName()));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 70));
    // The panel takes ownership of the effect and deletes the one it had, so applying the look
    // twice leaves one shadow.
    panel->setGraphicsEffect(shadow);
}

} // namespace floatingcard
