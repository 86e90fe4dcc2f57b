#include "ui/clients/amilras.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/notifier.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "domain/clients/voucherdebt.h"
#include "domain/settings/shopsettings.h"
#include "ui/clients/clientdocuments.h"
#include "ui/clients/dialogparts.h"
#include "ui/shared/tablecolumns.h"
#include "ui/shared/calendardialog.h"
#include "ui/shared/partybalancemodel.h"
#include "ui/shared/icons.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/partylistcells.h"
#include "ui/shared/snackbar.h"
#include "ui/shared/voucherprint.h"
#include "ui/shared/voucherreprintdialog.h"

#include <QAction>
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
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

using clients::MenuAction;

namespace {

// The filter's word, as the caption shows it.
QString filterWord(MenuAction filter)
{
    switch (filter) {
    case MenuAction::settings:
        return QStringLiteral("له");
    case MenuAction::about:
        return QStringLiteral("عليه");
    case MenuAction::logout:
        break;
    }
    return QStringLiteral("الكل");
}

QToolButton* menuButton(QWidget* parent, const QString& objectName, icons::Glyph glyph, QMenu* menu)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icons::pixmap(glyph, 28, QColor(0x37, 0x47, 0x4f)));
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    button->setMinimumSize(44, 44);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    return button;
}

} // namespace

Amilras::Amilras(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Amilras"));
    // The decimal places of the balances, as the settings hold them now.
    if (Status loaded = startup::getNOP(m_db); !loaded)
        qWarning().noquote() << "opening balances: decimal places:" << loaded.failure().detail;
    if (auto shop = settings::load(m_db))
        m_logo = shop.value().store_image.value_or(QString());
    else
        qWarning().noquote() << "opening balances: settings:" << shop.failure().detail;
    m_time = pos::arabicToEnglishNumbers(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    m_texts.date = CalendarDialog::dateText(QDate::currentDate());

    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_model = new PartyBalanceModel({QStringLiteral("amil_num"), QStringLiteral("amil_name"), QStringLiteral("rasif")},
                                    [] { return QStringList{S::custnum(), S::clientnm()}; },
                                    PartyBalanceModel::Figure::Rounded, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("balanceList"));
    m_view->setModel(m_model);
    partycells::setUpList(m_view, 52);
    m_view->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: #e3f2fd;"
                                                             " font-size: 12pt; font-weight: bold; padding: 8px;"
                                                             " border: none; }"));
    QFont listFont = m_view->font();
    listFont.setPointSize(12);
    m_view->setFont(listFont);
    m_view->horizontalHeader()->setFont(listFont);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    auto* empty = new QLabel(QStringLiteral("لا يوجد عملاء"), this);
    empty->setObjectName(QStringLiteral("emptyText"));
    empty->setAlignment(Qt::AlignCenter);
    QFont big = empty->font();
    big.setPointSize(18);
    empty->setFont(big);
    m_faces = new QStackedWidget(this);
    m_faces->addWidget(m_view);
    m_faces->addWidget(empty);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("filterCaption"));
    m_caption->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }"));
    m_caption->hide();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 12);
    body->addWidget(buildToolBar());
    body->addWidget(m_caption);
    body->addWidget(m_faces, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);

    connect(m_search, &QLineEdit::textChanged, this, &Amilras::reload);
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) { showOperationDialog(index.row()); });

    setFocusProxy(m_search);
    retranslate();
    reload();
}

QWidget* Amilras::buildToolBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    const QString menuStyle = QStringLiteral("QMenu { font-size: 13pt; } QMenu::item { padding: 8px 28px; }");
    m_filterMenu = new QMenu(this);
    m_filterMenu->setObjectName(QStringLiteral("filterMenu"));
    m_filterMenu->setStyleSheet(menuStyle);
    const struct {
        MenuAction value;
        const char* name;
    } filters[] = {{MenuAction::logout, "filterAll"}, {MenuAction::settings, "filterCredit"},
                   {MenuAction::about, "filterDebit"}};
    for (const auto& f : filters) {
        QAction* action = m_filterMenu->addAction(QString());
        action->setObjectName(QString::fromLatin1(f.name));
        action->setCheckable(true);
        const MenuAction value = f.value;
        connect(action, &QAction::triggered, this, [this, value] { setFilter(value); });
    }
    m_filterButton = menuButton(bar, QStringLiteral("filterButton"), icons::Glyph::Filter, m_filterMenu);

    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("بحث"));
    m_search->setAlignment(Qt::AlignCenter);
    m_search->setMinimumHeight(40);
    QFont searchFont = m_search->font();
    searchFont.setPointSize(12);
    m_search->setFont(searchFont);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x54, 0x6e, 0x7a))),
                        QLineEdit::LeadingPosition);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mainMenu"));
    m_menu->setStyleSheet(menuStyle);
    for (int value = 0; value < 3; ++value) {
        QAction* action = m_menu->addAction(QString());
        action->setObjectName(QStringLiteral("menu%1").arg(value));
        connect(action, &QAction::triggered, this, [this, value] {
            if (value == 0)
                report();
            else
                VoucherReprintDialog::start(this, voucherreprint::Party::Client,
                                            value == 1 ? voucherreprint::Kind::Receipt : voucherreprint::Kind::Payment);
        });
    }
    m_menuButton = menuButton(bar, QStringLiteral("menuButton"), icons::Glyph::Menu, m_menu);

    row->addWidget(m_filterButton);
    row->addWidget(m_search, 1);
    row->addWidget(m_menuButton);
    return bar;
}

QAction* Amilras::filterAction(MenuAction filter) const
{
    const int at = filter == MenuAction::logout ? 0 : filter == MenuAction::settings ? 1 : 2;
    return m_filterMenu->actions().value(at);
}

QAction* Amilras::menuAction(int value) const
{
    return m_menu->actions().value(value);
}

bool Amilras::showsEmpty() const
{
    return m_faces->currentIndex() == 1;
}

const Rows& Amilras::listedRows() const
{
    return m_model->rows();
}

void Amilras::reload()
{
    auto rows = clients::balanceRows(m_db, m_search->text(), m_filter);
    if (!rows) {
        // The rows shown stay: the list document prints no empty list in
        // place of one that could not be read.
        qWarning().noquote() << "opening balances: list:" << rows.failure().detail;
        snackbar::showError(this, rows.failure().userText());
        return;
    }
    m_model->setRows(rows.value());
    m_faces->setCurrentIndex(m_model->rowCount() == 0 ? 1 : 0);
}

void Amilras::setFilter(MenuAction filter)
{
    m_filter = filter;
    retranslate();
    reload();
}

void Amilras::showOperationDialog(int row)
{
    const Row client = m_model->partyRow(row);
    if (client.isEmpty() || m_dialog)
        return;
    m_dialog = new BalanceOperationDialog(this, client, m_texts);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setSave([this](BalanceOperationDialog& dialog) { saveOperation(dialog); });
    m_dialog->open();
}

void Amilras::saveOperation(BalanceOperationDialog& dialog)
{
    const clients::OperationFormError refused = clients::checkOperationForm(m_texts.amount, m_texts.statement);
    if (refused != clients::OperationFormError::None) {
        dialog.refuse(refused);
        return;
    }
    clients::BalanceOperation op;
    op.clientId = dialog.clientId();
    op.operation = dialog.operation();
    op.method = dialog.method();
    op.boxSwitch = dialog.boxSwitch();
    op.amount = *pos::typedNumber(m_texts.amount);
    op.statement = m_texts.statement;
    op.date = m_texts.date;
    op.places = pos::decimalplaces;

    dialog.setSaving(true);
    const Result<clients::OperationPosted> voucher = clients::saveOperation(m_db, op);
    dialog.setSaving(false);
    if (!voucher) {
        // Nothing was written: the dialog stays open as typed.
        qWarning().noquote() << "opening balances: save:" << voucher.failure().detail;
        dialog.showFailure(voucher.failure().userText());
        return;
    }
    Notifier::notify(Notifier::Topic::Clients);
    if (clients::movesCashBox(op))
        Notifier::notify(Notifier::Topic::CashBox);
    dialog.accept();
    reload();

    voucherreprint::StoredVoucher saved;
    saved.party = voucherreprint::Party::Client;
    saved.kind = op.operation;
    saved.number = voucher.value().voucher;
    saved.date = op.date;
    saved.time = voucher.value().time;
    saved.amount = op.amount;
    saved.statement = op.statement;
    saved.partyId = op.clientId;
    saved.name = dialog.clientName();
    showSavedVoucherDialog(saved);
}

void Amilras::showSavedVoucherDialog(voucherreprint::StoredVoucher saved)
{
    const QString text = (saved.kind == voucherreprint::Kind::Receipt ? QStringLiteral(" تم حفظ سند قبض رقم ")
                                                                      : QStringLiteral("  تم حفظ سند صرف رقم ")) +
                         QString::number(saved.number) + QStringLiteral("   ");
    QPointer<Amilras> self(this);
    QDialog* dialog = voucherprint::askPaper(
        this,
        [self, saved](voucherprint::Paper paper) mutable {
            if (!self)
                return;
            // The debt as the file holds it now, after the posting; the roll
            // takes the amount at the shop's decimal places.
            auto debt = clients::voucherDebt(self->m_db, saved.partyId);
            if (!debt) {
                qWarning().noquote() << "opening balances: voucher debt:" << debt.failure().detail;
                snackbar::showError(self, debt.failure().userText());
                return;
            }
            saved.balance = debt.value();
            if (paper == voucherprint::Paper::Roll)
                saved.amount = money::cutTowardZero(pos::decimalplaces, saved.amount);
            (void)voucherprint::print(self, saved, paper);
        },
        text);
    dialog->setObjectName(QStringLiteral("savedVoucher"));
    // Every action, printing or not, readies the screen for the next operation.
    connect(dialog, &QDialog::finished, this, &Amilras::afterSavedVoucher);
}

void Amilras::afterSavedVoucher()
{
    m_texts.statement.clear();
    m_texts.amount = QStringLiteral("0.00");
    reload();
}

void Amilras::report()
{
    clientdocuments::openOpeningBalancesDocument(this, m_model->rows(), {m_texts.date, m_time, m_logo});
}

bool Amilras::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            showOperationDialog(current.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Amilras::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Amilras::sizeColumns()
{
    // Number, name and the two balances in the shares 20, 25, 15 and 15.
    tablecolumns::shareWidth(m_view, {20, 25, 15, 15});
}

void Amilras::retranslate()
{
    m_bar->setTitle(S::rasidamil());
    const struct {
        MenuAction value;
        QString text;
        QColor color;
    } filters[] = {{MenuAction::logout, S::All(), QColor(0x37, 0x47, 0x4f)},
                   {MenuAction::settings, S::lho(), dialogparts::green},
                   {MenuAction::about, S::alih(), dialogparts::red}};
    for (const auto& f : filters) {
        QAction* action = filterAction(f.value);
        action->setText(f.text);
        const bool current = f.value == m_filter;
        action->setChecked(current);
        // The current entry is marked in its colour.
        action->setIcon(current ? QIcon(icons::pixmap(icons::Glyph::Check, 20, f.color)) : QIcon());
    }
    m_menu->actions().at(0)->setText(S::REPORT());
    m_menu->actions().at(1)->setText(S::Reptintre());
    m_menu->actions().at(2)->setText(S::Reptintre1());
    m_caption->setText(QStringLiteral("تصفية حسب: ") + filterWord(m_filter));
    m_caption->setVisible(m_filter != MenuAction::logout);
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, PartyBalanceModel::ColumnCount - 1);
}
