/*
 * Builds the invoice page for one side and one period and keeps its table in step with the
 * database. Typing, a toggled box and the delay timer all end in updatte(), which reads the rows
 * with the current search and boxes and hands them to the model behind the view. A chosen row goes
 * through openInvoiceMenu(), whose menu passes the user's pick to runSalesItem() or
 * runPurchaseItem(); these hand updatteLater() on as the refresh to run afterwards.
 * writeDocument() makes a query of its own and takes nothing from the table.
 */
#include "ui/reports/invoicelistscreen.h"

#include "base/bidi.h"
#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "documents/reports/beypdfs.h"
#include "documents/reports/invoicelistdocs.h"
#include "domain/settings/shopsettings.h"
#include "platform/printing/printprefs.h"
#include "ui/parties/partylistcells.h"
#include "ui/parties/purchaseactions.h"
#include "ui/parties/salesactions.h"
#include "ui/reports/invoicelistmodel.h"
#include "ui/shell/home.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/damagedfilenote.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/openwritten.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tablecolumns.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using reportdata::InvoiceSide;

namespace {

bool isSalesSide(InvoiceSide side)
{
    return side == InvoiceSide::Sales;
}

} // namespace

InvoiceListScreen::InvoiceListScreen(InvoiceSide side, const reportdata::Period& period, QWidget* parent)
    : QWidget(parent)
    , m_side(side)
    , m_period(period)
{
    // Set before readSettings(), whose warnings print the object name to show which of the two
    // lists they come from.
    setObjectName(isSalesSide(side) ? QStringLiteral("Showallfact") : QStringLiteral("Showallfactb"));
    // One reading of the clock gives both texts, so date and time cannot fall on different sides
    // of midnight. They are fixed here: every document written from this screen carries the time
    // it was built, not the time of the click.
    const QDateTime now = QDateTime::currentDateTime();
    m_printDate = pos::arabicToEnglishNumbers(now.toString(QStringLiteral("yyyy-MM-dd")));
    m_printTime = pos::arabicToEnglishNumbers(now.toString(QStringLiteral("HH:mm:ss")));
    // Only runSalesItem() uses the paper type, so the purchase side keeps the default of 1.
    if (isSalesSide(side))
        m_paperType = printprefs::papertype();
    readSettings();

    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setMinimumHeight(40);
    QFont searchFont = m_search->font();
    searchFont.setPointSize(12);
    m_search->setFont(searchFont);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);

    m_report = new QPushButton(this);
    m_report->setObjectName(QStringLiteral("report"));
    m_report->setAutoDefault(false);
    m_report->setMinimumHeight(40);
    m_report->setIcon(QIcon(icons::pixmap(icons::Glyph::Notes, 22, QColor(0xC6, 0x28, 0x28))));
    m_report->setStyleSheet(QStringLiteral("QPushButton { font-size: 13pt; padding: 4px 16px; }"));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_report);

    auto* filter = new QFrame(this);
    filter->setObjectName(QStringLiteral("filterCard"));
    filter->setStyleSheet(QStringLiteral("#filterCard { background: white; border: 1px solid #bbdefb; border-radius: 10px; }"
                                         "QCheckBox { font-size: 12pt; padding: 4px 10px; border-radius: 6px; }"
                                         "QCheckBox:checked { background: #e3f2fd; }"));
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->setContentsMargins(12, 4, 12, 4);
    auto* caption = new QLabel(filter);
    m_caption = caption;
    caption->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; }"));
    filterRow->addWidget(caption);
    // The order is a rule shared by three places: updatte() passes the boxes to PayTypes by index,
    // and retranslate() labels them by index. Moving a name here means moving it there too.
    const char* names[4] = {"cash", "credit", "card", "cheque"};
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QCheckBox(filter);
        m_boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        // Checked before toggled is connected. The other way round, this call would run updatte()
        // while m_later, m_model and m_damaged are still null.
        m_boxes[i]->setChecked(true);
        filterRow->addWidget(m_boxes[i], 1);
        connect(m_boxes[i], &QCheckBox::toggled, this, &InvoiceListScreen::updatte);
    }

    m_model = new InvoiceListModel(side, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("invoiceTable"));
    m_view->setModel(m_model);
    partycells::setUpList(m_view, 46);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A view does not own its delegates, so each one gets the view as parent and is deleted with
    // it.
    for (int c : {InvoiceListModel::Date, InvoiceListModel::Time, InvoiceListModel::Number})
        m_view->setItemDelegateForColumn(c, new partycells::LeftToRightCell(m_view));
    m_view->setItemDelegateForColumn(InvoiceListModel::Total, new partycells::AmountCell(m_view, 13));
    QFont listFont = m_view->font();
    listFont.setPointSize(12);
    listFont.setBold(true);
    m_view->setFont(listFont);
    m_view->horizontalHeader()->setFont(listFont);
    m_view->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { border: none;"
                                                             " border-right: 1px solid #bbdefb; padding: 6px; }"));
    // The viewport is watched rather than the view, because it is the area the columns have to
    // fill and it can change size on its own. The filter reads m_view, which is set by now.
    m_view->viewport()->installEventFilter(this);
    // No sorting or filtering model stands between view and list, so the view's row is also the
    // row in m_model.
    partycells::onRowChosen(m_view, [this](const QModelIndex& index) { openInvoiceMenu(index.row()); });

    m_later = new QTimer(this);
    // Single shot: each updatteLater() leads to one reading at most, not to a repeated one.
    m_later->setSingleShot(true);
    m_later->setInterval(300);
    connect(m_later, &QTimer::timeout, this, &InvoiceListScreen::updatte);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 10);
    body->setSpacing(8);
    body->addLayout(searchRow);
    body->addWidget(filter);
    body->addWidget(m_view, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    m_damaged = new DamagedFileNote(this);
    layout->addWidget(m_damaged);
    layout->addLayout(body, 1);

    // The classified search is kept in a member, so that a toggled box or the timer reads with the
    // same search as the last key. There is no pause here: each change of the text runs the query
    // at once.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_searchValue = reportdata::classifySearch(text);
        updatte();
    });
    connect(m_report, &QPushButton::clicked, this, &InvoiceListScreen::writeDocument);

    setFocusProxy(m_search);
    // The widgets were made without texts, so this gives them their first ones. Both calls have to
    // stay last, as they use nearly every widget made above.
    retranslate();
    updatte();
}

void InvoiceListScreen::readSettings()
{
    // The shop's decimal places and logo as the settings hold them now.
    if (Status loaded = startup::getNOP(m_db); !loaded)
        qWarning().noquote() << objectName() << "decimal places:" << loaded.failure().detail;
    // A failed load and a shop without a logo end the same way, with an empty m_storeImage handed
    // to the documents.
    if (auto shop = settings::load(m_db))
        m_storeImage = shop.value().store_image.value_or(QString());
}

void InvoiceListScreen::updatte()
{
    // This reading covers whatever a waiting updatteLater() was to fetch, so the pending one is
    // dropped instead of querying twice.
    m_later->stop();
    const reportdata::PayTypes types{m_boxes[0]->isChecked(), m_boxes[1]->isChecked(), m_boxes[2]->isChecked(),
                                     m_boxes[3]->isChecked()};
    auto rows = reportdata::listInvoices(m_db, m_side, m_period, m_searchValue, types);
    // Refreshed before the result is tested, so the note is brought up to date after a failed
    // reading as well.
    m_damaged->refresh();
    if (!rows) {
        // What was shown stays; the next change tries again.
        qWarning().noquote() << objectName() << "list:" << rows.failure().detail;
        return;
    }
    m_model->setRows(std::move(rows.value()));
}

void InvoiceListScreen::updatteLater()
{
    // Starting a running timer begins its 300 ms again. Calls at 0 ms and at 200 ms therefore give
    // a single reading, at 500 ms.
    m_later->start();
}

SettleInvoiceMenu* InvoiceListScreen::openInvoiceMenu(int row)
{
    const reportdata::ListedInvoice* invoice = m_model->invoiceAt(row);
    if (!invoice)
        return nullptr;
    // Copied out, because the invoice lies inside the model's list. A new reading can replace that
    // list while the menu is open, so the callback must not hold the pointer.
    const int type = invoice->type;
    auto* menu = new SettleInvoiceMenu(
        this, invoice->id,
        [this, type](SettleInvoiceMenu& m, SettleInvoiceMenu::Item item) {
            if (isSalesSide(m_side))
                runSalesItem(m, item, type);
            else
                runPurchaseItem(m, item);
        },
        isSalesSide(m_side));
    // open() returns at once and the menu deletes itself when closed, so a caller may use the
    // returned pointer only while the menu is open. It is null when the row does not exist.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->open();
    return menu;
}

void InvoiceListScreen::runSalesItem(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item, int factType)
{
    // Built anew for each pick, so a sender given through setPrintSender() counts even for a menu
    // that is already open.
    salesactions::Setup setup;
    setup.screen = this;
    setup.refresh = [this] { updatteLater(); };
    setup.paperType = m_paperType;
    setup.sender = m_sender;
    salesactions::run(menu, item, factType, setup);
}

void InvoiceListScreen::runPurchaseItem(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item)
{
    // Read before any accept(), since closing the menu also leads to its deletion.
    const qint64 id = menu.factId();
    // Becomes null when the screen is destroyed, so a refresh that arrives after that does
    // nothing.
    QPointer<InvoiceListScreen> self(this);
    const auto refresh = [self] {
        if (self)
            self->updatteLater();
    };
    switch (item) {
    // View does not accept the menu here, unlike the cases below.
    case SettleInvoiceMenu::View:
        purchaseactions::view(this, id);
        return;
    // Without the right the menu is left as it is; with it, the menu closes before the purchase
    // screen is pushed.
    case SettleInvoiceMenu::Edit:
        // The purchase screen does not test the edit right itself.
        if (!Home::permitted(&menu, pos::salison12))
            return;
        menu.accept();
        screens::push(this, ScreenId::NewBuyScreen, {id, {}});
        return;
    case SettleInvoiceMenu::Return:
        menu.accept();
        purchaseactions::returnInvoice(this, id, SwitchProvider::instance().isOn1(), refresh);
        return;
    case SettleInvoiceMenu::Cancel:
        menu.accept();
        purchaseactions::cancelInvoice(this, id, SwitchProvider::instance().isOn1(), refresh);
        return;
    // On the purchase side these two do nothing.
    case SettleInvoiceMenu::Print:
    case SettleInvoiceMenu::ItemCount:
        return;
    }
}

void InvoiceListScreen::writeDocument()
{
    if (!isSalesSide(m_side)) {
        auto sheets = reportdata::livePurchaseInvoices(m_db, m_period);
        // A failed query is wrapped as a Result<QString>, so openwritten::open() receives a file
        // or a failure through the same argument and one call handles both. The sales branch below
        // works the same way.
        const Result<QString> written = sheets
            ? beypdfs::allfactb(sheets.value(), m_printDate, m_printTime, m_storeImage)
            : Result<QString>(sheets.failure());
        openwritten::open(this, written, QStringLiteral("purchase invoices document"));
        return;
    }
    auto sheets = reportdata::liveSalesInvoices(m_db, m_period);
    const Result<QString> written = sheets ? shoppdf::allfact(sheets.value(), m_printDate, m_printTime, m_storeImage)
                                           : Result<QString>(sheets.failure());
    openwritten::open(this, written, QStringLiteral("sales invoices document"));
}

void InvoiceListScreen::changeEvent(QEvent* event)
{
    // Qt sends this event when the application's translation changes. Texts set from code do not
    // follow by themselves, so they are set again; no query is run.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void InvoiceListScreen::retranslate()
{
    const bool sales = isSalesSide(m_side);
    // The dates are wrapped to read left to right, which keeps their parts in order inside a
    // right-to-left title.
    m_bar->setTitle((sales ? S::reports_salesInvoicesFrom() : S::reports_purchaseInvoicesFrom()) + QStringLiteral(" ")
                    + bidi::ltr(m_period.from) + QStringLiteral(" ") + S::reports_periodTo() + QStringLiteral(" ")
                    + bidi::ltr(m_period.to) + QStringLiteral(" "));
    m_search->setPlaceholderText(sales ? S::reports_searchSalesInvoices() : S::reports_searchPurchaseInvoices());
    m_report->setText(S::REPORT());
    m_caption->setText(S::reports_showInvoices());
    // Same order as the boxes made in the constructor: cash, credit, card, cheque.
    const QString labels[4] = {S::reports_cash(), S::reports_credit(), S::Card(), S::Check()};
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setText(labels[i]);
}

bool InvoiceListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    // The base filter returns false, so the viewport still gets its own resize event after the
    // columns are sized.
    return QWidget::eventFilter(watched, event);
}

// The weights follow the Column order, number to total, so the total gets twice the share of each
// text column. A new column needs a weight in the same place.
void InvoiceListScreen::sizeColumns()
{
    // A tenth of the width for each text, a fifth for the total.
    tablecolumns::shareWidth(m_view, {1, 1, 1, 1, 2});
}
