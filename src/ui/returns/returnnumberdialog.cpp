/*
 * Asks for an invoice number and hands it on as text. Each edit passes through digitsOf() before
 * it stays in the field, and both Save and Enter emit submitted(). The owner then reads number()
 * and closes the dialog itself; only Cancel closes it from here.
 */
#include "ui/returns/returnnumberdialog.h"

#include "base/assets.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"
#include "ui/shared/barcodeawaretextfield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        // Compares with the ASCII digits, whereas QChar::isDigit() would also let through digits
        // of other scripts. For example, "12-3a" becomes "123", and text without digits becomes
        // empty.
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

} // namespace

ReturnNumberDialog::ReturnNumberDialog(QWidget* context, BarcodeScannerService* reader, const QString& title,
                                       double widthShare, double heightShare)
    : OverlayDialog(context, 60)
{
    setObjectName(QStringLiteral("returnNumberDialog"));
    const QSize window = returnlook::windowOf(context);
    panel()->setMinimumSize(qMax(320, int(window.width() * widthShare)), qMax(200, int(window.height() * heightShare)));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(10);

    auto* heading = new QLabel(title, panel());
    heading->setObjectName(QStringLiteral("numberDialogTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    column->addWidget(heading);

    auto* captionRow = new QHBoxLayout;
    captionRow->addStretch(1);
    auto* caption = new QLabel(S::invoicenumber(), panel());
    caption->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    captionRow->addWidget(caption);
    auto* picture = new QLabel(panel());
    const QPixmap barcode(assets::path(QStringLiteral("assets/barcode.png")));
    // A picture that could not be loaded leaves the label empty and the dialog still works.
    if (!barcode.isNull())
        picture->setPixmap(barcode.scaledToHeight(60, Qt::SmoothTransformation));
    captionRow->addWidget(picture);
    captionRow->addStretch(1);
    column->addLayout(captionRow);

    m_field = new BarcodeAwareTextField(reader, panel());
    m_field->setObjectName(QStringLiteral("numberField"));
    m_field->setAlignment(Qt::AlignCenter);
    // Keeps the number running left to right even when the application's layout runs right to
    // left.
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->setMinimumHeight(48);
    m_field->setMinimumWidth(qMax(200, int(window.width() * 0.15)));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: white; font-size: 18px; font-weight: bold;"
                                          " border: 1px solid black; border-radius: 20px; padding: 4px 16px; }"));
    // setText() emits textChanged but not textEdited, so putting the cleaned text back does not
    // call this handler again.
    connect(m_field, &QLineEdit::textEdited, m_field, [this](const QString& typed) {
        const QString kept = digitsOf(typed);
        if (kept == typed)
            return;
        // setText() moves the cursor to the end, so its place is read first and limited to the
        // shorter text: after "12a" the cursor stands at 3, and with "12" kept it goes to 2.
        const int cursor = std::min(m_field->cursorPosition(), int(kept.size()));
        m_field->setText(kept);
        m_field->setCursorPosition(cursor);
    });
    // Enter reaches submitted() only this way, as neither button is autoDefault; otherwise one
    // Enter could also press a button.
    connect(m_field, &QLineEdit::returnPressed, this, &ReturnNumberDialog::submitted);
    column->addWidget(m_field, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(S::save(), panel());
    save->setObjectName(QStringLiteral("numberDialogSave"));
    save->setAutoDefault(false);
    save->setMinimumHeight(40);
    save->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; font-size: 16px;"
                                       " font-weight: bold; border-radius: 8px; padding: 4px 20px; }"));
    // Save does not close the dialog, so the owner can refuse a number and leave it open for
    // another try.
    connect(save, &QPushButton::clicked, this, &ReturnNumberDialog::submitted);
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setObjectName(QStringLiteral("numberDialogCancel"));
    cancel->setAutoDefault(false);
    cancel->setMinimumHeight(40);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #c62828; font-size: 16px; font-weight: bold;"
                                         " padding: 4px 20px; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    // The cursor waits in the field from the start, so a number can be typed or scanned without a
    // tap.
    m_field->setFocus();
}

// May be empty, since submitted() is emitted without a check; leading zeros are kept because it
// stays text. The owner checks both before using it as a number.
QString ReturnNumberDialog::number() const
{
    return m_field->text();
}
