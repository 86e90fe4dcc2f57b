/*
 * Runs the counter screen: it owns the sale's state, lays out the views and turns their signals
 * into changes of that state. Domain functions change m_state, and rebuild() then draws the views
 * from it. Codes from the reader and from the search field pass through one queue, m_scans, to
 * handleBarcodeScan(), whereas a row chosen in the drop-down goes to addSearchRow(). The
 * constructor reads the state before it creates the reader and the views. Showing and hiding the
 * page decide whether the reader listens.
 */
#include "ui/counter/shop.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/cartedit.h"
#include "domain/counter/carttotals.h"
#include "domain/counter/counterstartup.h"
#include "domain/counter/parkedcarts.h"
#include "domain/counter/pricing.h"
#include "domain/counter/productsearch.h"
#include "domain/counter/salenames.h"
#include "domain/counter/scan.h"
#include "platform/barcode/barcodescannerservice.h"
#include "platform/sound/scanbeep.h"
#include "ui/counter/cartactions.h"
#include "ui/counter/checkoutkeys.h"
#include "ui/counter/counterclients.h"
#include "ui/counter/countermenu.h"
#include "ui/counter/countersources.h"
#include "ui/counter/countertoolrow.h"
#include "ui/counter/debtsettlement.h"
#include "ui/counter/editinvoicedialog.h"
#include "ui/counter/lineeditordialog.h"
#include "ui/counter/parkedcartsdialog.h"
#include "ui/counter/priceselector.h"
#include "ui/counter/productpickers.h"
#include "ui/counter/productsearchfield.h"
#include "ui/counter/quickaddproductdialog.h"
#include "ui/counter/stockdialogs.h"
#include "ui/returns/cancelinvoicedialog.h"
#include "ui/returns/returnentry.h"
#include "ui/scanning/billheader.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/scanning/carttableview.h"
#include "ui/scanning/readerguard.h"
#include "ui/scanning/searchfocus.h"
#include "ui/scanning/searchkeys.h"
#include "ui/scanning/searchresults.h"
#include "ui/scanning/statisticsbar.h"
#include "ui/shell/alternativeglobalshortcuts.h"
#include "ui/shell/exitdialogservice.h"
#include "ui/shell/home.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screenappbar.h"
#include "ui/shell/screenframe.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/advancedbutton.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/dialogs.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One date for all counters, set to today on first use and kept until the program ends. Each new
// Shop overwrites it with the date its start-up read gives.
QString& saleDate()
{
    static QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    return date;
}

// The search row's pack question starts with five blanks.
const QString rowQuestionIndent = QStringLiteral("     ");

} // namespace

QString Shop::dateStr()
{
    return saleDate();
}

void Shop::setDateStr(const QString& date)
{
    saleDate() = date;
}

// The steps depend on each other: the right to edit settles the invoice number, the number settles
// the state, and the views are built from that state. The views exist before they are connected,
// and the first rebuild() comes last.
Shop::Shop(qint64 factId, QWidget* parent)
    : QWidget(parent)
    , m_factId(factId)
    , m_scans([this](const QString& code) { handleBarcodeScan(code); })
{
    setObjectName(QStringLiteral("Shop"));

    // Whatever way the counter is opened on an invoice, a user without the
    // edit right gets a new sale.
    if (m_factId != 0 && !account::allowed(pos::salison2)) {
        m_factId = 0;
        m_editRefused = true;
    }
    // Every read is made before the reader starts, so that the first scan
    // already meets the shop's settings.
    const QDateTime now = QDateTime::currentDateTime();
    // The categories wait for the counter to be on the screen (eventFilter).
    const counter::CounterStart start = counter::initStateButCategories(pos::sqldb(), m_state, m_factId, now);
    // A failed read is logged and the counter opens all the same.
    for (const Failure& f : start.failures)
        qWarning().noquote() << "counter start-up:" << f.detail;
    pos::decimalplaces = m_state.decimalplaces;
    setDateStr(start.dateStr);
    // Opened on an invoice, the counter shows the date from the start-up read. Today's date, in
    // western digits, is kept so that rebuild() can return to it when the edit ends.
    if (m_state.editMode)
        m_dateBeforeEdit = pos::arabicToEnglishNumbers(now.date().toString(QStringLiteral("yyyy-MM-dd")));

    // The reader's codes go into the queue and not straight to the handler, so that they keep
    // their turn with codes entered in the search field.
    m_barcodeService = new BarcodeScannerService([this](const QString& code) { m_scans.push(code); }, this);
    buildView();
    connectViews();
    m_readerGuard = new ReaderGuard(this, m_barcodeService, this);
    rebuild();
}

Shop::~Shop()
{
    // The reader's callback pushes into m_scans, which is destroyed as soon as this body ends, so
    // the reader is shut down first.
    m_barcodeService->dispose();
}

// Stacks app bar, header, tool row, cart and statistics in one column, with the cart taking the
// spare height. The drop-down is a child of the body outside that column, so no layout moves it
// and placeOverlays() has to.
void Shop::buildView()
{
    const screenframe::Frame frame =
        screenframe::build(this, QStringLiteral("counterBody"), [this](int number) { runFunctionKey(number); });
    m_body = frame.body;
    m_keys = frame.keys;
    QVBoxLayout* column = frame.column;
    m_appBar = new ScreenAppBar(QStringLiteral("counter"), countersources::keyText, m_body);
    column->addWidget(m_appBar);
    // Made before the header, which takes it in as one of its parts.
    m_priceSelector = new PriceSelector(m_body);
    m_header = new BillHeader(countersources::headerTexts([this] { return m_state.returnMode; }), m_priceSelector, m_body);
    column->addWidget(m_header);
    m_toolRow = new CounterToolRow(m_barcodeService, m_body);
    column->addWidget(m_toolRow);
    m_cartModel = new CartTableModel(countersources::cart(m_state), this);
    m_cart = new CartTableView(m_cartModel, m_body);
    m_cart->setOptionalColumns(m_state.showUnitColumn, m_state.showTaxColumn);
    column->addWidget(m_cart, 1);
    m_statistics = new StatisticsBar([] { return S::TotalTax(); }, m_body);
    column->addWidget(m_statistics);

    m_searchResults = new SearchResultsPopup(countersources::searchResults(m_state), m_body);
    m_searchResults->hide();

    m_pickers = new ProductPickers(*this, m_body);
    // Needs the customers button, so the tool row has to exist by now.
    m_clients = new CounterClients(*this, m_body, m_toolRow->customersButton());

    m_menu = countermenu::build(this);
    // The keys' gaps are read on the barcode reader's clock.
    m_searchKeys = new SearchKeys(
        m_toolRow->searchField(), [this] { return m_barcodeService->now(); }, [this] { runNameSearch(); }, this);
    m_searchFocus = new SearchFocus(this, m_toolRow->searchField(), this);
    // Focus given to the page as a whole lands in the search field.
    setFocusProxy(m_toolRow->searchField());
}

// Most handlers follow one pattern: change m_state through a domain function, tell a failure, then
// rebuild(). Connected once, from the constructor, after buildView() has made every sender.
void Shop::connectViews()
{
    connect(m_appBar, &ScreenAppBar::backTapped, this, &Shop::requestLeave);
    connect(m_appBar, &ScreenAppBar::functionKeyTapped, this, &Shop::runFunctionKey);
    connect(m_appBar, &ScreenAppBar::menuTapped, this, &Shop::showMenu);
    // The number stored in the action's data says which entry was picked.
    connect(m_menu, &QMenu::triggered, this,
            [this](QAction* action) { countermenu::handlePopupSelection(*this, action->data().toInt()); });
    connect(m_header, &BillHeader::dateTapped, this, &Shop::handleDateTap);
    connect(m_priceSelector, &PriceSelector::levelTapped, this, [this](int level) {
        if (Status done = counter::handlePriceSelection(pos::sqldb(), m_state, level); !done)
            showFailure(done.failure());
        // Redrawn after a failure too, so that the selector shows the level the state really
        // holds.
        rebuild();
    });

    connect(m_toolRow, &CounterToolRow::functionKeyTapped, this, &Shop::runFunctionKey);
    connect(m_toolRow, &CounterToolRow::addProductTapped, this, [this] { QuickAddProductDialog::run(*this); });
    connect(m_toolRow, &CounterToolRow::customersTapped, m_clients, &CounterClients::customersTapped);
    connect(m_toolRow, &CounterToolRow::customersLongPressed, this, &Shop::clearClient);
    connect(m_toolRow, &CounterToolRow::allProductsTapped, m_pickers, &ProductPickers::allProductsTapped);

    ProductSearchField* search = m_toolRow->searchField();
    connect(search, &QLineEdit::textEdited, this, &Shop::searchEdited);
    connect(search, &QLineEdit::returnPressed, this, &Shop::searchSubmitted);
    // The arrow keys do nothing while the drop-down is hidden, so no row can be chosen unseen.
    connect(search, &ProductSearchField::moveInResults, this, [this](int step) {
        if (m_searchResults->isVisible())
            m_searchResults->move(step);
    });
    connect(search, &ProductSearchField::closeResults, this, &Shop::closeSearchResults);
    connect(m_searchResults, &SearchResultsPopup::rowChosen, this, &Shop::addSearchRow);

    connect(m_cart, &CartTableView::deleteTapped, this, [this](int row) {
        counter::deleteLine(m_state, row);
        rebuild();
    });
    connect(m_cart, &CartTableView::clearTapped, this, [this] {
        if (Status cleared = counter::clearCart(pos::sqldb(), m_state); !cleared)
            showFailure(cleared.failure());
        rebuild();
    });
    connect(m_cart, &CartTableView::quantityTapped, this, [this](int row) { cartactions::editQuantity(*this, row); });
    connect(m_cart, &CartTableView::priceTapped, this, [this](int row) { cartactions::editPrice(*this, row); });
    connect(m_cart, &CartTableView::lineTapped, this, [this](int row) { LineEditorDialog::run(*this, row); });

    connect(&SwitchProvider::instance(), &SwitchProvider::changed, this, &Shop::rebuild);
}

// Lends the counter to the returns code. The result points into this Shop and must not outlive it;
// the date is the one in force at the call.
returnentry::Counter Shop::returnSide()
{
    return {.screen = this, .state = &m_state, .reader = m_barcodeService, .date = dateStr(), .rebuild = [this] {
                rebuild();
            }};
}

// Draws everything from m_state and may be called at any time after the views exist. What a view
// shows must therefore be in the state first, or the next call replaces it.
void Shop::rebuild()
{
    // The edit has ended: the date from before it returns, ahead of the header that shows it. The
    // reset makes this happen once per edit.
    if (m_dateBeforeEdit && !m_state.editMode) {
        setDateStr(*m_dateBeforeEdit);
        m_dateBeforeEdit.reset();
    }
    const double total = counter::calctotal(m_state);
    m_appBar->setTitle(counter::titleText(m_state));
    m_header->showBill(m_state.amilname, m_state.editMode, m_state.factNumber, dateStr());
    m_priceSelector->showLevel(m_state.priceLevel, m_state.priceMode);
    m_toolRow->showSlot(m_state.basketSlot);
    m_cartModel->refresh();
    m_statistics->showFigures(countersources::figures(m_state, total));
    m_searchResults->setVisible(m_state.searchOpen);
    // A panel opened before the counter's first paint shows the categories too.
    if (m_state.panelOpen || m_state.favouritesOpen)
        readCategories();
    // After the categories are read, so that an open panel can show them in this same pass.
    m_pickers->rebuild();
    m_clients->rebuild();
    placeOverlays();
}

// May be called repeatedly, from the delayed start-up step and from rebuild(). A failure is only
// logged, since it comes while the user is doing something else.
void Shop::readCategories()
{
    if (Status read = counter::classesOnce(pos::sqldb(), m_state); !read)
        qWarning().noquote() << "counter start-up:" << read.failure().detail;
}

bool Shop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == m_toolRow->searchField()) {
        // Removed at the first paint, so the delayed reads are started once and later paints cost
        // nothing extra.
        watched->removeEventFilter(this);
        // Once the counter is on the screen (its paint ends before this
        // runs), not before it: the names the short searches read (a large
        // catalogue takes tens of milliseconds; a key typed before then
        // reads them itself), then, behind whatever came meanwhile (a key
        // typed at once), the categories, which no screen shows before a
        // panel opens.
        QTimer::singleShot(0, this, [this] {
            (void)counter::salenames::warm(pos::sqldb());
            QTimer::singleShot(0, this, [this] { readCategories(); });
        });
    }
    // The paint event is passed on, so the field is still drawn.
    return QWidget::eventFilter(watched, event);
}

// Used when an invoice is opened for editing in a counter already running; the state has to be in
// edit mode by now, or rebuild() puts the old date back at once.
void Shop::showEditedInvoice(const QString& invoiceDate)
{
    // Kept from the first invoice alone. With the counter on the 10th, opening a bill of the 2nd
    // and then one of the 5th still leads back to the 10th.
    if (!m_dateBeforeEdit)
        m_dateBeforeEdit = dateStr();
    setDateStr(invoiceDate);
    rebuild();
}

void Shop::placeOverlays()
{
    // The drop-down hangs under the tool row, so that it never hides the
    // field typed into.
    const QSize size = m_body->size();
    // In a body of 1000 by 800 the drop-down starts at x 476 and measures 300 by 360.
    m_searchResults->setGeometry(int(size.width() / 2.1), m_toolRow->geometry().bottom() + 2,
                                 size.width() * 30 / 100, size.height() * 45 / 100);
    m_searchResults->raise();
    m_pickers->place();
    m_clients->place();
}

// The one entry for function keys, whether pressed on the keyboard or tapped in the app bar or
// tool row. Numbers other than 1 to 7 do nothing.
void Shop::runFunctionKey(int number)
{
    switch (number) {
    case 1:
        checkoutkeys::fastSale(*this);
        return;
    case 2:
        checkoutkeys::fastSaleAndPrint(*this);
        return;
    case 3:
        cancelinvoice::defact(this, 0, windowSize(), m_barcodeService, isOn(), [] {});
        return;
    case 4:
        editinvoicedialog::edfact(*this);
        return;
    case 5:
        debtsettlement::tasdidamil(*this, windowSize(), isOn());
        return;
    case 6:
        salesbaskets();
        return;
    case 7:
        checkoutkeys::pay(*this);
        return;
    default:
        return;
    }
}

// Takes one code from the queue and acts on what came of it. The cart is redrawn after a line was
// added, directly or from an opened pack; the other outcomes end in a message or in nothing.
void Shop::handleBarcodeScan(const QString& code)
{
    auto scanned = counter::handleBarcodeScan(pos::sqldb(), m_state, code);
    if (!scanned) {
        showFailure(scanned.failure());
        return;
    }
    switch (scanned.value().outcome) {
    case counter::ScanOutcome::Ignored:
        // Ignored covers two cases: a code whose product was found but not added is passed over in
        // silence, and an unknown one is told.
        if (!scanned.value().found)
            codeNotFound(code);
        return;
    case counter::ScanOutcome::Added:
        rebuild();
        return;
    case counter::ScanOutcome::Short:
        stockdialogs::showShortage(this);
        return;
    case counter::ScanOutcome::AskPack:
        // A refusal leaves everything as it was: no pack is opened and no line added.
        if (!stockdialogs::askPackOpening(this, S::LessQunt2() + scanned.value().packUnit))
            return;
        if (Status opened = counter::openPackAndAdd(pos::sqldb(), m_state, scanned.value()); !opened) {
            // Stock may be short for the pack as well; that gets the shortage notice in place of
            // the general error dialog.
            if (opened.failure().key == QLatin1String("LessQunt"))
                stockdialogs::showShortage(this);
            else
                showFailure(opened.failure());
            return;
        }
        rebuild();
        return;
    }
}

void Shop::codeNotFound(const QString& code)
{
    // A text that is no code (a name) is not told; one typed stays in the
    // field, to be corrected or searched for.
    if (searchkeys::readsAsCode(code))
        searchkeys::sayCodeNotFound(this, code);
    ProductSearchField* search = m_toolRow->searchField();
    // A code from the reader is not written into the field, and neither is a typed one if the user
    // has begun a new text meanwhile, as that would overwrite it.
    if (m_scans.origin() == counter::ScanQueue::Origin::SearchField && search->text().isEmpty()) {
        searchkeys::keepInField(search, code);
        m_state.searchController.text = code;
    }
}

void Shop::searchEdited()
{
    // What is typed now is no longer what the row was chosen from: a code
    // scanned into the field must not add the row moved to before.
    m_searchResults->clearChoice();
    m_searchKeys->edited();
}

// Searches for the text now in the field and opens the drop-down if anything was found.
void Shop::runNameSearch()
{
    // Emptied before the query, so that a failed search closes the drop-down and leaves no rows of
    // an earlier text to choose from.
    m_state.searchResults.clear();
    auto found = counter::getprouducttable(pos::sqldb(), m_state, m_toolRow->searchField()->text());
    if (!found)
        qWarning().noquote() << "counter search:" << found.failure().detail;
    else
        for (const Row& row : found.value())
            m_state.searchResults.append(row.toMap());
    m_state.searchOpen = !m_state.searchResults.isEmpty();
    showSearchResults();
}

void Shop::showSearchResults()
{
    // The drop-down alone changes: the cart, totals and panels stay as they
    // are, so a keystroke repaints only it.
    m_searchResults->refresh();
    m_searchResults->setVisible(m_state.searchOpen);
    if (m_state.searchOpen)
        m_searchResults->raise();
}

// Enter has two meanings: with a row moved to in the open drop-down it adds that row, otherwise it
// sends the text on as a code.
void Shop::searchSubmitted()
{
    const SearchKeys::Enter enter = m_searchKeys->entered();
    if (m_searchResults->isVisible() && m_searchResults->currentRow() >= 0) {
        addSearchRow(m_searchResults->currentRow());
        return;
    }
    const QString code = enter.code;
    // Enter came while a search was still due, so the drop-down does not match the text yet.
    if (enter.searchWaited) {
        if (searchkeys::readsAsCode(code)) {
            // A scanner's code: the drop-down its first key opened shows the
            // names of that key alone, and closes as the code lands.
            m_state.searchResults.clear();
            m_state.searchOpen = false;
            showSearchResults();
        } else {
            // A name typed fast: its rows show, as after a pause.
            runNameSearch();
        }
    }
    // Emptied before the push, because codeNotFound() puts an unknown code back only into an empty
    // field. The code was copied above and is not lost.
    clearSearch();
    // The code goes the scanner's way, in turn with the scans.
    m_scans.push(code, counter::ScanQueue::Origin::SearchField);
}

// Adds one found product, with a click or with Enter. Unlike a scan, the outcome ends the search:
// apart from a failed add, every path reaches the two calls at the end, which empty the field and
// close the drop-down.
void Shop::addSearchRow(int row)
{
    // Also covers a row number that no longer fits the results.
    if (row < 0 || row >= m_state.searchResults.size())
        return;
    const Row product = counter::searchResultRow(m_state.searchResults.at(row));
    auto added = counter::addSearchResult(pos::sqldb(), m_state, product);
    if (!added) {
        // The add stops where it failed; what it did stays.
        qWarning().noquote() << "counter search add:" << added.failure().detail;
        return;
    }
    const bool beep = m_state.soundsOn != 0;
    switch (added.value().outcome) {
    // No redraw is needed in these cases, as closeSearchResults() below rebuilds the counter.
    case counter::ScanOutcome::Ignored:
        break;
    case counter::ScanOutcome::Added:
        if (beep)
            exportexcel::play_tick();
        break;
    case counter::ScanOutcome::Short:
        // Closed ahead of the notice, so that the drop-down is not left open behind it.
        closeSearchResults();
        stockdialogs::showShortage(this);
        break;
    case counter::ScanOutcome::AskPack:
        // Saying no adds nothing but still ends the search, by way of the calls after the switch.
        if (!stockdialogs::askPackOpening(this, rowQuestionIndent + S::LessQunt2() + added.value().packUnit))
            break;
        if (Status opened = counter::openPackAndAdd(pos::sqldb(), m_state, added.value(), counter::PackRows::Any);
            !opened) {
            if (opened.failure().key == QLatin1String("LessQunt"))
                stockdialogs::showShortage(this);
            else
                qWarning().noquote() << "counter search add:" << opened.failure().detail;
            break;
        }
        rebuild();
        if (beep)
            exportexcel::play_tick();
        break;
    }
    clearSearch();
    closeSearchResults();
}

void Shop::clearSearch()
{
    // clear() emits no textEdited, so searchEdited() does not run and no new search starts. The
    // state keeps its own copy of the text, which has to be emptied along with the field.
    m_toolRow->searchField()->clear();
    m_state.searchController.text.clear();
}

void Shop::focusSearch()
{
    m_toolRow->searchField()->setFocus(Qt::OtherFocusReason);
}

// The flag alone changes and the found rows stay in the state; rebuild() then hides the drop-down.
void Shop::closeSearchResults()
{
    m_state.searchOpen = false;
    rebuild();
}

void Shop::clearClient()
{
    if (Status cleared = counter::clearClient(pos::sqldb(), m_state); !cleared)
        showFailure(cleared.failure());
    rebuild();
}

void Shop::showMenu()
{
    // Filled anew at each opening, then shown with its top left corner at the lower left corner of
    // the button.
    countermenu::fill(m_menu);
    QToolButton* button = m_appBar->menuButton();
    m_menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void Shop::salesbaskets()
{
    ParkedCartsDialog::run(*this);
}

void Shop::handleDateTap()
{
    // Two conditions must hold: the user's right, and the counter's own setting, which refuses
    // without a word.
    if (!Home::permitted(this, pos::salison5))
        return;
    if (!m_state.allowDateChange)
        return;
    // The text is read in the same pattern in which saleDate() writes it. The new date is stored
    // and the header redrawn from the dialog's callback, so closing the calendar without a choice
    // changes nothing.
    CalendarDialog dialog(this, QDate::fromString(dateStr(), QStringLiteral("yyyy-MM-dd")), [this](const QString& date) {
        setDateStr(date);
        rebuild();
    });
    dialog.exec();
}

// Reached from the back button and from the leave guard set up in showEvent(). The function passed
// on stores all baskets and hands a failure back; the empty status at its end means success.
void Shop::requestLeave()
{
    ExitDialogService::onWillPop(this, [this]() -> Status {
        auto stored = counter::saveallbaskets(m_state);
        if (!stored)
            return stored.failure();
        return {};
    });
}

QSize Shop::windowSize() const
{
    // The size of the whole top-level window, which may be larger than this page.
    return window()->size();
}

bool Shop::isOn() const
{
    return SwitchProvider::instance().isOn();
}

// The technical detail goes to the log and the readable text to the user.
void Shop::showFailure(const Failure& failure)
{
    qWarning().noquote() << "counter:" << failure.detail;
    dialogs::showError(this, S::alert(), failure.userText());
}

void Shop::changeEvent(QEvent* event)
{
    // Texts set by rebuild() stay in the old language until it runs again.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

void Shop::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // These steps belong to the first show; later ones, on returning from another page, go
    // straight to the placing and the reader.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The search field takes the focus when the counter opens.
        m_toolRow->searchField()->setFocus();
        // The refusal was noted in the constructor, when there was no page on the screen yet to
        // show it over.
        if (m_editRefused)
            Home::notacces(this);
        screenframe::guardLeaving(this, [this] { requestLeave(); });
        // What the first paint leaves for later (eventFilter): a timer of
        // no delay would run before the paint, which the window system
        // asks for a few milliseconds after the show.
        m_toolRow->searchField()->installEventFilter(this);
    }
    placeOverlays();
    // A counter under another page takes no scans; shown again, it does.
    m_readerGuard->sync();
}

void Shop::hideEvent(QHideEvent* event)
{
    // The counterpart of the sync in showEvent(): a hidden counter must not add products scanned
    // for another page.
    m_barcodeService->stopListening();
    QWidget::hideEvent(event);
}

void Shop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    // Both bars get the same height, worked out from the new height of the page. The overlays
    // follow, since no layout resizes them.
    m_header->setFixedHeight(screenframe::barHeight(h));
    m_toolRow->setFixedHeight(screenframe::barHeight(h));
    placeOverlays();
}
