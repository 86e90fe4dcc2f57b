/*
 * Asks before a purchase invoice is cancelled, or only tells the user that it can no longer be.
 * The CancelClass given at construction decides both the text and the buttons: NotLive gets a lone
 * OK, the other codes get a Save and Cancel footer. Save posts through postOnce, and m_saving
 * holds the dialog open until that ends.
 */
#include "ui/purchases/returns/purchasecanceldialog.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PurchaseCancelDialog::PurchaseCancelDialog(QWidget* context, SqlDb& db, purchases::CancelClass invoice, bool cashBoxOn)
    : OverlayDialog(context, 60)
    , m_db(db)
    , m_invoice(std::move(invoice))
    , m_cashBoxOn(cashBoxOn)
{
    setObjectName(QStringLiteral("purchaseCancelDialog"));
    keepOpenOutside();
    const QSize window = returnlook::windowOf(context);
    // 30% of the window's width, but at least 420: a window of 2000 gives 600, one of 1000 would
    // give 300 and gets 420.
    const int width = qMax(420, int(window.width() * 0.30));
    panel()->setMinimumWidth(width);
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(14);
    auto* title = new QLabel(S::alert(), panel());
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 20px; font-weight: bold; }"));
    column->addWidget(title);
    auto* text = returnlook::label(textOf(m_invoice), 18, panel());
    text->setObjectName(QStringLiteral("cancelText"));
    text->setAlignment(Qt::AlignCenter);
    // The panel takes its width from its content: the text's lines keep
    // the height they need at that width.
    text->ensurePolished();
    // The 40 is the column's left and right margins of 20 each, so a panel of 420 leaves the text
    // 380. Polishing comes first because heightForWidth measures with the font in force, and a
    // style sheet's font applies only once polished.
    text->setMinimumWidth(width - 40);
    text->setMinimumHeight(text->heightForWidth(width - 40));
    column->addWidget(text);

    // Returning here skips the footer, so m_save is never assigned on this path; save() tests for
    // that. OK only accepts, and cancelled is not emitted.
    if (m_invoice.code == purchases::CancelCode::NotLive) {
        auto* ok = new QPushButton(S::OK(), panel());
        ok->setObjectName(QStringLiteral("cancelOk"));
        ok->setStyleSheet(QStringLiteral("QPushButton { font-size: 18px; font-weight: bold; padding: 6px 24px; }"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        column->addWidget(ok, 0, Qt::AlignCenter);
        ok->setFocus();
        return;
    }
    const returnlook::Footer footer = returnlook::addFooter(column, panel(), S::Save(), QStringLiteral("cancelSave"),
                                                            QColor(0x2e, 0x7d, 0x32));
    m_error = footer.error;
    m_save = footer.action;
    m_cancel = footer.cancel;
    connect(m_save, &QPushButton::clicked, this, &PurchaseCancelDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &PurchaseCancelDialog::reject);
    m_save->setFocus();
}

QString PurchaseCancelDialog::textOf(const purchases::CancelClass& invoice)
{
    switch (invoice.code) {
    case purchases::CancelCode::NotLive:
        return S::Returnedfact();
    case purchases::CancelCode::PaidTerm:
        return S::existfactcridi();
    case purchases::CancelCode::OpenTerm:
        return S::Cancelamountmord() + QLatin1Char(':') + money::decimalText(invoice.paye);
    case purchases::CancelCode::Other:
        return S::cancelfact() + QLatin1Char(':') + QString::number(invoice.factbId);
    }
    // Reached only by a value outside the listed codes. With no default case above, compilers can
    // warn when a new code is left out.
    return {};
}

void PurchaseCancelDialog::save()
{
    if (!m_save)
        return;
    // The busy callback turns both buttons off and on again around the post, and m_invoice.factbId
    // names the invoice to cancel. An empty result leaves the dialog open and sends no signal.
    const auto done = returnlook::postOnce<purchases::CancelPosted>(
        m_saving, this, m_error,
        [this](bool busy) {
            m_save->setEnabled(!busy);
            m_cancel->setEnabled(!busy);
        },
        "purchase cancellation:",
        [this] { return purchases::cancelPurchaseInvoice(m_db, {m_invoice.factbId, m_cashBoxOn}); });
    if (!done)
        return;
    // Accept first, so that listeners of cancelled act after the dialog was told to close.
    accept();
    Q_EMIT cancelled(*done);
}

void PurchaseCancelDialog::reject()
{
    // Disabling Cancel stops only the button; Escape also arrives here and has to be ignored while
    // the post runs.
    if (m_saving)
        return;
    OverlayDialog::reject();
}
