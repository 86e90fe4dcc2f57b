/*
 * Runs the purchase screen, where products are gathered into a basket held in m_state and each
 * line can be changed. Scans, searches and taps alter m_state, mostly through the purchases
 * functions, and rebuild() then brings the views in line with it. The constructor depends on its
 * order: the state is loaded first, then the reader service is made, then the views that use both.
 * A finished purchase is cleared by a short timer, and a scan or function key that arrives earlier
 * completes that reset before doing its own work.
 */
#include "ui/purchases/newbuyscreen.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/purchases/basket.h"
#include "domain/purchases/picks.h"
#include "domain/purchases/startup.h"
#include "platform/barcode/barcodescannerservice.h"
#include "platform/sound/scanbeep.h"
#include "ui/purchases/moderninventorydialog.h"
#include "ui/purchases/purchasekeys.h"
#include "ui/purchases/purchasepickers.h"
#include "ui/purchases/purchasesources.h"
#include "ui/purchases/purchasesuppliers.h"
#include "ui/purchases/purchasetoolrow.h"
#include "ui/purchases/quickproductdialog.h"
#include "ui/purchases/renamedialog.h"
#include "ui/scanning/billheader.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/scanning/carttableview.h"
#include "ui/scanning/quickeditdialog.h"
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
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/emptybasket.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The second repaint after a line changed, and the wait of the reset.
constexpr int settleMs = 300;

} // namespace

// An invoiceToEdit of zero means a new purchase; another number names the saved purchase to load.
NewBuyScreen::NewBuyScreen(qint64 invoiceToEdit, QWidget* parent)
    : QWidget(parent)
    , m_invoiceToEdit(invoiceToEdit)
{
    setObjectName(QStringLiteral("NewBuyScreen"));

    // Whatever way the screen is opened on a saved purchase, a user without
    // the edit right gets a new purchase.
    bool editRefused = false;
    if (m_invoiceToEdit != 0 && !account::allowed(pos::salison12)) {
        m_invoiceToEdit = 0;
        editRefused = true;
    }
    // Every read, the saved purchase's included, is made before the reader
    // starts, so that no scan enters a basket the load would empty.
    const purchases::PurchaseStart start =
        purchases::initState(pos::sqldb(), m_state, m_invoiceToEdit, QDateTime::currentDateTime());
    // Start-up failures are logged and do not stop the screen from opening; it goes on with what
    // m_state holds.
    for (const Failure& f : start.failures)
        qWarning().noquote() << "purchase start-up:" << f.detail;
    // Copied to the shared setting, which resetForNextPurchase() reads later. The line dialog can
    // overwrite it with its own settings read.
    pos::decimalplaces = m_state.decimalplaces;
    // Only remembered here. The screen is still being constructed and cannot be popped yet, so the
    // first showEvent() acts on it.
    m_invoiceRefused = start.invoiceRefused;
    // Queued so that the message appears once the event loop runs and the constructor has
    // finished. With this screen as context, the call is dropped if the screen is destroyed first.
    if (editRefused)
        QTimer::singleShot(0, this, [this] { Home::notacces(this); });

    // Made before buildView(), which hands the service to the tool row and uses its clock for the
    // search keys.
    m_barcodeService = new BarcodeScannerService([this](const QString& code) { handleBarcodeScan(code); }, this);
    buildView();
    connectViews();
    m_readerGuard = new ReaderGuard(this, m_barcodeService, this);
    rebuild();
}

NewBuyScreen::~NewBuyScreen()
{
    // The scan callback captures this screen. Child objects are deleted only after the screen's
    // own members are gone, so the service is disposed of here, while m_state still exists.
    m_barcodeService->dispose();
}

void NewBuyScreen::buildView()
{
    const screenframe::Frame frame =
        screenframe::build(this, QStringLiteral("purchaseBody"), [this](int number) { runFunctionKey(number); });
    m_body = frame.body;
    m_keys = frame.keys;
    QVBoxLayout* column = frame.column;
    // The clock's hours and minutes at 30 points, its separator at 28.
    ScreenAppBar::Options bar;
    bar.clock = {false, 30, 28};
    bar.f5FocusHolder = true;
    m_appBar = new ScreenAppBar(QStringLiteral("purchase"), purchasesources::keyText, m_body, bar);
    column->addWidget(m_appBar);
    m_header = new BillHeader(purchasesources::headerTexts(), nullptr, m_body);
    column->addWidget(m_header);
    m_toolRow = new PurchaseToolRow(m_barcodeService, m_body);
    column->addWidget(m_toolRow);
    m_basketModel = new CartTableModel(purchasesources::basket(m_state), this);
    m_basket = new CartTableView(m_basketModel, m_body);
    m_basket->setObjectName(QStringLiteral("purchaseBasket"));
    m_basket->setOptionalColumns(m_state.showUnitColumn, false);
    column->addWidget(m_basket, 1);
    m_statistics = new StatisticsBar([] { return S::Total(); }, m_body);
    column->addWidget(m_statistics);

    // The popup is a child of the body but is not put in the column, so no layout places it;
    // placeOverlays() does that by hand. Its visibility follows m_state.searchResultsVisible at
    // each rebuild().
    m_searchResults = new SearchResultsPopup(purchasesources::searchResults(m_state), m_body);
    m_searchResults->hide();

    // Made after the tool row, whose suppliers button it needs, and before the constructor's first
    // rebuild(), which uses both helpers without a check.
    m_suppliers = new PurchaseSuppliers(*this, m_body, m_toolRow->suppliersButton());
    m_pickers = new PurchasePickers(*this, m_body);

    m_reset = new QTimer(this);
    // Single-shot, so one awa() gives at most one reset, and an active timer is what
    // resetPending() reports.
    m_reset->setSingleShot(true);
    m_reset->setInterval(settleMs);
    connect(m_reset, &QTimer::timeout, this, &NewBuyScreen::resetForNextPurchase);
    // The keys' gaps are read on the barcode reader's clock.
    m_searchKeys = new SearchKeys(
        m_toolRow->searchField(), [this] { return m_barcodeService->now(); }, [this] { runNameSearch(); }, this);
    m_searchFocus = new SearchFocus(this, m_toolRow->searchField(), this);
    // Giving the focus to the screen itself lands in the search field.
    setFocusProxy(m_toolRow->searchField());
}

void NewBuyScreen::connectViews()
{
    connect(m_appBar, &ScreenAppBar::backTapped, this, &NewBuyScreen::requestLeave);
    connect(m_appBar, &ScreenAppBar::functionKeyTapped, this, &NewBuyScreen::runFunctionKey);
    connect(m_appBar, &ScreenAppBar::menuTapped, this, [this] { purchasekeys::menu(*this); });
    connect(m_header, &BillHeader::dateTapped, this, &NewBuyScreen::handleDateTap);

    connect(m_toolRow, &PurchaseToolRow::suppliersTapped, m_suppliers, &PurchaseSuppliers::suppliersTapped);
    connect(m_toolRow, &PurchaseToolRow::suppliersLongPressed, m_suppliers, &PurchaseSuppliers::clearChosen);
    connect(m_toolRow, &PurchaseToolRow::allProductsTapped, m_pickers, &PurchasePickers::allProductsTapped);
    // Goes through the function key rather than straight to the payment, so the pending reset and
    // the empty-basket check apply to the button as well.
    connect(m_toolRow, &PurchaseToolRow::payTapped, this, [this] { runFunctionKey(7); });

    BarcodeAwareTextField* search = m_toolRow->searchField();
    // textEdited reports typing only, so clearSearch() empties the field without starting a
    // search.
    connect(search, &QLineEdit::textEdited, this, &NewBuyScreen::searchEdited);
    connect(search, &QLineEdit::returnPressed, this, &NewBuyScreen::searchSubmitted);
    connect(m_searchResults, &SearchResultsPopup::rowChosen, this, &NewBuyScreen::addSearchRow);

    connect(m_basket, &CartTableView::deleteTapped, this, [this](int row) {
        purchases::deleteLineAt(m_state, row);
        rebuild();
    });
    connect(m_basket, &CartTableView::clearTapped, this, [this] {
        // A failure is only logged, and the views are refreshed either way to show what m_state
        // now holds.
        if (Status cleared = purchases::clearList(pos::sqldb(), m_state); !cleared)
            qWarning().noquote() << "purchase number:" << cleared.failure().detail;
        rebuild();
    });
    connect(m_basket, &CartTableView::quantityTapped, this, &NewBuyScreen::editQuantity);
    // The price cell has no dialog of its own: it is part of the row.
    connect(m_basket, &CartTableView::priceTapped, this, &NewBuyScreen::openLineDialog);
    connect(m_basket, &CartTableView::lineTapped, this, &NewBuyScreen::openLineDialog);
    connect(m_basket, &CartTableView::lineLongPressed, this, &NewBuyScreen::renameLine);

    // The provider is shared with the rest of the program; Qt drops this connection when the
    // screen is destroyed.
    connect(&SwitchProvider::instance(), &SwitchProvider::changed, this, &NewBuyScreen::rebuild);
}

// Brings the views in line with m_state. A handler that only sets a flag, such as
// searchResultsVisible, changes nothing on screen until it calls this. The total is worked out
// first because the statistics bar is given it, and the overlays are placed last, after their
// visibility and contents are settled.
void NewBuyScreen::rebuild()
{
    const double total = purchases::calctotal(m_state, m_state.decimalplaces);
    m_appBar->setTitle(purchasesources::titleText(m_state));
    m_header->showBill(m_state.supplierName, m_state.editMode, m_state.invoiceNumber, m_state.purchaseDate);
    m_basketModel->refresh();
    m_statistics->showFigures(purchasesources::figures(m_state, total));
    m_searchResults->setVisible(m_state.searchResultsVisible);
    m_pickers->rebuild();
    m_suppliers->rebuild();
    placeOverlays();
}

void NewBuyScreen::upda()
{
    rebuild();
    // The second pass comes 300 ms after the first and is dropped if the screen has been destroyed
    // by then.
    QTimer::singleShot(settleMs, this, &NewBuyScreen::rebuild);
}

// Only starts the wait; the work is done in resetForNextPurchase(). Calling it again while waiting
// starts the 300 ms anew: calls at 0 and 200 ms give one reset at 500 ms.
void NewBuyScreen::awa()
{
    m_reset->start();
}

void NewBuyScreen::resetForNextPurchase()
{
    // This is the purchases function, not the method of the same name above. If it fails, the
    // failure is logged and the steps below still run.
    if (Status reset = purchases::awa(pos::sqldb(), m_state, pos::decimalplaces); !reset)
        qWarning().noquote() << "purchase number:" << reset.failure().detail;
    rebuild();
    m_searchFocus->restore();
    // Emitted last, so that listeners find the new state, the refreshed views and the restored
    // focus.
    Q_EMIT resetDone();
}

bool NewBuyScreen::resetPending() const
{
    return m_reset->isActive();
}

void NewBuyScreen::resetNowIfPending()
{
    if (!m_reset->isActive())
        return;
    // Stopped before the reset, otherwise the timer would fire later and clear the purchase the
    // user has just begun.
    m_reset->stop();
    resetForNextPurchase();
}

void NewBuyScreen::placeOverlays()
{
    const QSize window = windowSize();
    // In a window of 1366 by 768 the popup gets x = int(1366 / 2.1) = 650 and y = int(768 / 6.8) +
    // 5 = 117, with a width of 409 and a height of 345. The figures follow the window, so this
    // runs again on each resize.
    m_searchResults->setGeometry(int(window.width() / 2.1), int(window.height() / 6.8) + 5, window.width() * 30 / 100,
                                 window.height() * 45 / 100);
    m_searchResults->raise();
    m_suppliers->place();
    m_pickers->place();
}

// Function keys, the app bar's taps and the pay button all arrive here, so a rule added to a
// number holds for each of them.
void NewBuyScreen::runFunctionKey(int number)
{
    resetNowIfPending();
    // Read after the pending reset, so it describes the purchase now on screen and not the
    // finished one.
    const bool empty = m_state.basketProductIds.isEmpty();
    switch (number) {
    case 1:
        addbuttton();
        return;
    case 2:
        // Return mode shows the empty-basket notice here even when the basket has lines. Key 7
        // differs: there return mode lets an empty basket through to the payment.
        if (empty || m_state.returnMode) {
            pos::showemptbasket(this, windowSize());
            return;
        }
        purchasekeys::confirmAndPrint(*this);
        return;
    case 3:
        purchasekeys::cancelInvoice(*this);
        return;
    case 4:
        purchasekeys::editInvoice(*this);
        return;
    case 5:
        purchasekeys::supplierPayment(*this);
        return;
    case 7:
        // Pay hides the product panel, whatever the basket holds.
        m_state.productPanelVisible = false;
        rebuild();
        if (empty && !m_state.returnMode) {
            pos::showemptbasket(this, windowSize());
            return;
        }
        purchasekeys::pay(*this);
        return;
    // Numbers without a case, such as 6, do nothing themselves, though a pending reset has already
    // been completed.
    default:
        return;
    }
}

void NewBuyScreen::addbuttton()
{
    QuickProductDialog::run(*this);
}

// Returns true only when the code put something in the basket. A failed read and an unknown code
// both give false, which searchSubmitted() takes as the sign to put the text back in the field.
bool NewBuyScreen::handleBarcodeScan(const QString& code)
{
    // Comes first so that the scanned product enters the next purchase and is not wiped with the
    // finished one.
    resetNowIfPending();
    auto added = purchases::handleBarcodeScan(pos::sqldb(), m_state, code);
    if (!added) {
        // A failed read leaves the basket as it was.
        qWarning().noquote() << "purchase scan:" << added.failure().detail;
        return false;
    }
    if (added.value()) {
        rebuild();
        return true;
    }
    // A text that is no code (a name) is not told.
    if (searchkeys::readsAsCode(code))
        searchkeys::sayCodeNotFound(this, code);
    return false;
}

void NewBuyScreen::searchEdited()
{
    // The chosen row belongs to the results of the earlier text, so it is dropped before the new
    // keystroke is handled.
    m_searchResults->clearChoice();
    m_searchKeys->edited();
}

void NewBuyScreen::runNameSearch()
{
    m_state.searchController.text = m_toolRow->searchField()->text();
    auto found = purchases::getprouducttable(pos::sqldb(), m_state.searchController.text);
    if (!found) {
        qWarning().noquote() << "purchase search:" << found.failure().detail;
        // After a failed search the previous results and the popup's visibility stay as they were.
        return;
    }
    m_state.searchResults = std::move(found.value());
    // The popup opens only when there are rows, so a search that finds nothing closes one that was
    // open.
    m_state.searchResultsVisible = !m_state.searchResults.rows.isEmpty();
    m_searchResults->refresh();
    rebuild();
}

void NewBuyScreen::searchSubmitted()
{
    // Taken before clearSearch() empties the field, since the rest of the method works from this
    // code.
    const SearchKeys::Enter enter = m_searchKeys->entered();
    const QString code = enter.code;
    // A scanner's code: the drop-down its first key opened closes as the
    // code lands.
    if (enter.searchWaited && searchkeys::readsAsCode(code) && m_state.searchResultsVisible) {
        m_state.searchResultsVisible = false;
        rebuild();
    }
    // The field is emptied before the code is handled, so that it is ready for the next one. The
    // check below puts the code back only if the field is still empty, which spares text that came
    // in meanwhile.
    clearSearch();
    // A code that found nothing stays in the field, to be corrected.
    if (!handleBarcodeScan(code) && searchField()->text().isEmpty()) {
        searchkeys::keepInField(searchField(), code);
        m_state.searchController.text = code;
    }
}

void NewBuyScreen::addSearchRow(int row)
{
    // The row number comes from the popup, so it is checked against the results held now before it
    // is used as an index.
    if (row < 0 || row >= m_state.searchResults.rows.size())
        return;
    if (m_state.playSounds != 0)
        exportexcel::play_tick();
    const qint64 id = m_state.searchResults.rows.at(row).integer(QStringLiteral("product_id"));
    // The search is cleared and the popup closed even when adding fails; the failure goes to the
    // log only.
    if (auto added = purchases::addSearchResult(pos::sqldb(), m_state, id); !added)
        qWarning().noquote() << "purchase search add:" << added.failure().detail;
    clearSearch();
    m_state.searchResultsVisible = false;
    rebuild();
}

// Empties the field and the copy of its text in m_state together, so the two do not disagree.
void NewBuyScreen::clearSearch()
{
    m_toolRow->searchField()->clear();
    m_state.searchController.text.clear();
}

void NewBuyScreen::openLineDialog(int row)
{
    if (row < 0 || row >= m_state.basket.size())
        return;
    // A copy, because the product id is still needed after the dialog has closed, when a reference
    // into the basket might no longer hold.
    const purchases::BasketLine line = m_state.basket.at(row);
    ModernInventoryDialog::Line values;
    values.displayName = line.productName();
    values.lineExpiry = line.expiry();
    values.lineProductId = line.productId();
    // A unit of kg is shown as [kg], while the single blank that stands for no unit is passed on
    // without brackets.
    values.unitLabel = line.unit() == QLatin1String(" ") ? QStringLiteral(" ")
                                                         : QLatin1Char('[') + line.unit() + QLatin1Char(']');
    values.line.quantity = line.quantity();
    values.line.cost = line.cost();
    values.line.price = line.price(1);
    values.line.price2 = line.price(2);
    values.line.price3 = line.price(3);
    values.line.expiry = values.lineExpiry;
    // The dialog is modal and the reader pauses under it: the row stays
    // where it was until the dialog has closed.
    ModernInventoryDialog dialog(this, values, m_barcodeService);
    const ModernInventoryDialog::Outcome outcome = dialog.run();
    // Checked again because the dialog ran its own event loop; a row past the end would make the
    // index below invalid.
    if (row >= m_state.basket.size())
        return;
    purchases::BasketLine& edited = m_state.basket[row];
    // A Closed outcome matches neither branch, so the line stays as it was and nothing is
    // refreshed.
    if (outcome == ModernInventoryDialog::Outcome::Saved) {
        const purchases::InventoryResult& r = dialog.result();
        edited.setCost(r.cost);
        edited.setPrice(1, r.price);
        edited.setPrice(2, r.price2);
        edited.setPrice(3, r.price3);
        edited.setQuantity(r.quantity);
        edited.setExpiry(r.expiryDate);
        upda();
    } else if (outcome == ModernInventoryDialog::Outcome::Deleted) {
        // Removes by product id, not by row, using the copy taken before the dialog opened.
        purchases::deleteProduct(m_state, line.productId());
        upda();
    }
}

void NewBuyScreen::editQuantity(int row)
{
    if (row < 0 || row >= m_state.basket.size())
        return;
    QuickEditDialog dialog(this, S::purchases_enterQuantityTitle(), money::editQuantityText(m_state.basket.at(row).quantity()),
                           true, m_barcodeService, [this, row](const QString& typed) {
                               // The line is looked up by row when the value arrives, not through
                               // a reference held while the dialog is open. The views are
                               // refreshed once, after the dialog closes, even if nothing was
                               // entered.
                               m_state.basket[row].setQuantity(purchases::typedQuantity(typed));
                               return true;
                           });
    dialog.exec();
    rebuild();
}

void NewBuyScreen::renameLine(int row)
{
    if (row < 0 || row >= m_state.basket.size())
        return;
    RenameDialog dialog(this, m_state.basket.at(row).productName(), m_barcodeService);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after the dialog was accepted; any other way of closing leaves the name alone.
    m_state.basket[row].setName(dialog.name());
    upda();
}

void NewBuyScreen::handleDateTap()
{
    if (!Home::permitted(this, pos::salison15))
        return;
    // The calendar opens on today, whatever the date shown.
    CalendarDialog dialog(this, QDate::currentDate(), [this](const QString& date) {
        m_state.dateStr = date;
        // Both texts must change together: rebuild() gives the header purchaseDate, so setting
        // dateStr alone would leave the old date on show.
        m_state.purchaseDate = m_state.dateStr;
        rebuild();
    });
    dialog.exec();
}

void NewBuyScreen::requestLeave()
{
    // Nothing of a purchase being built is kept when the screen is left.
    ExitDialogService::onWillPop(this, [] { return Status(); });
}

QSize NewBuyScreen::windowSize() const
{
    return window()->size();
}

bool NewBuyScreen::isOn1() const
{
    return SwitchProvider::instance().isOn1();
}

BarcodeAwareTextField* NewBuyScreen::searchField() const
{
    return m_toolRow->searchField();
}

void NewBuyScreen::showFailure(const Failure& failure)
{
    // The technical detail goes to the log, and the user sees only the failure's user text.
    qWarning().noquote() << "purchase screen:" << failure.detail;
    dialogs::showError(this, S::alert(), failure.userText());
}

void NewBuyScreen::refuseInvoice()
{
    Navigator* nav = Navigator::of(this);
    // The owner of the message is chosen before the pop, since popping may destroy this screen.
    // The guarded pointer also covers the owner itself disappearing, and no member of the screen
    // is used after the pop.
    QPointer<QWidget> owner = nav ? static_cast<QWidget*>(nav) : window();
    // Popping is right only while this screen is on top; otherwise it would take away another
    // screen, so this one is hidden instead.
    if (nav && nav->isOnTop(this))
        nav->pop();
    else
        hide();
    if (owner)
        dialogs::showMessage(owner, S::alert(), S::Returnedfact(), S::OK());
}

void NewBuyScreen::changeEvent(QEvent* event)
{
    // Qt sends this event when the language changes, and rebuild() sets the title, header and
    // figures again.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

void NewBuyScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_invoiceRefused) {
            // Queued so that this show finishes before the screen is popped. The early return also
            // skips the focus, the leaving guard, the overlays and the reader for a refused
            // purchase.
            QTimer::singleShot(0, this, &NewBuyScreen::refuseInvoice);
            return;
        }
        // The search field takes the focus when the screen opens (and each
        // time it is shown, m_searchFocus): a code keyed by hand or scanned
        // lands in it.
        m_toolRow->searchField()->setFocus();
        // Set up once only, under m_shownOnce, because the screen can be hidden and shown many
        // times.
        screenframe::guardLeaving(this, [this] { requestLeave(); });
    }
    placeOverlays();
    // Runs at later shows too, as the counterpart of hideEvent(), which stops the reader.
    m_readerGuard->sync();
}

void NewBuyScreen::hideEvent(QHideEvent* event)
{
    m_barcodeService->stopListening();
    QWidget::hideEvent(event);
}

void NewBuyScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The two bars take their height from the screen's own height, while the overlays are placed
    // from the size of the whole window.
    const int h = height();
    m_header->setFixedHeight(screenframe::barHeight(h));
    m_toolRow->setFixedHeight(screenframe::barHeight(h));
    placeOverlays();
}
