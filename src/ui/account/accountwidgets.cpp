/*
 * Builds the styled widgets that the account pages have in common. Each function creates one
 * widget under the given parent, which then owns it, and returns it so that the caller can name
 * it, place it and connect it.
 */
#include "ui/account/accountwidgets.h"

#include "base/assets.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace accountwidgets {

QLabel* picture(const QString& asset, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    // Going through QIcon draws a vector asset at the requested size instead of enlarging a
    // finished bitmap. 300 is an upper bound for each side, not a guaranteed size.
    label->setPixmap(QIcon(assets::path(asset)).pixmap(300, 300));
    return label;
}

QLineEdit* field(const QString& label, QWidget* parent, bool secret)
{
    auto* edit = new QLineEdit(parent);
    // The label is only a placeholder, so it disappears as soon as the field holds text.
    edit->setPlaceholderText(label);
    edit->setMinimumHeight(44);
    edit->setStyleSheet(QStringLiteral("QLineEdit { font-size: 14pt; padding: 4px 8px; }"));
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
        auto* eye = edit->addAction(QIcon::fromTheme(QStringLiteral("view-reveal-symbolic"),
                                                     QIcon::fromTheme(QStringLiteral("document-properties"))),
                                    QLineEdit::TrailingPosition);
        eye->setObjectName(QStringLiteral("eye"));
        eye->setText(QStringLiteral("👁"));
        // The echo mode itself is the state, with no separate flag to keep in step. It is read
        // before it is changed, so the icon matches the new mode: from Password the text becomes
        // visible and the icon turns to the crossed eye.
        QObject::connect(eye, &QAction::triggered, edit, [edit, eye] {
            const bool hidden = edit->echoMode() == QLineEdit::Password;
            edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
            eye->setIcon(QIcon::fromTheme(hidden ? QStringLiteral("view-conceal-symbolic")
                                                 : QStringLiteral("view-reveal-symbolic")));
        });
    }
    return edit;
}

QPushButton* button(const QString& text, const QString& color, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setMinimumHeight(48);
    // The colour is inserted into the style sheet as it stands, so it must be written in a form
    // style sheets accept, such as "#1565C0". The disabled rule overrides it with grey, which
    // shows the user that a request is running when a page switches its button off.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-size: 14pt; font-weight: bold; "
                                    "border-radius: 8px; padding: 6px 18px; } QPushButton:disabled { background: #9E9E9E; }")
                         .arg(color));
    return b;
}

QLabel* banner(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background: #C62828; color: white; font-weight: bold; font-size: 14pt; "
                                        "padding: 10px; border-radius: 6px;"));
    return label;
}

} // namespace accountwidgets
