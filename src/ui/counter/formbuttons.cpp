/*
 * Builds a form's push button, green for Kind::Save and red otherwise; the parent widget owns it
 * and the caller connects its click.
 */
#include "ui/counter/formbuttons.h"

#include <QPushButton>

namespace formbuttons {

QPushButton* make(Kind kind, const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold;"
                                         " font-size: 13pt; border-radius: 8px; padding: 8px; }")
                              .arg(kind == Kind::Save ? QStringLiteral("#43a047") : QStringLiteral("#e53935")));
    return button;
}

} // namespace formbuttons
