#include "ui/purchases/purchasetoolrow.h"

#include "base/texts/s.h"
#include "ui/shared/advancedbutton.h"
#include "ui/shared/barcodeawaretextfield.h"
#include "ui/shared/icons.h"

#include <QEvent>
#include <QHBoxLayout>

PurchaseToolRow::PurchaseToolRow(BarcodeScannerService* reader, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("purchaseToolRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    AdvancedButton::Parts suppliers;
    suppliers.icon = AdvancedButton::assetIcon(QStringLiteral("assets/agenda.png"));
    m_suppliers = new AdvancedButton(QString(), suppliers, this);
    m_suppliers->setObjectName(QStringLiteral("suppliers"));
    m_suppliers->setLongPressEnabled(true);
    connect(m_suppliers, &AdvancedButton::clicked, this, &PurchaseToolRow::suppliersTapped);
    connect(m_suppliers, &AdvancedButton::longPressed, this, &PurchaseToolRow::suppliersLongPressed);
    row->addWidget(m_suppliers);

    m_allProducts = new AdvancedButton(QString(), {}, this);
    m_allProducts->setObjectName(QStringLiteral("allProducts"));
    connect(m_allProducts, &AdvancedButton::clicked, this, &PurchaseToolRow::allProductsTapped);
    row->addWidget(m_allProducts);

    m_search = new BarcodeAwareTextField(reader, this);
    m_search->setObjectName(QStringLiteral("productSearch"));
    m_search->setPlaceholderText(QStringLiteral("إبحث عن منتج "));
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 20, QColor(0x60, 0x7d, 0x8b))),
                        QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    m_search->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #b0bec5; border-radius: 12px; padding: 4px 8px;"
        " font-size: 14pt; }"
        "QLineEdit:focus { border: 2px solid #1e88e5; }"));
    row->addWidget(m_search, 3);

    AdvancedButton::Parts pay;
    pay.keyboardShortcut = QStringLiteral("F7");
    pay.icon = AdvancedButton::assetIcon(QStringLiteral("assets/salary.png"));
    m_pay = new AdvancedButton(QStringLiteral("الدفع"), pay, this);
    m_pay->setObjectName(QStringLiteral("functionKey7"));
    connect(m_pay, &AdvancedButton::clicked, this, &PurchaseToolRow::payTapped);
    row->addWidget(m_pay);

    retranslate();
}

void PurchaseToolRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PurchaseToolRow::retranslate()
{
    m_suppliers->setCaption(S::suppliers());
    m_suppliers->setToolTip(S::suppliers());
    m_allProducts->setCaption(S::disp03());
    m_allProducts->setToolTip(S::disp03());
    m_pay->setCaption(S::Pay());
}
