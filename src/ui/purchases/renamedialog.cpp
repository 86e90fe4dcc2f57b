/*
 * Shows a small panel with one text field and leaves the outcome to the caller; nothing is stored
 * here. name returns the field's text whichever way the dialog was closed, so a caller has to
 * check for acceptance before using it.
 */
#include "ui/purchases/renamedialog.h"

#include "base/texts/s.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RenameDialog::RenameDialog(QWidget* context, const QString& name, BarcodeScannerService* reader)
    : OverlayDialog(context, 60)
{
    setObjectName(QStringLiteral("renameDialog"));
    // Without a context a width of 1366 is assumed. One fifth of that is 273 after integer
    // division; windows narrower than 1300 fall back to the minimum of 260.
    const int width = context ? context->window()->width() : 1366;
    panel()->setFixedWidth(qMax(260, width * 20 / 100));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(16, 12, 16, 12);
    auto* title = new QLabel(S::purchases_renameProduct(), panel());
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; font-weight: bold; color: #1565c0; }"));
    column->addWidget(title);
    auto* label = new QLabel(S::Prdctnme(), panel());
    column->addWidget(label);
    m_field = new BarcodeAwareTextField(reader, panel());
    m_field->setObjectName(QStringLiteral("renameField"));
    m_field->setText(name);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { font-size: 13pt; padding: 6px; border: 1px solid #90caf9;"
                                          " border-radius: 6px; }"));
    column->addWidget(m_field);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(S::save(), panel());
    save->setObjectName(QStringLiteral("renameSave"));
    // Turned off on both buttons, because an autoDefault button could be clicked by Enter in the
    // field, and Enter must not save.
    save->setAutoDefault(false);
    save->setStyleSheet(QStringLiteral("QPushButton { background: #43a047; color: white; font-weight: bold;"
                                       " border-radius: 6px; padding: 6px; }"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setAutoDefault(false);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #e53935; border: 1.5px solid #e53935;"
                                         " border-radius: 6px; padding: 6px; background: white; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    m_field->setFocus();
}

QString RenameDialog::name() const
{
    // Read live from the field, so it must be called while the dialog still exists.
    return m_field->text();
}
