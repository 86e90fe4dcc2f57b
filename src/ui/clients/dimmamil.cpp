#include "ui/clients/dimmamil.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "domain/clients/clientdebts.h"
#include "ui/clients/belvoqposdialog.h"
#include "ui/clients/clientdebtsmodel.h"
#include "ui/shared/tablecolumns.h"
#include "ui/shared/icons.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/partylistcells.h"
#include "ui/shared/snackbar.h"
#include "ui/shared/voucherreprintdialog.h"
#include "ui/shell/screens.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor red(0xC6, 0x28, 0x28);

} // namespace

Dimmamil::Dimmamil(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Dimmamil"));
    // The decimal places of the amounts, as the settings hold them now.
    if (Status loaded = startup::getNOP(m_db); !loaded)
        qWarning().noquote() << "client debts: decimal places:" << loaded.failure().detail;
    m_stamp = clientdocuments::Stamp::now(m_db);

    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("بحث عن العميل"));
    m_search->setAlignment(Qt::AlignCenter);
    m_search->setMinimumHeight(40);
    QFont searchFont = m_search->font();
    searchFont.setPointSize(12);
    m_search->setFont(searchFont);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("debtsMenu"));
    m_menu->setStyleSheet(QStringLiteral("QMenu { font-size: 13pt; } QMenu::item { padding: 8px 28px; }"));
    for (int item : {Report, ReprintReceipt, ReprintPayment})
        m_menu->addAction(QString())->setData(item);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* a) {
        using voucherreprint::Kind;
        using voucherreprint::Party;
        switch (a->data().toInt()) {
        case Report:
            openReport();
            break;
        case ReprintReceipt:
            VoucherReprintDialog::start(this, Party::Client, Kind::Receipt);
            break;
        case ReprintPayment:
            VoucherReprintDialog::start(this, Party::Client, Kind::Payment);
            break;
        }
    });
    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setIcon(QIcon(icons::pixmap(icons::Glyph::Menu, 28, QColor(0x37474F))));
    m_menuButton->setIconSize(QSize(28, 28));
    m_menuButton->setMinimumSize(44, 44);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    m_menuButton->setMenu(m_menu);

    m_model = new ClientDebtsModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("debtsList"));
    m_view->setModel(m_model);
    m_view->setItemDelegateForColumn(ClientDebtsModel::Owed, new partycells::LeftToRightCell(m_view));
    m_view->setItemDelegateForColumn(ClientDebtsModel::Message,
                                     new partycells::IconCell(icons::Glyph::Chat, QColor(0x2E7D32), m_view));
    partycells::setUpList(m_view, 48);
    QFont listFont = m_view->font();
    listFont.setPointSize(16);
    m_view->setFont(listFont);
    QFont headerFont = listFont;
    headerFont.setPointSize(14);
    headerFont.setBold(true);
    m_view->horizontalHeader()->setFont(headerFont);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    auto* empty = new QLabel(QStringLiteral("لا توجد بيانات"), this);
    empty->setObjectName(QStringLiteral("emptyText"));
    empty->setAlignment(Qt::AlignCenter);
    QFont big = empty->font();
    big.setPointSize(18);
    empty->setFont(big);
    m_faces = new QStackedWidget(this);
    m_faces->addWidget(m_view);
    m_faces->addWidget(empty);

    auto* totalCaption = new QLabel(QStringLiteral("الإجمالي:"), this);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setLayoutDirection(Qt::LeftToRight);
    for (QLabel* l : {totalCaption, m_total}) {
        QFont f = l->font();
        f.setPointSize(18);
        f.setBold(true);
        l->setFont(f);
    }
    m_total->setStyleSheet(QStringLiteral("color: %1;").arg(red.name()));
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("totalBar"));
    bottom->setStyleSheet(QStringLiteral("#totalBar { background: #eceff1; }"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(24, 10, 24, 10);
    bottomRow->addWidget(totalCaption);
    bottomRow->addWidget(m_total);
    bottomRow->addStretch(1);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_menuButton);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addLayout(searchRow);
    body->addWidget(m_faces, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);
    layout->addWidget(bottom);

    // Every keystroke reads the list again: one grouped statement on the
    // index, a few milliseconds.
    connect(m_search, &QLineEdit::textChanged, this, &Dimmamil::loadClientsData);
    connect(m_view, &QTableView::clicked, this, &Dimmamil::openLine);

    setFocusProxy(m_search);
    retranslate();
    loadClientsData();
}

QString Dimmamil::totalText() const
{
    return m_total->text();
}

bool Dimmamil::showsEmpty() const
{
    return m_faces->currentIndex() == 1;
}

void Dimmamil::loadClientsData()
{
    auto list = clients::debtorRows(m_db, m_search->text());
    if (!list) {
        // The rows and the total shown stay.
        qWarning().noquote() << "client debts:" << list.failure().detail;
        snackbar::showError(this, list.failure().userText());
        return;
    }
    m_model->setRows(list.value().rows);
    m_total->setText(formatdrhm::textformat(pos::decimalplaces, list.value().total));
    m_faces->setCurrentIndex(m_model->rowCount() == 0 ? 1 : 0);
}

void Dimmamil::openLine(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (index.column() == ClientDebtsModel::Message)
        openReminder(index.row());
    else
        openSettlement(index.row());
}

void Dimmamil::openSettlement(int row)
{
    const clients::DebtorRow* r = m_model->rowAt(row);
    if (!r)
        return;
    // The list is read again when it shows once more (showEvent).
    screens::push(this, ScreenId::Tasdidfacts, {r->id, {r->name}});
}

void Dimmamil::openReminder(int row)
{
    const clients::DebtorRow* r = m_model->rowAt(row);
    if (!r)
        return;
    const double debt = clients::reminderDebt(r->tot, clients::getRasif(m_db, r->id), pos::decimalplaces);
    auto* dialog = new BelvoqPosDialog(this, r->name, r->phone.value_or(QString()), debt);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void Dimmamil::openReport()
{
    // The invoices as they stand now, whatever the search.
    auto remaining = clients::gellalldinamil(m_db);
    if (!remaining) {
        qWarning().noquote() << "client debts: remaining amounts:" << remaining.failure().detail;
        snackbar::showError(this, remaining.failure().userText());
        return;
    }
    clientdocuments::openRemainingDocument(this, remaining.value(), m_stamp);
}

bool Dimmamil::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            openLine(current);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Dimmamil::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Dimmamil::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Back from the settlement: what it paid shows.
    if (m_shownOnce)
        loadClientsData();
    m_shownOnce = true;
    sizeColumns();
}

void Dimmamil::sizeColumns()
{
    // Number, name, the rest and the message button in 15, 30, 25 and 10.
    tablecolumns::shareWidth(m_view, {15, 30, 25, 10});
}

void Dimmamil::retranslate()
{
    m_bar->setTitle(S::rasamil1());
    const QList<QAction*> items = m_menu->actions();
    items.at(Report)->setText(S::REPORT());
    items.at(ReprintReceipt)->setText(S::Reptintre());
    items.at(ReprintPayment)->setText(S::Reptintre1());
    m_model->retranslate();
}
