/*
 * Finds a stored voucher by the number typed and prints it again. start opens the number dialog
 * and returns at once; from then on signals drive it: typing updates m_number, and Enter or the
 * save button leads to lookUp, which queries through the dialog's own m_db. A failed query or a
 * number without a voucher leaves the dialog open for another try. A hit closes it and passes the
 * voucher to the m_found callback, which in start asks for the paper and prints through
 * voucherprint.
 */
#include "ui/parties/voucherreprintdialog.h"

#include "base/texts/s.h"
#include "ui/parties/voucherprint.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The miss, over the number dialog: one `S.Exit` that closes it.
void showNotFound(QWidget* over)
{
    auto* dialog = new QDialog(over, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setObjectName(QStringLiteral("voucherNotFound"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    auto* text = new QLabel(S::partyNoReceipt(), dialog);
    text->setObjectName(QStringLiteral("content"));
    text->setAlignment(Qt::AlignCenter);
    QFont f = text->font();
    f.setPointSize(16);
    text->setFont(f);
    // This button keeps its auto-default setting, unlike those of the number dialog, so Enter
    // dismisses the message.
    auto* exit = new QPushButton(S::Exit(), dialog);
    exit->setObjectName(QStringLiteral("exit"));
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(18);
    layout->addWidget(text);
    layout->addWidget(exit, 0, Qt::AlignCenter);
    dialog->open();
}

} // namespace

// Builds the dialog without opening it. The callback may be empty; lookUp tests it before the
// call.
VoucherReprintDialog::VoucherReprintDialog(voucherreprint::Party party, voucherreprint::Kind kind, Found found,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_party(party)
    , m_kind(kind)
    , m_found(std::move(found))
{
    setObjectName(QStringLiteral("voucherReprint"));
    setModal(true);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont big = m_title->font();
    big.setPointSize(16);
    big.setBold(true);
    m_title->setFont(big);

    auto* label = new QLabel(S::partyVoucherNumber(), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("voucherNumber"));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setMinimumHeight(40);
    // Only a hint to on-screen keyboards. Other characters can still be typed, which is why the
    // text goes through wholeNumber each time.
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_field->setLayoutDirection(Qt::LeftToRight);

    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("save"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // Enter belongs to the number field: no button takes it.
    for (QPushButton* b : {m_save, m_cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumHeight(36);
    }

    // Text that does not read as a whole number leaves m_number as it was: if 12 was read and the
    // next text is unreadable, the save button still looks up 12.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const auto n = voucherreprint::wholeNumber(text))
            m_number = *n;
    });
    // Enter parses the field again and does nothing on unreadable text, so it never falls back on
    // an earlier number as the save button does.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        const auto n = voucherreprint::wholeNumber(m_field->text());
        if (!n)
            return;
        m_number = *n;
        lookUp();
    });
    connect(m_save, &QPushButton::clicked, this, &VoucherReprintDialog::lookUp);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addWidget(label);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    // Sets the title and the button texts, so it has to come after those widgets are made.
    retranslate();
    m_field->setFocus();
}

VoucherReprintDialog* VoucherReprintDialog::start(QWidget* context, voucherreprint::Party party,
                                                  voucherreprint::Kind kind)
{
    // The context can be destroyed while a dialog is open, so it is watched here and tested at
    // both later steps: before the paper choice, and again before the print, since the user may
    // take any time in between. The voucher is captured by value to last that long.
    QPointer<QWidget> where(context);
    auto* dialog = new VoucherReprintDialog(
        party, kind,
        [where](const voucherreprint::StoredVoucher& voucher) {
            if (!where)
                return;
            voucherprint::askPaper(where, [where, voucher](voucherprint::Paper paper) {
                if (where)
                    (void)voucherprint::print(where, voucher, paper);
            });
        },
        context);
    // The dialog frees itself once closed, so the pointer returned by start is good only until
    // then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->m_field->setFocus();
    return dialog;
}

// Ends in one of three ways: a failed query shows an error bar, an empty result shows the
// not-found message, and a hit closes the dialog and hands the voucher on.
void VoucherReprintDialog::lookUp()
{
    auto found = voucherreprint::find(m_db, m_party, m_kind, m_number);
    if (!found) {
        qWarning().noquote() << "voucher reprint:" << found.failure().detail;
        snackbar::showError(this, found.failure().userText());
        return;
    }
    if (!found.value()) {
        showNotFound(this);
        return;
    }
    // Voucher and callback are copied to locals before accept, because closing a dialog opened by
    // start also schedules its deletion; nothing after accept reads a member. Closing first also
    // means this dialog is gone from the screen before the callback opens the paper choice.
    const voucherreprint::StoredVoucher voucher = *found.value();
    const Found handOn = m_found;
    accept();
    if (handOn)
        handOn(voucher);
}

void VoucherReprintDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the number field, which has acted on it already; it
    // must not reach a button of the dialog shown over this one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Other keys keep their usual meaning, so Escape still rejects the dialog.
    QDialog::keyPressEvent(event);
}

void VoucherReprintDialog::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, which lets an open dialog
    // change its texts in place.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void VoucherReprintDialog::retranslate()
{
    m_title->setText(m_kind == voucherreprint::Kind::Receipt ? S::Reptintre() : S::Reptintre1());
    m_save->setText(S::Save());
    m_cancel->setText(S::Cancel());
}
