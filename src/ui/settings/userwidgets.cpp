/*
 * Builds the form fields, error lines and section titles used on a settings form. field() creates
 * caption, edit and error label as children of the given parent and stacks them in a layout;
 * showError() later works on the error label that field() left hidden. A password field carries
 * its own show and hide button, so the caller has nothing to connect for it.
 */
#include "ui/settings/userwidgets.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace userwidgets {
namespace {

// An open eye, or a crossed one while the text is hidden.
QIcon eyeIcon(bool crossed)
{
    // Painting at twice the size lets the coordinates below run on a 24 x 24 grid.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    p.setPen(QPen(QColor(0x546E7A), 2));
    QPainterPath lid;
    lid.moveTo(2, 12);
    lid.quadTo(12, 2, 22, 12);
    lid.quadTo(12, 22, 2, 12);
    p.drawPath(lid);
    p.setBrush(QColor(0x546E7A));
    p.drawEllipse(QPointF(12, 12), 3, 3);
    if (crossed)
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
    return QIcon(pixmap);
}

} // namespace

Field field(const QString& label, const QString& objectName, Kind kind, QWidget* parent, bool required)
{
    Field f;
    auto* caption = new QLabel(parent);
    caption->setTextFormat(Qt::RichText);
    // The caption is rich text for the red star's sake, so the label is escaped: "A<B" must appear
    // as typed.
    caption->setText(label.toHtmlEscaped() + (required ? QStringLiteral("<span style='color:red'> *</span>") : QString()));
    f.edit = new QLineEdit(parent);
    f.edit->setObjectName(objectName);
    f.edit->setMinimumHeight(34);
    f.error = new QLabel(parent);
    f.error->setObjectName(objectName + QStringLiteral("Error"));
    f.error->setStyleSheet(QStringLiteral("color: #c62828;"));
    f.error->setWordWrap(true);
    f.error->hide();
    if (kind == Kind::Password) {
        f.edit->setEchoMode(QLineEdit::Password);
        f.edit->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
        auto* eye = f.edit->addAction(eyeIcon(true), QLineEdit::TrailingPosition);
        eye->setObjectName(objectName + QStringLiteral("Eye"));
        // The button's lambda outlives the local `f`, so it captures this pointer instead.
        QLineEdit* edit = f.edit;
        QObject::connect(eye, &QAction::triggered, edit, [edit, eye] {
            // The echo mode is the only record of the state and is read before it changes: a
            // hidden text becomes Normal and the icon becomes the open eye.
            const bool hidden = edit->echoMode() == QLineEdit::Password;
            edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
            eye->setIcon(eyeIcon(!hidden));
        });
    }
    // The layout has no parent yet; the caller places it in a layout of its own.
    f.layout = new QVBoxLayout;
    f.layout->setSpacing(3);
    f.layout->addWidget(caption);
    f.layout->addWidget(f.edit);
    f.layout->addWidget(f.error);
    return f;
}

void showError(const Field& f, const QString& text)
{
    f.error->setText(text);
    f.error->setVisible(!text.isEmpty());
}

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    QFont font = title->font();
    font.setPointSize(14);
    font.setBold(true);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #0D47A1;"));
    return title;
}

} // namespace userwidgets
