/*
 * Asks for an invoice number, typed or scanned, in a dialog whose wording, size and rules come
 * from a Look. Each edit is copied to the caller's text field and to m_number. Enter emits
 * submitted() with the text, the save button emits savePressed() without it, and actOnNumber()
 * joins both to a single action on the number. Neither path closes the dialog here, so that is up
 * to the action or the listener.
 */
#include "ui/scanning/invoicenumberdialog.h"

#include "base/assets.h"
#include "base/texts/s.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString boldText = QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; color: #212121; }");

} // namespace

// `numberField` is captured by reference in the edit handler, so it must outlive the dialog.
// `look` is read only during construction, apart from the outside-tap flag, which is copied.
InvoiceNumberDialog::InvoiceNumberDialog(QWidget* context, BarcodeScannerService* reader,
                                         counter::TextField& numberField, const Look& look)
    : OverlayDialog(context, 60)
    , m_closesOnOutsideTap(look.closesOnOutsideTap)
{
    // Drops what an earlier use left behind, so the caller's field agrees with the empty input
    // from the start.
    numberField.text.clear();
    setObjectName(QStringLiteral("invoiceNumberDialog"));
    // Without a context there is no window to measure, and a fixed size stands in for it. With
    // shares of 0.3 and 0.2 it gives a width of 409, while the height of 153 is raised to 200.
    const QSize window = context ? context->window()->size() : QSize(1366, 768);
    panel()->setMinimumSize(qMax(300, int(window.width() * look.widthShare)),
                            qMax(200, int(window.height() * look.heightShare)));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(10);

    auto* title = new QLabel(look.title, panel());
    title->setObjectName(QStringLiteral("numberDialogTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; color: %1; }").arg(look.titleColor));
    column->addWidget(title);

    auto* captionRow = new QHBoxLayout;
    captionRow->addStretch(1);
    auto* caption = new QLabel(look.caption, panel());
    caption->setObjectName(QStringLiteral("numberDialogCaption"));
    caption->setStyleSheet(boldText);
    captionRow->addWidget(caption);
    // The extra stretch spreads caption and picture over the row; without a picture the two outer
    // stretches simply centre the caption.
    if (look.barcodePicture) {
        captionRow->addStretch(1);
        auto* picture = new QLabel(panel());
        const QPixmap barcode(assets::path(QStringLiteral("assets/barcode.png")));
        // If the image can't be loaded the label stays empty and the dialog still works.
        if (!barcode.isNull())
            picture->setPixmap(barcode.scaledToHeight(60, Qt::SmoothTransformation));
        captionRow->addWidget(picture);
    }
    captionRow->addStretch(1);
    column->addLayout(captionRow);

    m_field = new BarcodeAwareTextField(reader, panel());
    m_field->setObjectName(QStringLiteral("numberField"));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setMinimumHeight(48);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: white; font-size: 18pt; font-weight: bold;"
                                          " border: 1px solid black; border-radius: 22px; padding: 4px 16px; }"));
    if (look.digitsOnly) {
        // The hint only asks an on-screen keyboard for digits; the validator is what refuses other
        // characters from a real one. Its pattern also accepts an empty field, so the number can
        // be erased.
        m_field->setInputMethodHints(Qt::ImhDigitsOnly);
        m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    }
    connect(m_field, &QLineEdit::textChanged, this, [this, &numberField](const QString& text) {
        numberField.text = text;
        m_number.edited(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { Q_EMIT submitted(m_field->text()); });
    column->addWidget(m_field);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(look.saveText, panel());
    save->setObjectName(QStringLiteral("numberDialogSave"));
    // QDialog makes its buttons auto-default, and Enter in the field would then press one as well
    // as emit returnPressed. With save, the action would run twice.
    save->setAutoDefault(false);
    save->setMinimumHeight(40);
    save->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; font-size: 14pt;"
                                       " font-weight: bold; border-radius: 8px; padding: 4px 20px; }"));
    connect(save, &QPushButton::clicked, this, &InvoiceNumberDialog::savePressed);
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setObjectName(QStringLiteral("numberDialogCancel"));
    cancel->setAutoDefault(false);
    cancel->setMinimumHeight(40);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #c62828; font-size: 14pt; font-weight: bold;"
                                         " padding: 4px 20px; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    m_field->setFocus();
}

// Enter parses the text it was given and does nothing when that is not a whole number, while the
// save button passes on whatever typedNumber() returns. Both connections hold their own copy of
// `act`. Call this once per dialog: a second call adds to the first, and both actions would run.
void InvoiceNumberDialog::actOnNumber(std::function<void(qint64)> act)
{
    connect(this, &InvoiceNumberDialog::submitted, this, [act](const QString& text) {
        if (const std::optional<qint64> n = counter::wholeNumber(text))
            act(*n);
    });
    connect(this, &InvoiceNumberDialog::savePressed, this, [this, act] { act(typedNumber()); });
}

void InvoiceNumberDialog::mousePressEvent(QMouseEvent* event)
{
    // When outside taps must not close the dialog, OverlayDialog's handling is skipped and the
    // event goes straight to its QDialog base.
    if (m_closesOnOutsideTap)
        OverlayDialog::mousePressEvent(event);
    else
        QDialog::mousePressEvent(event);
}
