/*
 * Lays out the counter's tool row and turns button clicks into the row's own signals, leaving the
 * response to whoever connects to them. The constructor adds the widgets in layout order and only
 * then sets the slot picture and the captions, because both steps use buttons that must already
 * exist. A language change runs the caption step again.
 */
#include "ui/counter/countertoolrow.h"

#include "base/texts/s.h"
#include "ui/counter/productsearchfield.h"
#include "ui/scanning/toolrowparts.h"
#include "ui/widgets/advancedbutton.h"
#include "ui/widgets/icons.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>

CounterToolRow::CounterToolRow(BarcodeScannerService* reader, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("counterToolRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    AdvancedButton::Parts add;
    add.text = S::counterAddProduct();
    add.icon = AdvancedButton::assetIcon(QStringLiteral("assets/addp.png"));
    m_addProduct = new AdvancedButton(S::counterAddProduct(), add, this);
    m_addProduct->setObjectName(QStringLiteral("addProduct"));
    connect(m_addProduct, &AdvancedButton::clicked, this, &CounterToolRow::addProductTapped);
    row->addWidget(m_addProduct);

    m_customers = toolrowparts::partyButton(QStringLiteral("customers"),
                                            icons::badge(icons::Glyph::Person, 24, QColor(0xfb, 0x8c, 0x00)), this);
    connect(m_customers, &AdvancedButton::clicked, this, &CounterToolRow::customersTapped);
    connect(m_customers, &AdvancedButton::longPressed, this, &CounterToolRow::customersLongPressed);
    row->addWidget(m_customers);

    m_allProducts = toolrowparts::allProductsButton(this);
    connect(m_allProducts, &AdvancedButton::clicked, this, &CounterToolRow::allProductsTapped);
    row->addWidget(m_allProducts);

    m_search = new ProductSearchField(reader, this);
    toolrowparts::styleSearchField(m_search);
    // This is the only item with a stretch factor, so the search field takes the width the buttons
    // leave over.
    row->addWidget(m_search, 3);

    AdvancedButton::Parts baskets;
    baskets.keyboardShortcut = QStringLiteral("F6");
    baskets.secondaryIcon = AdvancedButton::assetIcon(QStringLiteral("img/scart.png"));
    m_baskets = new AdvancedButton(S::counterBaskets(), baskets, this);
    m_baskets->setObjectName(QStringLiteral("functionKey6"));
    // The click reports the number of the function key the button stands for, 6 here and 7 for
    // Pay, so one signal serves both buttons.
    connect(m_baskets, &AdvancedButton::clicked, this, [this] { Q_EMIT functionKeyTapped(6); });
    row->addWidget(m_baskets);

    m_pay = toolrowparts::payButton(this);
    connect(m_pay, &AdvancedButton::clicked, this, [this] { Q_EMIT functionKeyTapped(7); });
    row->addWidget(m_pay);

    // Slot 1 is shown until the owner calls `showSlot` with another one.
    showSlot(1);
    retranslate();
}

QString CounterToolRow::slotPicture(int slot)
{
    // Both bounds are tested, so 3 gives "img/3.png", while 0, 4 and negative slots give
    // "img/4.png".
    return slot >= 1 && slot <= 3 ? QStringLiteral("img/%1.png").arg(slot) : QStringLiteral("img/4.png");
}

void CounterToolRow::showSlot(int slot)
{
    m_baskets->setPicture(AdvancedButton::assetIcon(slotPicture(slot)));
    // The path is kept as a dynamic property too, since an icon does not tell which file it was
    // loaded from.
    m_baskets->setProperty("picture", slotPicture(slot));
}

void CounterToolRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The event goes on to the base class in each case, so QWidget still does its own handling.
    QWidget::changeEvent(event);
}

void CounterToolRow::retranslate()
{
    toolrowparts::retranslate(m_customers, S::customers(), m_allProducts, m_pay);
}
