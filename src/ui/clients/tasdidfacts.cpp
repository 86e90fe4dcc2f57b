#include "ui/clients/tasdidfacts.h"

#include "base/bidi.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "documents/sales/storedinvoiceprint.h"
#include "ui/shared/openwritten.h"
#include "ui/clients/settleinvoicesmodel.h"
#include "ui/home/home.h"
#include "ui/returns/cancelinvoicedialog.h"
#include "ui/returns/returnentry.h"
#include "ui/shared/tablecolumns.h"
#include "ui/shared/icons.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/partylistcells.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor red(0xC6, 0x28, 0x28);

// An amount of the table: bold, read left to right.
class AmountCell : public partycells::LeftToRightCell {
public:
    using LeftToRightCell::LeftToRightCell;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        LeftToRightCell::initStyleOption(option, index);
        option->font.setBold(true);
    }
};

QLabel* footText(QWidget* parent, int points, bool bold)
{
    auto* label = new QLabel(parent);
    QFont f = label->font();
    f.setPointSize(points);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

} // namespace

Tasdidfacts::Tasdidfacts(qint64 clientId, const QString& clientName, QWidget* parent)
    : QWidget(parent)
    , m_clientId(clientId)
    , m_clientName(clientName)
{
    setObjectName(QStringLiteral("Tasdidfacts"));
    // The decimal places of the amounts, as the settings hold them now.
    if (Status loaded = startup::getNOP(m_db); !loaded)
        qWarning().noquote() << "settle screen: decimal places:" << loaded.failure().detail;
    m_stamp = clientdocuments::Stamp::now(m_db);
    m_paymentDate = m_stamp.date;
    // The reports print the invoices as they stand now, whatever is paid
    // on the screen afterwards.
    if (auto reports = clients::settleReports(m_db, m_clientId))
        m_reports = reports.value();
    else
        qWarning().noquote() << "settle screen: reports:" << reports.failure().detail;

    m_bar = new PageBar(QStringLiteral("الفواتير المطلوب تسديدها من العميل"), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("بحث برقم الفاتورة"));
    m_search->setAlignment(Qt::AlignCenter);
    m_search->setMinimumHeight(40);
    QFont searchFont = m_search->font();
    searchFont.setPointSize(12);
    m_search->setFont(searchFont);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);

    m_reportMenu = new QMenu(this);
    m_reportMenu->setObjectName(QStringLiteral("reportMenu"));
    m_reportMenu->setStyleSheet(QStringLiteral("QMenu { font-size: 13pt; } QMenu::item { padding: 8px 28px; }"));
    m_reportMenu->addAction(QStringLiteral("تقرير تفصيلي بالفواتير"))->setData(DetailedReport);
    m_reportMenu->addAction(QStringLiteral("تقرير إجمالي بالفواتير"))->setData(TotalsReport);
    connect(m_reportMenu, &QMenu::triggered, this, [this](QAction* a) {
        if (a->data().toInt() == DetailedReport)
            clientdocuments::openDetailedInvoices(this, m_reports, m_clientName, m_stamp);
        else
            clientdocuments::openInvoiceTotals(this, m_reports, m_clientName, m_stamp);
    });
    m_reportButton = new QToolButton(this);
    m_reportButton->setObjectName(QStringLiteral("reportButton"));
    m_reportButton->setIcon(QIcon(icons::pixmap(icons::Glyph::Menu, 28, QColor(0x37474F))));
    m_reportButton->setIconSize(QSize(28, 28));
    m_reportButton->setMinimumSize(44, 44);
    m_reportButton->setAutoRaise(true);
    m_reportButton->setPopupMode(QToolButton::InstantPopup);
    m_reportButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    m_reportButton->setMenu(m_reportMenu);

    auto* searchCard = new QFrame(this);
    searchCard->setObjectName(QStringLiteral("searchCard"));
    searchCard->setStyleSheet(QStringLiteral("#searchCard { background: white; border: 1px solid #cfd8dc;"
                                             " border-radius: 12px; }"));
    auto* searchRow = new QHBoxLayout(searchCard);
    searchRow->setContentsMargins(10, 6, 10, 6);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_reportButton);

    m_model = new SettleInvoicesModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("invoiceTable"));
    m_view->setModel(m_model);
    for (int c : {SettleInvoicesModel::Total, SettleInvoicesModel::Paid, SettleInvoicesModel::Rest})
        m_view->setItemDelegateForColumn(c, new AmountCell(m_view));
    m_view->setItemDelegateForColumn(SettleInvoicesModel::Time, new partycells::LeftToRightCell(m_view));
    m_view->setItemDelegateForColumn(SettleInvoicesModel::Date, new partycells::LeftToRightCell(m_view));
    m_view->setItemDelegateForColumn(SettleInvoicesModel::More,
                                     new partycells::MenuCell(m_view));
    partycells::setUpList(m_view, 48);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont listFont = m_view->font();
    listFont.setPointSize(13);
    m_view->setFont(listFont);
    QFont headerFont = listFont;
    headerFont.setBold(true);
    m_view->horizontalHeader()->setFont(headerFont);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    m_client = footText(this, 14, true);
    m_client->setObjectName(QStringLiteral("clientName"));
    m_totalCaption = footText(this, 14, true);
    m_total = footText(this, 18, true);
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setLayoutDirection(Qt::LeftToRight);
    m_total->setStyleSheet(QStringLiteral("color: %1;").arg(red.name()));
    m_payment = new QPushButton(this);
    m_payment->setObjectName(QStringLiteral("payment"));
    m_payment->setAutoDefault(false);
    m_payment->setMinimumHeight(46);
    m_payment->setIcon(QIcon(icons::pixmap(icons::Glyph::Banknote, 24, Qt::white)));
    m_payment->setIconSize(QSize(24, 24));
    m_payment->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; border-radius: 8px;"
                                            " font-size: 14pt; font-weight: bold; padding: 6px 22px; }"
                                            "QPushButton:focus { border: 2px solid #1b5e20; }"));
    auto* foot = new QWidget(this);
    foot->setObjectName(QStringLiteral("footBar"));
    foot->setStyleSheet(QStringLiteral("#footBar { background: #eceff1; }"));
    auto* footRow = new QHBoxLayout(foot);
    footRow->setContentsMargins(24, 10, 24, 10);
    footRow->setSpacing(12);
    footRow->addWidget(m_client);
    footRow->addStretch(1);
    footRow->addWidget(m_totalCaption);
    footRow->addWidget(m_total);
    footRow->addStretch(1);
    footRow->addWidget(m_payment);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);
    body->addWidget(searchCard);
    body->addWidget(m_view, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);
    layout->addWidget(foot);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_searchId = clients::invoiceSearchId(text);
        newdata();
    });
    connect(m_view, &QTableView::clicked, this, &Tasdidfacts::openCell);
    connect(m_payment, &QPushButton::clicked, this, &Tasdidfacts::openPayAll);

    setFocusProxy(m_search);
    retranslate();
    newdata();
}

QString Tasdidfacts::totalText() const
{
    return m_total->text();
}

void Tasdidfacts::newdata()
{
    // The table with the search, then the total over every open invoice;
    // a read that fails keeps what is shown.
    if (auto rows = clients::fat(m_db, m_clientId, m_searchId))
        m_model->setRows(rows.value());
    else
        qWarning().noquote() << "settle screen: invoices:" << rows.failure().detail;
    if (auto total = clients::openCreditRest(m_db, m_clientId))
        m_totalRemaining = total.value();
    else
        qWarning().noquote() << "settle screen: total remaining:" << total.failure().detail;
    m_total->setText(formatdrhm::textformat(pos::decimalplaces, m_totalRemaining));
}

void Tasdidfacts::openCell(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (index.column() == SettleInvoicesModel::More)
        openInvoiceMenu(index.row());
    else
        openPayOne(index.row());
}

void Tasdidfacts::openInvoiceMenu(int row)
{
    const Row invoice = m_model->invoiceAt(row);
    if (invoice.isEmpty())
        return;
    auto* menu = new SettleInvoiceMenu(this, invoice.integer(QStringLiteral("fact_id")),
                                       [this](SettleInvoiceMenu& m, SettleInvoiceMenu::Item item) {
                                           invoiceAction(m, item);
                                       });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->open();
}

void Tasdidfacts::invoiceAction(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item)
{
    const qint64 factId = menu.factId();
    switch (item) {
    case SettleInvoiceMenu::View:
        menu.accept();
        viewInvoice(factId);
        return;
    case SettleInvoiceMenu::Edit:
        // The edit right first: refused, the menu stays.
        if (!Home::permitted(&menu, pos::salison2))
            return;
        menu.accept();
        // The counter takes this screen's place; leaving it goes back to
        // the debts list.
        screens::replace(this, ScreenId::Shop, {factId, {}});
        return;
    case SettleInvoiceMenu::Return:
        if (!Home::permitted(&menu, pos::salison8))
            return;
        menu.accept();
        returnentry::returnfactshop(this, window()->size(), SwitchProvider::instance().isOn(), factId, nullptr,
                                    [this] { newdata(); });
        return;
    case SettleInvoiceMenu::Cancel:
        menu.accept();
        cancelinvoice::defact(this, factId, window()->size(), nullptr, SwitchProvider::instance().isOn(),
                              [this] { newdata(); });
        return;
    case SettleInvoiceMenu::ItemCount:
        break;
    }
}

void Tasdidfacts::viewInvoice(qint64 factId)
{
    openwritten::open(this, storedinvoices::factshow(m_db, factId, QStringLiteral("اجل")),
                      QStringLiteral("settle screen: invoice %1").arg(factId));
}

bool Tasdidfacts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            openCell(current);
            return true;
        }
        if (current.isValid() && key == Qt::Key_Menu) {
            openInvoiceMenu(current.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tasdidfacts::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Tasdidfacts::sizeColumns()
{
    // 10, 10, 10, 15, 15 and 15 parts, and 5 for the menu cell.
    tablecolumns::shareWidth(m_view, {10, 10, 10, 15, 15, 15, 5});
}

void Tasdidfacts::retranslate()
{
    m_client->setText(QStringLiteral("العميل: ") + bidi::isolate(m_clientName));
    m_totalCaption->setText(S::TotalRemaining());
    m_payment->setText(S::Payment());
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, SettleInvoicesModel::ColumnCount - 1);
}
