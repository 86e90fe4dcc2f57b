/*
 * Small building blocks for form sections: a green add button, a caption stacked over a widget,
 * and a confirmation message in the same green.
 */
#include "ui/catalogue/sectionparts.h"

#include "ui/shared/icons.h"
#include "ui/shared/snackbar.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace sectionparts {

QToolButton* addButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icons::pixmap(icons::Glyph::Add, 24, QColor(0x2e, 0x7d, 0x32)));
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(36, 36);
    return button;
}

// The widget is moved into the new box whatever parent it had, so it is shown, hidden and
// destroyed with the box. Callers place the returned box in their layout, not the widget itself.
QWidget* labelled(const QString& label, QWidget* widget, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* title = new QLabel(label, box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    widget->setParent(box);
    widget->setMinimumHeight(34);
    column->addWidget(widget);
    return box;
}

void showDone(QWidget* context, const QString& text)
{
    snackbar::show(context, QStringLiteral("✓ ") + text, QColor(0x2e, 0x7d, 0x32));
}

} // namespace sectionparts
