/*
 * Builds a two-button overlay and forwards a click on either button as a signal of its own. The
 * constructor does all the work and the dialog keeps no state. No click closes it here, so acting
 * on the choice is left to whoever connects to the signals.
 */
#include "ui/returns/returntypedialog.h"

#include "base/texts/s.h"
#include "ui/returns/returnlook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReturnTypeDialog::ReturnTypeDialog(QWidget* context)
    : OverlayDialog(context, 60)
{
    setObjectName(QStringLiteral("returnTypeDialog"));
    const QSize window = returnlook::windowOf(context);
    // About a quarter of the window, but at least 320: a 1920 wide window gives int(460.8) = 460,
    // a 1000 wide one would give 240 and gets 320.
    panel()->setMinimumWidth(qMax(320, int(window.width() * 0.24)));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(16);
    auto* title = new QLabel(S::ChooseRtype(), panel());
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    column->addWidget(title);

    auto* buttons = new QHBoxLayout;
    const QString style = QStringLiteral("QPushButton { font-size: 16px; font-weight: bold; padding: 10px 24px;"
                                         " border: 1px solid #1565c0; border-radius: 10px; color: #1565c0; }"
                                         "QPushButton:focus { background: #e3f2fd; }");
    auto* invoice = new QPushButton(S::Bill(), panel());
    invoice->setObjectName(QStringLiteral("returnInvoice"));
    invoice->setStyleSheet(style);
    auto* products = new QPushButton(S::products(), panel());
    products->setObjectName(QStringLiteral("returnProducts"));
    products->setStyleSheet(style);
    buttons->addWidget(invoice);
    buttons->addWidget(products);
    column->addLayout(buttons);
    connect(invoice, &QPushButton::clicked, this, &ReturnTypeDialog::invoiceChosen);
    connect(products, &QPushButton::clicked, this, &ReturnTypeDialog::productsChosen);
    // The keyboard starts on the invoice button, and the :focus rule in the shared style makes
    // that visible.
    invoice->setFocus();
}
