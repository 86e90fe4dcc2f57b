/*
 * Shows the vouchers of one party kind in a searchable, paged table and lets the user open or
 * cancel them. loadSandsData reads the rows of m_party into the model and picks the page of
 * m_area: loading, failed or table. Searching, paging and removing a row then work on the model
 * alone. Each of these changes ends in showState, which derives the texts, highlights, counter,
 * empty view and page bar from m_party and the model. Deleting runs from deleteSand through a
 * confirmation dialog to cancelVoucher.
 */
#include "ui/cashbox/unifiedsandsmanagementscreen.h"

#include "base/moment.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/cashbox/listpages.h"
#include "ui/cashbox/rowactionsdelegate.h"
#include "ui/cashbox/voucherdialogs.h"
#include "ui/cashbox/voucherlistmodel.h"
#include "ui/shell/home.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tablerows.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using cashbox::Party;

namespace {

QString titleOf(Party party)
{
    return party == Party::Client ? S::cashbox_clientVouchers() : S::cashbox_supplierVouchers();
}

QString emptyOf(Party party)
{
    return party == Party::Client ? S::cashbox_noClientVouchers() : S::cashbox_noSupplierVouchers();
}

} // namespace

UnifiedSandsManagementScreen::UnifiedSandsManagementScreen(QWidget* parent)
    : QWidget(parent)
    , m_model(new VoucherListModel(this))
{
    setObjectName(QStringLiteral("UnifiedSandsManagementScreen"));
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(buildFilterBar());
    layout->addWidget(buildListArea(), 1);
    layout->addWidget(buildPageBar());
    // Comes last because the load uses the search field, the stacked pages and the page bar, which
    // the build methods above create.
    loadSandsData();
}

QWidget* UnifiedSandsManagementScreen::buildFilterBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    m_searchField = new QLineEdit(bar);
    m_searchField->setObjectName(QStringLiteral("search"));
    m_searchField->addAction(icons::pixmap(icons::Glyph::Search, 18, QColor(0x75, 0x75, 0x75)),
                             QLineEdit::LeadingPosition);
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumHeight(38);
    row->addWidget(m_searchField, 1);
    m_clientsButton = new QPushButton(bar);
    m_clientsButton->setObjectName(QStringLiteral("clientVouchers"));
    m_suppliersButton = new QPushButton(bar);
    m_suppliersButton->setObjectName(QStringLiteral("supplierVouchers"));
    for (QPushButton* b : {m_clientsButton, m_suppliersButton}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    m_refresh = new QToolButton(bar);
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setAutoRaise(true);
    m_refresh->setIcon(icons::pixmap(icons::Glyph::Refresh, 22, QColor(0x2e, 0x7d, 0x32)));
    row->addWidget(m_refresh);
    m_counter = new QLabel(bar);
    m_counter->setObjectName(QStringLiteral("counter"));
    row->addWidget(m_counter);

    // Each keystroke filters the rows the model already holds. showState must follow, since the
    // number of matches decides the counter, the page bar and whether the empty view appears.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setSearch(text);
        showState();
    });
    connect(m_clientsButton, &QPushButton::clicked, this, [this] { toggleSandType(Party::Client); });
    connect(m_suppliersButton, &QPushButton::clicked, this, [this] { toggleSandType(Party::Supplier); });
    connect(m_refresh, &QToolButton::clicked, this, &UnifiedSandsManagementScreen::loadSandsData);
    return bar;
}

QWidget* UnifiedSandsManagementScreen::buildListArea()
{
    m_area = new QStackedWidget(this);
    m_loading = listpages::loadingPage(m_area, S::cashbox_loadingVouchers());

    m_failed = listpages::messagePage(m_area, QStringLiteral("failedView"), S::cashbox_loadFailed(),
                                      S::cashbox_pleaseTryAgain());
    auto* retry = new QPushButton(S::cashbox_refresh(), m_failed);
    retry->setObjectName(QStringLiteral("retry"));
    connect(retry, &QPushButton::clicked, this, &UnifiedSandsManagementScreen::loadSandsData);
    // The cast is unchecked, so the page made by messagePage must keep a QVBoxLayout. The index 3
    // also depends on the items messagePage puts into that layout.
    static_cast<QVBoxLayout*>(m_failed->layout())->insertWidget(3, retry, 0, Qt::AlignHCenter);

    auto* emptyIcon = new QLabel;
    emptyIcon->setPixmap(icons::pixmap(icons::Glyph::Receipt, 64, QColor(0xbd, 0xbd, 0xbd)));
    m_empty = listpages::messagePage(m_area, QStringLiteral("emptyView"), QString(), QString(), emptyIcon);
    // Takes the last label found in the page as the text line, which ties this to the order in
    // which messagePage creates its labels. The text itself is filled in by showState, as it
    // depends on the party.
    m_emptyText = m_empty->findChildren<QLabel*>().last();
    m_emptyText->setObjectName(QStringLiteral("emptyText"));

    m_table = new QTableView(m_area);
    m_table->setObjectName(QStringLiteral("vouchers"));
    m_table->setModel(m_model);
    listpages::setUpListTable(m_table, QStringLiteral("#e8f5e9"));
    m_table->installEventFilter(this);
    // A view does not own its delegates, so the table is made their parent and they are freed with
    // it.
    m_table->setItemDelegateForColumn(VoucherListModel::Type, new VoucherTypeDelegate(m_table));
    m_actions = new RowActionsDelegate(m_table);
    m_table->setItemDelegateForColumn(VoucherListModel::Operations, m_actions);
    connect(m_actions, &RowActionsDelegate::detailsRequested, this, &UnifiedSandsManagementScreen::showSandDetails);
    connect(m_actions, &RowActionsDelegate::deleteRequested, this, &UnifiedSandsManagementScreen::deleteSand);
    // A tap on a row opens its details, like the details button.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // The view also emits clicked when a button of the operations cell is pressed and
        // released. Without this test a click on delete would open the details as well.
        if (index.column() != VoucherListModel::Operations)
            showSandDetails(index.row());
    });


    // The cast gives the list a single element type; a QTableView pointer among QWidget pointers
    // would not compile here.
    for (QWidget* page : {m_loading, m_failed, m_empty, static_cast<QWidget*>(m_table)})
        m_area->addWidget(page);
    return m_area;
}

QWidget* UnifiedSandsManagementScreen::buildPageBar()
{
    m_pages = new QWidget(this);
    m_pages->setObjectName(QStringLiteral("pageNavigation"));
    auto* row = new QHBoxLayout(m_pages);
    row->setContentsMargins(16, 6, 16, 10);
    row->addStretch(1);
    // Placed from the right: the previous page's chevron points right, the
    // next page's left.
    m_previous = new QToolButton(m_pages);
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_previous->setArrowType(Qt::RightArrow);
    m_pageText = new QLabel(m_pages);
    m_pageText->setObjectName(QStringLiteral("pageText"));
    m_next = new QToolButton(m_pages);
    m_next->setObjectName(QStringLiteral("nextPage"));
    m_next->setArrowType(Qt::LeftArrow);
    row->addWidget(m_previous);
    row->addWidget(m_pageText);
    row->addWidget(m_next);
    row->addStretch(1);
    // The step is not checked here: showState disables this button on the first page and the next
    // button on the last one.
    connect(m_previous, &QToolButton::clicked, this, [this] {
        m_model->setPage(m_model->page() - 1);
        showState();
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        m_model->setPage(m_model->page() + 1);
        showState();
    });
    return m_pages;
}

void UnifiedSandsManagementScreen::toggleSandType(Party party)
{
    if (party == m_party)
        return;
    // Must be set before the load, which reads the vouchers of m_party.
    m_party = party;
    loadSandsData();
}

// Reads the vouchers of m_party again and shows the result. The current page of m_area has to be
// set before each showState call, because showState leaves the loading and failed pages as they
// are.
void UnifiedSandsManagementScreen::loadSandsData()
{
    m_area->setCurrentWidget(m_loading);
    m_pages->hide();
    // The read below runs in this thread and holds up the event loop, so an ordinary update would
    // not be painted until it is over. During construction the screen is not visible and nothing
    // is painted.
    if (isVisible())
        m_area->repaint();
    auto rows = cashbox::loadVouchers(m_db, m_party);
    if (!rows) {
        // A failed read is said as such, never shown as an empty list.
        qWarning().noquote() << "voucher list:" << rows.failure().detail;
        // Drops the rows of the earlier load, so that the counter and the page bar do not describe
        // vouchers that are no longer shown.
        m_model->clear(m_party);
        m_area->setCurrentWidget(m_failed);
        showState();
        snackbar::showError(this, S::cashbox_loadError().arg(rows.failure().userText()));
        return;
    }
    m_model->setRows(m_party, std::move(rows).value());
    // Applies the text still in the search field to the new rows, so a refresh or a change of kind
    // keeps the filter.
    m_model->setSearch(m_searchField->text());
    m_area->setCurrentWidget(m_table);
    showState();
    fadeIn();
}

void UnifiedSandsManagementScreen::fadeIn()
{
    // A table drawn through an effect leaves its header unpainted on a real
    // window: the effect lives only while the list fades in.
    if (m_fadeAnimation)
        m_fadeAnimation->stop();
    // The new effect is created while an old one may still be installed; setGraphicsEffect then
    // deletes the old effect together with the animation it owns. That is why a running animation
    // is stopped first.
    m_fade = new QGraphicsOpacityEffect(m_table);
    m_fade->setOpacity(0.0);
    m_table->setGraphicsEffect(m_fade);
    m_fadeAnimation = new QPropertyAnimation(m_fade, "opacity", m_fade);
    m_fadeAnimation->setDuration(800);
    m_fadeAnimation->setStartValue(0.0);
    m_fadeAnimation->setEndValue(1.0);
    m_fadeAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    // Queued: the effect owns the animation that is finishing.
    QGraphicsOpacityEffect* effect = m_fade;
    connect(
        m_fadeAnimation, &QPropertyAnimation::finished, this,
        [this, effect] {
            // A reload within the 800 ms installs another effect. A finish already queued for the
            // earlier one must then leave the new fade alone.
            if (m_table->graphicsEffect() != effect)
                return;
            // Both pointers are cleared first, because removing the effect deletes it and its
            // animation. Otherwise the next fadeIn would call stop on a deleted object.
            m_fadeAnimation = nullptr;
            m_fade = nullptr;
            m_table->setGraphicsEffect(nullptr);
        },
        Qt::QueuedConnection);
    m_fadeAnimation->start();
}

// Brings all visible parts in line with m_party and the model, without reading the database. It
// may be called at any time once the widgets are built.
void UnifiedSandsManagementScreen::showState()
{
    m_bar->setTitle(titleOf(m_party));
    m_searchField->setPlaceholderText(S::cashbox_searchVouchers());
    m_clientsButton->setText(S::cashbox_clientVouchers());
    m_suppliersButton->setText(S::cashbox_supplierVouchers());
    m_refresh->setToolTip(S::cashbox_refresh());
    m_clientsButton->setIcon(icons::pixmap(icons::Glyph::Person, 18,
                                           m_party == Party::Client ? QColor(Qt::white) : QColor(0x2e, 0x7d, 0x32)));
    m_suppliersButton->setIcon(icons::pixmap(icons::Glyph::City, 18,
                                             m_party == Party::Supplier ? QColor(Qt::white) : QColor(0x2e, 0x7d, 0x32)));
    m_clientsButton->setStyleSheet(listpages::listButtonStyle(m_party == Party::Client));
    m_suppliersButton->setStyleSheet(listpages::listButtonStyle(m_party == Party::Supplier));
    m_counter->setText(S::cashbox_voucherCount().arg(m_model->filteredCount()));
    m_emptyText->setText(emptyOf(m_party));
    // Moves between the table and the empty view in both directions: a search without matches
    // shows the empty view, and clearing it brings the table back.
    if (m_area->currentWidget() != m_loading && m_area->currentWidget() != m_failed)
        m_area->setCurrentWidget(m_model->filteredCount() == 0 ? m_empty : static_cast<QWidget*>(m_table));
    const int pages = m_model->pageCount();
    // Read after the page was chosen above, so the bar is hidden together with the table. The
    // model counts pages from 0: with 3 pages, page 2 is shown as 3, and next is disabled because
    // 2 + 1 is not below 3.
    const bool listed = m_area->currentWidget() == m_table;
    m_pages->setVisible(listed && pages >= 2);
    m_pageText->setText(S::cashbox_pageOf().arg(m_model->page() + 1).arg(pages));
    m_previous->setEnabled(m_model->page() > 0);
    m_next->setEnabled(m_model->page() + 1 < pages);
}

void UnifiedSandsManagementScreen::showSandDetails(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    voucherdialogs::showSandDetails(this, m_model->voucherAt(row));
}

// Checks the row, then the right, then whether the voucher has a cash row, and only then asks. If
// that last read fails, the error is shown and no dialog opens.
void UnifiedSandsManagementScreen::deleteSand(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (!Home::permitted(this, pos::salison20))
        return;
    // A copy, because the dialog does not block: the answer arrives after this method has
    // returned, when the row number may no longer fit the list.
    const cashbox::VoucherRow voucher = m_model->voucherAt(row);
    const auto cashRow = cashbox::hasCashRow(m_db, voucher.party, voucher.sandId);
    if (!cashRow) {
        snackbar::showError(this, S::cashbox_voucherDeleteError().arg(cashRow.failure().userText()));
        return;
    }
    CustomSwitch* cashSwitch = nullptr;
    ActionDialog* ask = voucherdialogs::showDeleteConfirmation(this, voucher, cashRow.value(), &cashSwitch);
    // Stays null when the voucher has no cash row, and becomes null if the switch is destroyed
    // before the answer. In both cases the cash is left untouched.
    QPointer<CustomSwitch> guard(cashSwitch);
    connect(ask, &QDialog::accepted, this, [this, voucher, guard] { cancelVoucher(voucher, guard && guard->value()); });
}

void UnifiedSandsManagementScreen::cancelVoucher(const cashbox::VoucherRow& voucher, bool cashBack)
{
    // Read once, so date and time belong to the same moment; two readings around midnight could
    // pair the old date with the new time.
    const QDateTime now = moment::now();
    const auto done = cashbox::cancelVoucher(m_db, {voucher.party, voucher.sandId, cashBack, moment::dateText(now),
                                                    moment::timeText(now), pos::decimalplaces});
    if (!done) {
        qWarning().noquote() << "voucher cancel:" << done.failure().detail;
        snackbar::showError(this, S::cashbox_voucherDeleteError().arg(done.failure().userText()));
        return;
    }
    // Reached after a successful cancel only, so a failed one leaves the list as it was. The row
    // is taken out by its voucher number without a new load, and showState switches to the empty
    // view if it was the last match.
    m_model->removeVoucher(voucher.sandId);
    showState();
    snackbar::show(this, S::cashbox_voucherDeleted(), QColor(0x2e, 0x7d, 0x32));
}

// The texts that showState sets are fetched from S anew, so a change of language needs no new
// load.
void UnifiedSandsManagementScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        showState();
    QWidget::changeEvent(event);
}

// A key that rowKeys has handled is consumed here, so the table does not act on it a second time.
// Its row numbers go through the same range checks as those of a click.
bool UnifiedSandsManagementScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Keys on the selected row: Delete cancels it, Enter shows its details.
    if (watched == m_table
        && tablerows::rowKeys(event, m_table, [this](int row) { deleteSand(row); },
                              [this](int row) { showSandDetails(row); }))
        return true;
    return QWidget::eventFilter(watched, event);
}
