/*
 * Shows a modal warning in one of two kinds: a confirmation with a way back and a way on, or a
 * refusal with a single button. The constructor builds the window, and the static-style open
 * creates it, makes it delete itself on closing and shows it without waiting. The answer therefore
 * reaches the caller through the dialog's signals, not as a return value.
 */
#include "ui/parties/partydeletedialog.h"

#include "base/assets.h"
#include "base/texts/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* action(const QString& text, const QString& name, const QString& colour, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Buttons in a dialog are auto-default by default, so Return could press one; turning this off
    // makes the answer a deliberate press.
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 16px; font-weight: bold; "
                                         "padding: 6px 18px; }")
                              .arg(colour));
    return button;
}

} // namespace

// Customising the hints and asking for a title alone leaves out the close button. Escape still
// rejects, as in any QDialog that does not override it.
PartyDeleteDialog::PartyDeleteDialog(Kind kind, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(kind == Kind::Refusal ? QStringLiteral("clientDeleteRefusal")
                                        : QStringLiteral("clientDeleteConfirmation"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap warning(assets::path(QStringLiteral("assets/warning.png")));
    // A picture that cannot be loaded leaves the label empty, and the dialog works without it.
    if (!warning.isNull())
        picture->setPixmap(warning.scaledToWidth(60, Qt::SmoothTransformation));

    auto* content = new QLabel(text, this);
    content->setObjectName(QStringLiteral("content"));
    content->setAlignment(Qt::AlignCenter);
    content->setWordWrap(true);
    QFont f = content->font();
    f.setPointSize(18);
    f.setBold(true);
    content->setFont(f);
    // Wrapped text could otherwise settle into a narrow, tall column; this keeps the lines at a
    // readable width.
    content->setMinimumWidth(460);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // A refusal offers no choice, so it gets no back button.
    if (kind == Kind::Confirmation) {
        auto* back = action(S::backOut(), QStringLiteral("back"), QStringLiteral("#c62828"), this);
        connect(back, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
        buttons->addWidget(back);
    }
    auto* go = action(S::Continue(), QStringLiteral("go"), QStringLiteral("#2e7d32"), this);
    // The button of a refusal also ends in Accepted, so a caller must not take that result alone
    // as consent to delete.
    connect(go, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    buttons->addWidget(go);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(content);
    layout->addLayout(buttons);
}

PartyDeleteDialog* PartyDeleteDialog::open(Kind kind, const QString& text, QWidget* parent)
{
    auto* dialog = new PartyDeleteDialog(kind, text, parent);
    // The dialog is deleted after it closes, so the returned pointer must not be kept beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The qualified name is needed because this class's own open hides the base's. The call
    // returns at once, which lets the caller connect to the result afterwards.
    dialog->QDialog::open();
    return dialog;
}
