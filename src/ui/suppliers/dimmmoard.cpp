#include "ui/suppliers/dimmmoard.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/shared/tablecolumns.h"
#include "ui/shared/icons.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/partylistcells.h"
#include "ui/shared/snackbar.h"
#include "ui/shared/voucherreprintdialog.h"
#include "ui/shell/screens.h"
#include "ui/suppliers/supplierdebtsmodel.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

Dimmmoard::Dimmmoard(QWidget* parent)
    : QWidget(parent)
    , m_stamp(supplierdocuments::Stamp::now())
{
    setObjectName(QStringLiteral("Dimmmoard"));
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setAlignment(Qt::AlignCenter);
    m_search->setMinimumHeight(40);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("debtsMenu"));
    const char* const items[] = {"تقرير", "إعادة طباعة سند القبض", "إعادة طباعة سند الصرف"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = m_menu->addAction(QString::fromUtf8(items[i]));
        a->setData(i);
    }
    connect(m_menu, &QMenu::triggered, this, [this](QAction* a) {
        using voucherreprint::Kind;
        using voucherreprint::Party;
        switch (a->data().toInt()) {
        case Report:
            openReport();
            break;
        case ReprintReceipt:
            VoucherReprintDialog::start(this, Party::Supplier, Kind::Receipt);
            break;
        case ReprintPayment:
            VoucherReprintDialog::start(this, Party::Supplier, Kind::Payment);
            break;
        }
    });
    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setIcon(QIcon(icons::pixmap(icons::Glyph::Menu, 28, QColor(0x37474F))));
    m_menuButton->setIconSize(QSize(28, 28));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(m_menu);

    m_model = new SupplierDebtsModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("debtsList"));
    m_view->setModel(m_model);
    m_view->setItemDelegateForColumn(SupplierDebtsModel::Owed, new partycells::LeftToRightCell(m_view));
    partycells::setUpList(m_view, 48);

    m_totalCaption = new QLabel(QStringLiteral(" الإجمالي   "), this);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setLayoutDirection(Qt::LeftToRight);
    for (QLabel* l : {m_totalCaption, m_total}) {
        QFont f = l->font();
        f.setPointSize(18);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #c62828;"));
    }
    QHBoxLayout* bottomRow = nullptr;
    QWidget* bottom = partycells::footBar(this, bottomRow);
    bottomRow->addWidget(m_totalCaption);
    bottomRow->addWidget(m_total);
    bottomRow->addStretch(1);
    partycells::layOutPage(this, m_bar, m_search, m_menuButton, m_view, bottom);

    connect(m_search, &QLineEdit::textChanged, this, &Dimmmoard::getamil);
    partycells::onRowChosen(m_view, [this](const QModelIndex& index) { openSettlement(index.row()); });

    retranslate();
    getamil();
}

QString Dimmmoard::totalText() const
{
    return m_total->text();
}

void Dimmmoard::getamil()
{
    auto list = suppliers::getamil(m_db, m_search->text());
    if (!list) {
        // The rows and the total shown stay.
        qWarning().noquote() << "supplier debts:" << list.failure().detail;
        snackbar::showError(this, list.failure().userText());
        return;
    }
    m_model->setRows(list.value().rows);
    m_total->setText(formatdrhm::textformat(pos::decimalplaces, list.value().total));
}

void Dimmmoard::openSettlement(int row)
{
    const suppliers::DebtRow* r = m_model->rowAt(row);
    if (!r)
        return;
    // The list is read again when it shows once more (showEvent).
    screens::push(this, ScreenId::tasdidmoard, {r->id, {r->name}});
}

void Dimmmoard::openReport()
{
    // The invoices as they stand now, whatever the search.
    auto remaining = suppliers::re(m_db);
    if (!remaining) {
        qWarning().noquote() << "supplier debts: remaining amounts:" << remaining.failure().detail;
        snackbar::showError(this, remaining.failure().userText());
        return;
    }
    supplierdocuments::openRemainingDocument(this, remaining.value(), m_stamp);
}

void Dimmmoard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Dimmmoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void Dimmmoard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Back from the settlement: what it paid shows.
    if (m_shownOnce)
        getamil();
    m_shownOnce = true;
    sizeColumns();
}

void Dimmmoard::sizeColumns()
{
    // Number, name and what is owed in the shares 15, 30 and 25.
    tablecolumns::shareWidth(m_view, {15, 30, 25});
}

void Dimmmoard::retranslate()
{
    m_bar->setTitle(S::RemainingAmountsAtSuppliers());
    m_search->setPlaceholderText(S::Suppliersearch());
    m_model->retranslate();
}
