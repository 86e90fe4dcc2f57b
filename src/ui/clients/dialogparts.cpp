/*
 * Builds the styled buttons and headings that the client dialogs share; each widget is created
 * under the given parent, which owns it.
 */
#include "ui/clients/dialogparts.h"

#include <QLabel>
#include <QPushButton>

namespace dialogparts {

QPushButton* actionButton(QWidget* parent, const QString& text, const QString& objectName, const QColor& color,
                          bool filled)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Return in a field
    // could then press it.
    button->setAutoDefault(false);
    button->setMinimumHeight(44);
    // One arg call replaces each %1, so the outlined style gets the same colour for its text and
    // its border. Only the filled style has a look of its own for the disabled state.
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { background: %1; color: white; font-size: 13pt; font-weight: bold;"
                                " border-radius: 8px; padding: 6px 18px; }"
                                " QPushButton:disabled { background: #bdbdbd; }")
                     .arg(color.name())
               : QStringLiteral("QPushButton { color: %1; background: white; font-size: 13pt; font-weight: bold;"
                                " border: 1px solid %1; border-radius: 8px; padding: 6px 18px; }")
                     .arg(color.name()));
    return button;
}

QLabel* heading(QWidget* parent, const QString& text, int pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The label's font is copied, changed and set back, which keeps its family and other
    // attributes.
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace dialogparts
