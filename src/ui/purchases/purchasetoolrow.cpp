/*
 * Lays out one horizontal strip of controls and turns button clicks into its own signals, so
 * whoever owns the row decides what a tap does. Button texts are set in a single place, which runs
 * at the end of construction and again when the application language changes.
 */
#include "ui/purchases/purchasetoolrow.h"

#include "base/texts/s.h"
#include "ui/scanning/toolrowparts.h"
#include "ui/widgets/advancedbutton.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QEvent>
#include <QHBoxLayout>

PurchaseToolRow::PurchaseToolRow(BarcodeScannerService* reader, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("purchaseToolRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    m_suppliers = toolrowparts::partyButton(QStringLiteral("suppliers"),
                                            AdvancedButton::assetIcon(QStringLiteral("assets/agenda.png")), this);
    connect(m_suppliers, &AdvancedButton::clicked, this, &PurchaseToolRow::suppliersTapped);
    connect(m_suppliers, &AdvancedButton::longPressed, this, &PurchaseToolRow::suppliersLongPressed);
    row->addWidget(m_suppliers);

    m_allProducts = toolrowparts::allProductsButton(this);
    connect(m_allProducts, &AdvancedButton::clicked, this, &PurchaseToolRow::allProductsTapped);
    row->addWidget(m_allProducts);

    m_search = new BarcodeAwareTextField(reader, this);
    m_search->setObjectName(QStringLiteral("productSearch"));
    toolrowparts::styleSearchField(m_search);
    // The buttons are added with stretch 0, so the spare width goes to this field.
    row->addWidget(m_search, 3);

    m_pay = toolrowparts::payButton(this);
    connect(m_pay, &AdvancedButton::clicked, this, &PurchaseToolRow::payTapped);
    row->addWidget(m_pay);

    // Has to follow the creation of all three buttons, because it hands each of them to the shared
    // helper.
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
    toolrowparts::retranslate(m_suppliers, S::suppliers(), m_allProducts, m_pay);
}
