/*
 * Shows a modal message with two centred lines, the fixed success text and the caller's second
 * line, above a single OK button. The static show() makes it, opens it without waiting and leaves
 * its deletion to Qt.
 */
#include "ui/returns/returndonedialog.h"

#include "base/texts/s.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReturnDoneDialog::ReturnDoneDialog(QWidget* context, const QString& secondLine)
    : QDialog(context)
{
    setObjectName(QStringLiteral("returnDoneDialog"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    const QSize window = context ? context->window()->size() : QSize(1366, 768);
    // A 1366 x 768 window gives 409 by 115, and the height is raised to 150.
    setMinimumSize(qMax(360, int(window.width() * 0.30)), qMax(150, int(window.height() * 0.15)));

    auto* column = new QVBoxLayout(this);
    for (const QString& text : {S::invoicereturnedsuccessfully(), secondLine}) {
        auto* line = new QLabel(text, this);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        line->setStyleSheet(QStringLiteral("QLabel { font-size: 24px; }"));
        column->addWidget(line);
    }
    // The return is saved already: the button only closes the message.
    auto* close = new QPushButton(S::OK(), this);
    close->setObjectName(QStringLiteral("returnDoneClose"));
    close->setAutoDefault(true);
    close->setDefault(true);
    // Must be accept: reject() is overridden to do nothing, so a button wired to it would not
    // close the message.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignCenter);
}

ReturnDoneDialog* ReturnDoneDialog::show(QWidget* context, const QString& secondLine)
{
    auto* dialog = new ReturnDoneDialog(context, secondLine);
    // The dialog deletes itself when closed, so the returned pointer must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
