/*
 * Shows the products of a screen in an overlay panel and adds them one after another by key or
 * tap. Keys reach handleKey from the panel or, through the event filter, from the search field, so
 * arrows and Enter work the same while typing. m_selected is the shared cursor: select moves it,
 * has the delegate draw it and scrolls to it, and addRow selects a row before passing its product
 * to the add callback. m_products refers to the caller's own object, so a search replaces the rows
 * the caller holds, and that object must outlive the list.
 */
#include "ui/products/allproductslist.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/products/productpagesmodel.h"
#include "ui/products/productrowdelegate.h"
#include "ui/products/productthumbnails.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/icons.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

AllProductsList::AllProductsList(QWidget* context, counter::ProductPages& products, Config config,
                                 BarcodeScannerService* reader)
    : OverlayDialog(context, 0)
    , m_products(products)
    , m_config(std::move(config))
{
    setObjectName(QStringLiteral("allProductsList"));
    // The panel sits towards the start side, not in the middle.
    layout()->setEnabled(false);

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(S::products_products(), panel());
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt; border: none;"));
    header->addWidget(title, 1);
    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("allProductsClose"));
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 24, QColor(0xe5, 0x39, 0x35))));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    // Without focus on the button, a press on it does not take the keyboard from the panel or the
    // search field.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);

    m_search = new BarcodeAwareTextField(reader, panel());
    m_search->setObjectName(QStringLiteral("allProductsSearch"));
    m_search->setPlaceholderText(S::products_searchByName());
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 20, QColor(0x75, 0x75, 0x75))),
                        QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #b0bec5; border-radius: 16px;"
                                           " padding: 6px 10px; font-size: 12pt; }"));
    // The filter sees a key before the field does, so handleKey can claim arrows and Enter first.
    m_search->installEventFilter(this);
    column->addWidget(m_search);

    // The model is built over the same pages object that searchEdited assigns to, so each
    // assignment must be followed by its refresh.
    m_model = new ProductPagesModel(m_products, this);
    m_list = new QListView(panel());
    m_list->setObjectName(QStringLiteral("allProductsRows"));
    m_list->setModel(m_model);
    auto* rows = new ProductRowDelegate(m_config.priceText, m_config.showImages, m_list);
    m_list->setItemDelegate(rows);
    m_list->setUniformItemSizes(true);
    // Makes the scroll bar's value a pixel offset. ensureVisible computes in pixels and would land
    // on wrong rows if the bar counted items.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own selection is off because the delegate draws the chosen row from m_selected.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(0);
    column->addWidget(m_list, 1);

    m_scroll = new QPropertyAnimation(m_list->verticalScrollBar(), "value", this);
    m_scroll->setDuration(200);
    m_scroll->setEasingCurve(QEasingCurve::InOutCubic);

    connect(m_search, &QLineEdit::textChanged, this, &AllProductsList::searchEdited);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { addRow(index.row()); });

    // The panel has the keyboard; the search field takes it only when tapped.
    panel()->setFocusPolicy(Qt::StrongFocus);
    // Focus given to the dialog itself lands on the panel.
    setFocusProxy(panel());
    productthumbnails::clear();
}

void AllProductsList::showEvent(QShowEvent* event)
{
    OverlayDialog::showEvent(event);
    placePanel();
    panel()->setFocus();
}

void AllProductsList::resizeEvent(QResizeEvent* event)
{
    OverlayDialog::resizeEvent(event);
    placePanel();
}

void AllProductsList::placePanel()
{
    // In a window of 1000 by 800 the panel is 300 by 640. The free width is 700, so fromStart is
    // 210, where a centred panel would stand at 350. Left to right, x is 210; right to left it is
    // 1000 - 300 - 210 = 490. The top is at (800 - 640) / 2 = 80.
    const QSize area = size();
    const int w = area.width() * 30 / 100;
    const int h = area.height() * 80 / 100;
    // Four tenths of the way from the middle towards the start side.
    const int fromStart = (area.width() - w) * 3 / 10;
    const int x = layoutDirection() == Qt::RightToLeft ? area.width() - w - fromStart : fromStart;
    panel()->setGeometry(x, (area.height() - h) / 2, w, h);
    if (auto* rows = qobject_cast<ProductRowDelegate*>(m_list->itemDelegate()))
        rows->setWindowWidth(area.width());
}

void AllProductsList::keyPressEvent(QKeyEvent* event)
{
    // Keys that handleKey does not claim, Escape among them, go on to the base class.
    if (!handleKey(event))
        OverlayDialog::keyPressEvent(event);
}

bool AllProductsList::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the field; all other keys pass through, so typing still
    // edits the search.
    if (watched == m_search && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return OverlayDialog::eventFilter(watched, event);
}

// Returns true for its four keys even when it does nothing with them, on auto-repeat or an empty
// list, so that they do not go on to the dialog or the field.
bool AllProductsList::handleKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool ours = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!ours)
        return false;
    // A key held down moves by the presses only.
    if (event->isAutoRepeat())
        return true;
    const int rows = m_model->count();
    // Also guards the remainder below against a division by zero.
    if (rows == 0)
        return true;
    switch (key) {
    case Qt::Key_Down:
        // Wraps at the end: with 5 rows, row 4 gives (4 + 1) % 5 = 0. Key_Up mirrors it, going
        // from row 0 to row 4.
        select((m_selected + 1) % rows);
        break;
    case Qt::Key_Up:
        select(m_selected == 0 ? rows - 1 : m_selected - 1);
        break;
    default:
        addRow(m_selected);
        break;
    }
    return true;
}

// Does not check the row; the callers keep it in range. The exception is row 0 on an empty list
// after a search, which ensureVisible ignores.
void AllProductsList::select(int row)
{
    m_selected = row;
    if (auto* rows = qobject_cast<ProductRowDelegate*>(m_list->itemDelegate()))
        rows->setSelected(row);
    m_list->viewport()->update();
    // After the list has drawn the new choice.
    QTimer::singleShot(0, this, [this, row] { ensureVisible(row); });
}

void AllProductsList::addRow(int row)
{
    // Needed for Enter as well as taps, since m_selected is 0 even when there are no rows.
    if (row < 0 || row >= m_model->count())
        return;
    select(row);
    // Kept in a local, so the callback works on a row of its own whatever it does to the pages. An
    // empty row is selected but not added.
    const Row product = m_model->productAt(row);
    if (!product.isEmpty() && m_config.add)
        m_config.add(product);
    // What the add changed on the screen shows behind the list.
    refreshBackdrop();
    m_list->viewport()->update();
}

void AllProductsList::searchEdited(const QString& text)
{
    counter::ProductQuery query;
    query.text = text;
    // Carries the screen's stock filter into each search, so a search cannot bring up products the
    // list would not offer.
    query.stock = m_config.stock;
    auto pages = counter::ProductPages::open(pos::sqldb(), query);
    if (!pages)
        qWarning().noquote() << "product list search:" << pages.failure().detail;
    // A failed search leaves empty-constructed pages instead of the rows of the previous text,
    // which would no longer match the field.
    m_products = pages ? std::move(pages.value()) : counter::ProductPages();
    m_model->refresh();
    // A running animation would go on writing the bar's value and undo the jump to the top.
    m_scroll->stop();
    m_list->verticalScrollBar()->setValue(0);
    // The first match becomes the chosen row, so Enter right after typing adds it.
    select(0);
}

void AllProductsList::ensureVisible(int row)
{
    // This runs from a timer, so a search may have emptied the list since the row was chosen.
    if (m_model->count() == 0)
        return;
    QScrollBar* bar = m_list->verticalScrollBar();
    // The row in the middle of the list, as near as its ends allow; the
    // last rows too come into view.
    const int largest = bar->maximum();
    // With a viewport 600 high, row 10 gives 1000 - 300 + 50 = 750, which puts the row's middle,
    // 1050, at the viewport's middle. Row 0 gives -250 and is held at 0; the last rows are held at
    // the bar's maximum.
    const int to = qBound(0, row * rowHeight - m_list->viewport()->height() / 2 + rowHeight / 2, largest);
    // Restarting from the bar's present value lets quick key presses redirect the movement without
    // a jump.
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(to);
    m_scroll->start();
}
