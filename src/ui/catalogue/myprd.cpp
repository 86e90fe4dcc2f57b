/*
 * Shows the stored products as a table to search, filter, tick and act on. searchProducts is the
 * centre: typing, a chosen category and the row actions that change a product in place all come
 * back to it, and it restarts the model with a first page and renews the count and the categories.
 * Later pages come through the function given to the model, which reads the search text and
 * category at the moment of the fetch, so both must be set before the model restarts. A barcode
 * lookup replaces the rows without that search. Column widths and the header's tick box follow the
 * model and the viewport.
 */
#include "ui/catalogue/myprd.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/catalogue/productlist.h"
#include "domain/catalogue/productrecord.h"
#include "ui/catalogue/changecategorydialog.h"
#include "ui/catalogue/labelsheetdialog.h"
#include "ui/catalogue/productlistdelegate.h"
#include "ui/catalogue/productreportsmenu.h"
#include "ui/catalogue/producttablemodel.h"
#include "ui/catalogue/quickpricedialog.h"
#include "ui/catalogue/rolllabelsdialog.h"
#include "ui/products/sectionparts.h"
#include "ui/shell/home.h"
#include "ui/shell/screens.h"
#include "ui/widgets/advancedbutton.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/rowtable.h"
#include "ui/widgets/snackbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Column = ProductTableModel::Column;
using catalogue::RowAction;

constexpr int rowHeight = 48;
// sizeColumns reserves this width five times, for favourite, barcodes, freeze, edit and delete;
// another icon column needs that count raised too.
constexpr int iconColumn = 46;

AdvancedButton* topButton(const QString& text, const QString& objectName, QWidget* parent)
{
    AdvancedButton::Parts parts;
    parts.text = text;
    auto* button = new AdvancedButton(text, parts, parent);
    button->setObjectName(objectName);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    return button;
}

} // namespace

Myprd::Myprd(QWidget* parent)
    : QWidget(parent)
    , m_selectedClass(catalogue::allCategories)
{
    setObjectName(QStringLiteral("Myprd"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(6);
    page->addWidget(sectionparts::titleBar(S::catalogue_storedProducts(), QStringLiteral("assets/san.png"),
                                             100, this));

    auto* top = new QHBoxLayout;
    top->setContentsMargins(10, 0, 10, 0);
    auto* sheet = topButton(S::catalogue_labelSheetButton(), QStringLiteral("labelSheet"), this);
    connect(sheet, &QPushButton::clicked, this, &Myprd::openLabelSheet);
    auto* labels = topButton(S::catalogue_makeLabels(), QStringLiteral("labels"), this);
    connect(labels, &QPushButton::clicked, this, &Myprd::openLabels);
    m_search = new BarcodeAwareTextField(nullptr, this);
    m_search->setObjectName(QStringLiteral("productSearch"));
    m_search->setPlaceholderText(S::stock_searchProduct());
    m_search->setAlignment(Qt::AlignCenter);
    m_search->setMinimumHeight(36);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 20, QColor(0x45, 0x5a, 0x64))),
                        QLineEdit::LeadingPosition);
    // textEdited fires only for the user's typing, so the clear() in lookUpBarcode does not start
    // a search that would replace the rows it found.
    connect(m_search, &QLineEdit::textEdited, this, &Myprd::searchProducts);
    connect(m_search, &QLineEdit::returnPressed, this, &Myprd::lookUpBarcode);
    m_categories = new QComboBox(this);
    m_categories->setObjectName(QStringLiteral("categoryFilter"));
    // The choice is looked up by index in m_classes, not by the shown text, because the entry for
    // every category is translated. activated fires only on a user's choice, so refilling the box
    // does not lead back here.
    connect(m_categories, &QComboBox::activated, this,
            [this](int index) { chooseCategory(m_classes.value(index, catalogue::allCategories)); });
    auto* report = topButton(S::REPORT(), QStringLiteral("report"), this);
    connect(report, &QPushButton::clicked, this, &Myprd::openReports);
    auto* change = topButton(S::catalogue_changeCategory(), QStringLiteral("changeCategory"), this);
    connect(change, &QPushButton::clicked, this, &Myprd::changeCategoryOfSelected);
    top->addWidget(sheet);
    top->addWidget(labels);
    top->addWidget(m_search, 10);
    top->addWidget(sectionparts::labelled(S::catalogue_filterByCategory(), m_categories, this), 4);
    top->addWidget(report);
    top->addWidget(change);
    page->addLayout(top);

    m_model = new ProductTableModel(this);
    // Runs when the model wants a further page; searchProducts reads the first one itself, with 0
    // as the starting id. A failed query becomes nullopt, which keeps it apart from a page that is
    // merely empty.
    m_model->setFetchPage([this](qint64 afterId) -> std::optional<Rows> {
        auto rows = catalogue::listPage(pos::sqldb(), {m_model->searchText(), m_selectedClass, afterId});
        return rows ? std::optional<Rows>(rows.value()) : std::nullopt;
    });
    auto settings = catalogue::listSettings(pos::sqldb());
    // If the settings cannot be read, m_settings keeps its defaults and pos::decimalplaces the
    // value it had. A successful read changes pos::decimalplaces beyond this page, as it is not a
    // member.
    if (settings) {
        m_settings = settings.value();
        pos::decimalplaces = m_settings.decimalPlaces;
        m_model->setShowCost(m_settings.showCost);
    }
    m_model->setDecimalPlaces(pos::decimalplaces);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("productTable"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new ProductListDelegate(m_model, m_view));
    rowtable::setUp(m_view, rowHeight);
    connect(m_view, &QTableView::clicked, this, &Myprd::cellTapped);
    connect(m_model, &QAbstractItemModel::modelReset, this, &Myprd::sizeColumns);
    // The viewport is watched, not the page, because a scroll bar that appears narrows the
    // viewport without resizing the page.
    m_view->viewport()->installEventFilter(this);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &Myprd::nearEnd);
    page->addWidget(m_view, 1);

    // A child of the header that floats over the Check section, so it has to be moved whenever the
    // sections change.
    m_selectAll = new QCheckBox(m_view->horizontalHeader());
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    connect(m_selectAll, &QCheckBox::toggled, m_model, &ProductTableModel::selectAll);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, &Myprd::placeSelectAll);
    connect(m_view->horizontalHeader(), &QHeaderView::geometriesChanged, this, &Myprd::placeSelectAll);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("activeCount"));
    QFont bold = m_count->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_count->setFont(bold);
    m_count->setContentsMargins(12, 4, 12, 8);
    page->addWidget(m_count);

    // Comes last because it fills m_count and m_categories, and because a model reset runs
    // sizeColumns, which needs m_view and m_selectAll.
    searchProducts(QString());
}

void Myprd::refreshCount()
{
    auto count = catalogue::activeProductsCount(pos::sqldb());
    // A failed count leaves the label without a number instead of showing 0.
    m_count->setText(QLatin1Char(' ') + S::Numberofproducts() + QString(9, QLatin1Char(' ')) + (count ? QString::number(count.value()) : QString()));
}

void Myprd::refreshCategories()
{
    auto names = catalogue::listCategories(pos::sqldb());
    if (!names) {
        m_categories->setToolTip(QStringLiteral("Error: ") + names.failure().userText());
        return;
    }
    // Names are added as they appear, never taken away while the list is open.
    for (const QString& name : names.value()) {
        // Names keep the order in which they were first seen. Their positions double as the combo
        // box indexes, so the box must be filled from m_classes in the same order.
        if (!m_classes.contains(name))
            m_classes << name;
    }
    const QSignalBlocker quiet(m_categories);
    m_categories->clear();
    // The entry for every category reads in the window's language; the
    // stored names are the shop's own and stay as typed.
    for (const QString& name : std::as_const(m_classes))
        m_categories->addItem(name == catalogue::allCategories ? S::All() : name);
    // indexOf gives -1 for a category that is not in the list; qMax turns that into the first
    // entry.
    m_categories->setCurrentIndex(qMax(0, int(m_classes.indexOf(m_selectedClass))));
}

void Myprd::searchProducts(const QString& text)
{
    // Each keystroke starts a new first page; only its rows stay.
    m_model->setSearchText(text);
    // A failed query ends as an empty list. A full page is taken to have more behind it: with
    // pages of 100, 100 rows allow another fetch and 99 end the list.
    auto rows = catalogue::listPage(pos::sqldb(), {text, m_selectedClass, 0});
    const Rows loaded = rows.valueOr(Rows());
    m_model->restart(loaded, loaded.size() >= catalogue::listPageSize);
    refreshCount();
    refreshCategories();
}

// There are three outcomes: a failure shows its text, an empty optional leaves the rows as they
// are, and found rows take the place of the list.
void Myprd::lookUpBarcode()
{
    auto found = catalogue::listBarcodeLookup(pos::sqldb(), m_search->text());
    // Emptied before the outcome is checked, so the next scan starts in a blank field even after a
    // failure.
    m_search->clear();
    if (!found) {
        snackbar::showError(this, found.failure().userText());
        return;
    }
    if (!found.value())
        return;
    // The search text goes too, so the model does not keep a name that has nothing to do with
    // these rows; false says that no page follows them.
    m_model->setSearchText(QString());
    m_model->restart(*found.value(), false);
}

void Myprd::chooseCategory(const QString& name)
{
    m_selectedClass = name;
    searchProducts(m_search->text());
}

void Myprd::nearEnd(int value)
{
    // Fetches ahead of the user: with a maximum of 1000, values from 800 to 999 ask for the next
    // page. A maximum of 0 means there is nothing to scroll.
    QScrollBar* bar = m_view->verticalScrollBar();
    // At the very end the view asks for the next page itself.
    if (bar->maximum() > 0 && value >= bar->maximum() - 200 && value < bar->maximum() && m_model->canFetchMore({}))
        m_model->fetchMore({});
}

void Myprd::cellTapped(const QModelIndex& index)
{
    // The position is translated by the model, since the columns differ with and without the cost.
    switch (m_model->columnAt(index.column())) {
    case Column::Check:
        m_model->setSelected(index.row(), !m_model->isSelected(m_model->rows().value(index.row())));
        return;
    case Column::Name:
    case Column::Cost:
    case Column::Price:
    case Column::Quantity:
        tapRow(index.row());
        return;
    case Column::Favourite:
        toggleFavourite(index.row());
        return;
    case Column::Barcodes:
        openBarcodes(index.row());
        return;
    case Column::Freeze:
        toggleFrozen(index.row());
        return;
    case Column::Edit:
        editProduct(index.row());
        return;
    case Column::Delete:
        deleteProduct(index.row());
        return;
    }
}

// Barcodes, freeze, edit and delete pass through here before they do anything. The action is a
// RowAction sent as an int; a refusal is reported here, so callers just return.
bool Myprd::permitted(int action)
{
    if (catalogue::rowActionAllowed(RowAction(action)))
        return true;
    Home::notacces(this);
    return false;
}

void Myprd::tapRow(int row)
{
    const Row product = m_model->rows().value(row);
    // A product deleted meanwhile opens no dialog.
    if (!catalogue::productState(pos::sqldb(), product.integer(QStringLiteral("product_id"))))
        return;
    QuickPriceDialog dialog(this, product);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after an accepted dialog. The list starts again from its first page, so further
    // pages loaded by scrolling are dropped.
    searchProducts(m_search->text());
}

void Myprd::toggleFavourite(int row)
{
    const Row product = m_model->rows().value(row);
    // The new value is the opposite of the loaded row's, not of a fresh read: isfav 0 asks for
    // true, any other value for false. The list is read again even after a failure, so it shows
    // what is stored.
    const Status set = catalogue::setFavourite(pos::sqldb(), product.integer(QStringLiteral("product_id")),
                                               product.integer(QStringLiteral("isfav")) == 0);
    if (!set)
        snackbar::showError(this, set.failure().userText());
    searchProducts(m_search->text());
}

void Myprd::openBarcodes(int row)
{
    if (permitted(int(RowAction::Barcodes)))
        screens::push(this, ScreenId::Multibarcode, {m_model->rows().value(row).integer(QStringLiteral("product_id")), {}});
}

void Myprd::toggleFrozen(int row)
{
    if (!permitted(int(RowAction::Freeze)))
        return;
    const Row product = m_model->rows().value(row);
    // Works like isfav: state 0 asks for frozen, any other value for not frozen.
    const Status set = catalogue::setFrozen(pos::sqldb(), product.integer(QStringLiteral("product_id")),
                                            product.integer(QStringLiteral("state")) == 0);
    if (!set)
        snackbar::showError(this, set.failure().userText());
    searchProducts(m_search->text());
}

void Myprd::editProduct(int row)
{
    if (permitted(int(RowAction::Edit)))
        screens::replace(this, ScreenId::Moderneditproducts,
                         {m_model->rows().value(row).integer(QStringLiteral("product_id")), {}});
}

void Myprd::deleteProduct(int row)
{
    if (!permitted(int(RowAction::Delete)))
        return;
    // The id is taken first, because the row number no longer points at this product once the
    // model has changed.
    const qint64 id = m_model->rows().value(row).integer(QStringLiteral("product_id"));
    const Status moved = catalogue::moveToDeletedBasket(pos::sqldb(), id);
    if (!moved) {
        snackbar::showError(this, moved.failure().userText());
        return;
    }
    snackbar::show(this, S::catalogue_productDeleted(), QColor(0x1b, 0x5e, 0x20));
    // Only this row leaves the model, so the loaded pages stay, unlike the reload after a freeze.
    // The count therefore has to be renewed on its own.
    m_model->removeProduct(id);
    refreshCount();
}

void Myprd::changeCategoryOfSelected()
{
    // Brings m_classes up to date before the dialog is given it.
    refreshCategories();
    QList<qint64> ids;
    for (const Row& r : m_model->selected())
        ids << r.integer(QStringLiteral("product_id"));
    ChangeCategoryDialog dialog(this, m_classes, ids);
    dialog.exec();
}

void Myprd::openReports()
{
    // One reading of the clock serves the date, the time and today, so a report made around
    // midnight cannot mix two days.
    const QDateTime now = QDateTime::currentDateTime();
    productreports::ReportContext context;
    context.date = pos::arabicToEnglishNumbers(now.toString(QStringLiteral("yyyy-MM-dd")));
    context.time = pos::arabicToEnglishNumbers(now.toString(QStringLiteral("HH:mm:ss")));
    context.today = now.date();
    context.logo = m_settings.logo;
    context.unit.unit = m_settings.currency;
    context.subunit.unit = m_settings.subunit;
    // These are the rows fetched so far: of 250 products with two pages of 100 read, 200.
    context.loaded = m_model->rows();
    productreportsmenu::open(this, std::move(context));
}

void Myprd::openLabels()
{
    RollLabelsDialog dialog(this, m_model->selected(), m_settings.currency, m_settings.shopName);
    dialog.exec();
}

void Myprd::openLabelSheet()
{
    LabelSheetDialog dialog(this, m_model->selected());
    dialog.exec();
}

bool Myprd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    // The resize is only observed; the base result lets it go on to the viewport.
    return QWidget::eventFilter(watched, event);
}

void Myprd::sizeColumns()
{
    QHeaderView* header = m_view->horizontalHeader();
    // The name takes 10 parts and each number column 5. A viewport of 1274 leaves 1274 - 44 - 230
    // = 1000: with the cost shown, 25 parts give 400 and three times 200; without it, 20 parts
    // give 500 and twice 250. Division rounds down, so the sum never passes the free width.
    const int numbers = m_model->showCost() ? 3 : 2;
    const int parts = 10 + 5 * numbers;
    // At least 200 is shared out, so a very narrow viewport cannot lead to zero or negative
    // widths.
    const int free = qMax(200, m_view->viewport()->width() - 44 - 5 * iconColumn);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        switch (m_model->columnAt(c)) {
        case Column::Check:
            header->resizeSection(c, 44);
            break;
        case Column::Name:
            header->resizeSection(c, free * 10 / parts);
            break;
        case Column::Cost:
        case Column::Price:
        case Column::Quantity:
            header->resizeSection(c, free * 5 / parts);
            break;
        default:
            header->resizeSection(c, iconColumn);
            break;
        }
    }
    // resizeSection signals only a width that changes, so the box is placed once more in case none
    // did.
    placeSelectAll();
}

void Myprd::placeSelectAll()
{
    rowtable::placeOverSection(m_view->horizontalHeader(), m_selectAll, m_model->columnOf(Column::Check));
}
