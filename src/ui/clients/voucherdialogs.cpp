/*
 * Builds three overlay dialogs in code, each a single column of widgets on the panel that
 * OverlayDialog supplies, and ties their buttons to the dialog's result. The paper choice closes
 * through done() with its enum value and the message through accept(). The number dialog goes
 * through lookUpNumber(), which closes it only when the caller's callback reports a find.
 */
#include "ui/clients/voucherdialogs.h"

#include "base/helpers.h"
#include "base/texts/s.h"
#include "ui/clients/dialogparts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString roll80Text = QStringLiteral("80/50 طباعة سند قياس");
const QString a4Text = QStringLiteral("A4 طباعة سند قياس");

} // namespace

VoucherPaperDialog::VoucherPaperDialog(QWidget* context, const QString& text)
    : OverlayDialog(context, 110)
{
    setObjectName(QStringLiteral("voucherPaperDialog"));
    panel()->setMinimumWidth(460);
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    m_text = dialogparts::heading(panel(), text, 15);
    m_text->setObjectName(QStringLiteral("text"));
    column->addWidget(m_text);

    auto* roll = dialogparts::actionButton(panel(), roll80Text, QStringLiteral("print80"), dialogparts::accent, true);
    auto* a4 = dialogparts::actionButton(panel(), a4Text, QStringLiteral("printA4"), dialogparts::accent, true);
    auto* exit = dialogparts::actionButton(panel(), S::Exit(), QStringLiteral("exit"), dialogparts::red, false);
    // The choice travels as the dialog's result code. Exit is 0, the same value as
    // QDialog::Rejected, so a plain reject() reads as Exit; Roll80 is 1, the value of Accepted, so
    // callers should compare with the enum.
    connect(roll, &QPushButton::clicked, this, [this] { done(Roll80); });
    connect(a4, &QPushButton::clicked, this, [this] { done(A4); });
    connect(exit, &QPushButton::clicked, this, [this] { done(Exit); });
    for (QPushButton* b : {roll, a4, exit})
        column->addWidget(b);
    // Focus starts on the roll choice, so the space bar picks it without a tap.
    roll->setFocus();
}

VoucherMessageDialog::VoucherMessageDialog(QWidget* context, const QString& text, const QString& buttonText)
    : OverlayDialog(context, 60)
{
    setObjectName(QStringLiteral("voucherMessageDialog"));
    panel()->setMinimumWidth(380);
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    m_text = dialogparts::heading(panel(), text, 14);
    m_text->setObjectName(QStringLiteral("text"));
    column->addWidget(m_text);
    auto* close = dialogparts::actionButton(panel(), buttonText, QStringLiteral("exit"), dialogparts::red, false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close);
    close->setFocus();
}

VoucherNumberDialog::VoucherNumberDialog(QWidget* context, const QString& title, std::function<bool(qint64)> lookUp)
    : OverlayDialog(context, 110)
    , m_lookUp(std::move(lookUp))
{
    setObjectName(QStringLiteral("voucherNumberDialog"));
    panel()->setMinimumWidth(420);
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto* heading = dialogparts::heading(panel(), title, 15);
    heading->setObjectName(QStringLiteral("title"));
    column->addWidget(heading);
    auto* caption = new QLabel(QStringLiteral("رقم السند"), panel());
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; color: #455a64; }"));
    column->addWidget(caption);

    m_field = new QLineEdit(panel());
    m_field->setObjectName(QStringLiteral("number"));
    m_field->setAlignment(Qt::AlignCenter);
    // Digits are entered left to right even when the surrounding layout runs right to left.
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setMinimumHeight(42);
    QFont big = m_field->font();
    big.setPointSize(15);
    m_field->setFont(big);
    column->addWidget(m_field);

    auto* buttons = new QHBoxLayout;
    auto* save = dialogparts::actionButton(panel(), S::Save(), QStringLiteral("save"), dialogparts::green, true);
    auto* cancel = dialogparts::actionButton(panel(), S::Cancel(), QStringLiteral("cancel"), dialogparts::red, false);
    buttons->addWidget(save, 1);
    buttons->addWidget(cancel, 1);
    column->addLayout(buttons);

    // Digits are converted first because toLongLong() reads only the plain 0 to 9. Empty text,
    // letters, a fraction such as 12.5 or a value beyond 64 bits set ok to false. The lambda
    // captures nothing and is copied into both slots, which run after this constructor has
    // returned.
    const auto wholeNumber = [](const QString& text, bool* ok) {
        return pos::arabicToEnglishNumbers(text).toLongLong(ok);
    };
    connect(m_field, &QLineEdit::textChanged, this, [this, wholeNumber](const QString& text) {
        bool ok = false;
        const qint64 n = wholeNumber(text, &ok);
        // Text that does not parse leaves the last good number in place: after 12 and then 12x,
        // m_number is still 12, and Save looks up 12.
        if (ok)
            m_number = n;
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this, wholeNumber] {
        bool ok = false;
        const qint64 n = wholeNumber(m_field->text(), &ok);
        if (!ok)
            return;
        // Enter parses the field afresh, so unlike Save it cannot look up a number left over from
        // an earlier edit.
        m_number = n;
        lookUpNumber();
    });
    connect(save, &QPushButton::clicked, this, &VoucherNumberDialog::lookUpNumber);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_field->setFocus();
}

void VoucherNumberDialog::lookUpNumber()
{
    // An empty std::function would throw when called, hence the test before the call. The callback
    // runs while this dialog is still open, and a false result leaves the typed number there to be
    // corrected.
    if (m_lookUp && m_lookUp(m_number))
        accept();
}
