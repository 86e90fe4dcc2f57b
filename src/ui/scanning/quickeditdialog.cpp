/*
 * Builds a small dialog around one number field and hands the typed text to the caller's save
 * callback, whose answer decides whether it closes. Enter and the save button both go through
 * trySave(), while Cancel rejects without calling it. The error label starts hidden and is filled
 * through showError().
 */
#include "ui/scanning/quickeditdialog.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QuickEditDialog::QuickEditDialog(QWidget* context, const QString& title, const QString& value, bool editable,
    BarcodeScannerService* reader, std::function<bool(const QString&)> save)
    : OverlayDialog(context, 60)
    , m_save(std::move(save))
{
    setObjectName(QStringLiteral("quickEditDialog"));
    panel()->setFixedWidth(240);
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(16, 12, 16, 12);
    auto* heading = new QLabel(title, panel());
    heading->setObjectName(QStringLiteral("quickEditTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; font-weight: bold; color: #263238; }"));
    column->addWidget(heading);

    m_field = new BarcodeAwareTextField(reader, panel());
    m_field->setObjectName(QStringLiteral("quickEditField"));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { font-size: 16pt; padding: 6px; border: 1px solid #90caf9;"
                                          " border-radius: 6px; }"));
    m_field->setText(money::fieldText(value));
    // Read-only blocks typing, not saving: the save button still passes the shown value to the
    // callback.
    m_field->setReadOnly(!editable);
    connect(m_field, &QLineEdit::returnPressed, this, &QuickEditDialog::trySave);
    column->addWidget(m_field);
    m_error = new QLabel(panel());
    m_error->setObjectName(QStringLiteral("quickEditError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("QLabel { color: #c62828; }"));
    m_error->hide();
    // textEdited comes from the user's edits and not from setText(), so a refusal's message stays
    // until the user changes the text.
    connect(m_field, &QLineEdit::textEdited, m_error, &QWidget::hide);
    column->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(S::save(), panel());
    saveButton->setObjectName(QStringLiteral("quickEditSave"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in the field
    // would then click one as well as emit returnPressed, so a single key press could save twice.
    saveButton->setAutoDefault(false);
    saveButton->setStyleSheet(QStringLiteral("QPushButton { color: #1565c0; font-weight: bold; }"));
    connect(saveButton, &QPushButton::clicked, this, &QuickEditDialog::trySave);
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setAutoDefault(false);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #c62828; font-weight: bold; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    m_field->setFocus();
    barcodescanner::feildsellectall(m_field);
}

void QuickEditDialog::trySave()
{
    // An empty callback counts as a refusal: the dialog stays open with its text selected.
    if (m_save && m_save(money::pointText(m_field->text()))) {
        accept();
        return;
    }
    m_field->setFocus();
    barcodescanner::feildsellectall(m_field);
}

void QuickEditDialog::showError(const QString& text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}
