/*
 * Small building blocks for section pages: a title bar, an add button, a field under a bold label
 * and a message of success. labelled() and relabel() belong together, as the second finds the
 * label that the first created.
 */
#include "ui/products/sectionparts.h"

#include "base/assets.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace sectionparts {

QWidget* titleBar(const QString& title, const QString& image, int imageSize, QWidget* parent)
{
    auto* bar = new PageBar(title, parent);
    bar->setTitleAlignment(Qt::AlignCenter);
    const QString file = image.isEmpty() ? QString() : assets::path(image);
    // Without an image name, or when no path is found for it, the bar carries the title alone.
    if (!file.isEmpty()) {
        auto* picture = new QLabel(bar);
        picture->setObjectName(QStringLiteral("titleImage"));
        picture->setPixmap(QPixmap(file).scaled(imageSize, imageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        bar->addEnd(picture);
    }
    return bar;
}

QToolButton* addButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icons::pixmap(icons::Glyph::Add, 24, QColor(0x2e, 0x7d, 0x32)));
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(36, 36);
    return button;
}

void relabel(QWidget* labelled, const QString& label)
{
    // Takes the first label directly inside the box and does nothing if there is none.
    if (auto* title = labelled->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        title->setText(label);
}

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
    // Moved into the box only after the title was created there. The title thus stays the first
    // child, and relabel() finds it even when the widget is itself a QLabel.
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
