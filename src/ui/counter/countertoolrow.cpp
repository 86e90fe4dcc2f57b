#include "ui/counter/countertoolrow.h"

#include "base/texts/s.h"
#include "ui/shared/advancedbutton.h"
#include "ui/shared/icons.h"
#include "ui/counter/productsearchfield.h"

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
    add.text = QStringLiteral("إضافة منتج");
    add.icon = AdvancedButton::assetIcon(QStringLiteral("assets/addp.png"));
    m_addProduct = new AdvancedButton(QStringLiteral("إضافة منتج"), add, this);
    m_addProduct->setObjectName(QStringLiteral("addProduct"));
    connect(m_addProduct, &AdvancedButton::clicked, this, &CounterToolRow::addProductTapped);
    row->addWidget(m_addProduct);

    AdvancedButton::Parts customers;
    customers.icon = icons::badge(icons::Glyph::Person, 24, QColor(0xfb, 0x8c, 0x00));
    m_customers = new AdvancedButton(QString(), customers, this);
    m_customers->setObjectName(QStringLiteral("customers"));
    m_customers->setLongPressEnabled(true);
    connect(m_customers, &AdvancedButton::clicked, this, &CounterToolRow::customersTapped);
    connect(m_customers, &AdvancedButton::longPressed, this, &CounterToolRow::customersLongPressed);
    row->addWidget(m_customers);

    m_allProducts = new AdvancedButton(QString(), {}, this);
    m_allProducts->setObjectName(QStringLiteral("allProducts"));
    connect(m_allProducts, &AdvancedButton::clicked, this, &CounterToolRow::allProductsTapped);
    row->addWidget(m_allProducts);

    m_search = new ProductSearchField(reader, this);
    m_search->setPlaceholderText(QStringLiteral("إبحث عن منتج "));
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 20, QColor(0x60, 0x7d, 0x8b))),
                        QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    m_search->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid #b0bec5; border-radius: 12px; padding: 4px 8px;"
        " font-size: 14pt; }"
        "QLineEdit:focus { border: 2px solid #1e88e5; }"));
    row->addWidget(m_search, 3);

    AdvancedButton::Parts baskets;
    baskets.keyboardShortcut = QStringLiteral("F6");
    baskets.secondaryIcon = AdvancedButton::assetIcon(QStringLiteral("img/scart.png"));
    m_baskets = new AdvancedButton(QStringLiteral("سلات البيع"), baskets, this);
    m_baskets->setObjectName(QStringLiteral("functionKey6"));
    connect(m_baskets, &AdvancedButton::clicked, this, [this] { Q_EMIT functionKeyTapped(6); });
    row->addWidget(m_baskets);

    AdvancedButton::Parts pay;
    pay.keyboardShortcut = QStringLiteral("F7");
    pay.icon = AdvancedButton::assetIcon(QStringLiteral("assets/salary.png"));
    m_pay = new AdvancedButton(QStringLiteral("الدفع"), pay, this);
    m_pay->setObjectName(QStringLiteral("functionKey7"));
    connect(m_pay, &AdvancedButton::clicked, this, [this] { Q_EMIT functionKeyTapped(7); });
    row->addWidget(m_pay);

    showSlot(1);
    retranslate();
}

QString CounterToolRow::slotPicture(int slot)
{
    return slot >= 1 && slot <= 3 ? QStringLiteral("img/%1.png").arg(slot) : QStringLiteral("img/4.png");
}

void CounterToolRow::showSlot(int slot)
{
    m_baskets->setPicture(AdvancedButton::assetIcon(slotPicture(slot)));
    m_baskets->setProperty("picture", slotPicture(slot));
}

void CounterToolRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CounterToolRow::retranslate()
{
    m_customers->setCaption(S::customers());
    m_customers->setToolTip(S::customers());
    m_allProducts->setCaption(S::disp03());
    m_allProducts->setToolTip(S::disp03());
    m_pay->setCaption(S::Pay());
}
