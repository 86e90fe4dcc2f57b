/*
 * Builds a small modal dialog on the stack, waits for the answer and turns it into a bool; the
 * layouts and widgets made here go away with the dialog when the function returns.
 */
#include "ui/widgets/confirmdelete.h"

#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalogueui {

bool confirmDelete(QWidget* parent, const QString& title, const QString& text, int width)
{
    // The customised hints leave a title bar without a close button. Escape still rejects the
    // dialog, which counts as "no".
    QDialog dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("confirmDelete"));
    dialog.setWindowTitle(title);
    dialog.setFixedWidth(width);

    auto* column = new QVBoxLayout(&dialog);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(&dialog);
    icon->setPixmap(icons::pixmap(icons::Glyph::Warning, 28, QColor(0xef, 0x6c, 0x00)));
    header->addWidget(icon);
    auto* heading = new QLabel(title, &dialog);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);
    header->addWidget(heading, 1);
    column->addLayout(header);

    auto* body = new QLabel(text, &dialog);
    body->setObjectName(QStringLiteral("confirmText"));
    // The text is read as markup, so a literal "<" or "&" in a name has to arrive escaped.
    body->setTextFormat(Qt::RichText);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    column->addWidget(body);

    auto* buttons = new QHBoxLayout;
    auto* no = new QPushButton(S::Cancel(), &dialog);
    // Push buttons in a dialog normally answer Enter by themselves; with this off for both, a
    // stray Enter does not confirm the delete.
    no->setAutoDefault(false);
    auto* yes = new QPushButton(S::actionDelete(), &dialog);
    yes->setObjectName(QStringLiteral("confirmYes"));
    yes->setAutoDefault(false);
    yes->setStyleSheet(QStringLiteral("QPushButton { background: #c62828; color: white; font-weight: bold;"
                                      " padding: 6px 16px; border-radius: 6px; }"));
    QObject::connect(no, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, &dialog, &QDialog::accept);
    buttons->addWidget(no);
    buttons->addWidget(yes);
    column->addLayout(buttons);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace catalogueui
