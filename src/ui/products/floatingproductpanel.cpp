/*
 * Turns the input on the panel into changes of the screen's ProductPanelLayout and shows the
 * result. Dragging, the handle, a pinch and the zoom buttons each alter the layout and then call
 * place(), which takes geometry, columns and cell sizes from it; the layout is saved when the
 * gesture ends or a button is clicked. Products take another path: load() replaces the screen's
 * ProductPages with a new query, and the grid's model, which refers to that same object, is reset.
 * Both objects are held by reference, so they must outlive the panel.
 */
#include "ui/products/floatingproductpanel.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/products/categorychips.h"
#include "ui/products/productcarddelegate.h"
#include "ui/products/productpagesmodel.h"
#include "ui/products/productthumbnails.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/floatingcard.h"
#include "ui/widgets/icons.h"

#include <QDebug>
#include <QGestureEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPinchGesture>
#include <QSpacerItem>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used both for the handle's fixed size and for its position in resizeEvent(), so the handle stays
// flush with the corner if this changes.
constexpr int handleSize = 24;
constexpr int chipsHeight = 80;
// A cell is 0.8 as wide as it is high.
constexpr double cellRatio = 0.8;

QToolButton* barButton(icons::Glyph glyph, const QColor& color, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(icons::pixmap(glyph, 24, color)));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    // A click on a button must not take the keyboard away from the filter field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

FloatingProductPanel::FloatingProductPanel(counter::ProductPanelLayout& layout, counter::ProductPages& products,
                                           Config config, BarcodeScannerService* reader, QWidget* parent)
    : QFrame(parent)
    , m_layout(layout)
    , m_products(products)
    , m_config(std::move(config))
{
    setObjectName(QStringLiteral("floatingProductPanel"));
    floatingcard::apply(this);
    // Without this grab Qt delivers no QEvent::Gesture for a pinch, and event() would never see
    // one.
    grabGesture(Qt::PinchGesture);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(4);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    auto* title = new QLabel(S::products_products(), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    bar->addWidget(title);
    // Both gaps start with no width; place() gives them their share of the window.
    m_gaps[0] = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    bar->addItem(m_gaps[0]);
    m_filter = new BarcodeAwareTextField(reader, this);
    m_filter->setObjectName(QStringLiteral("panelFilter"));
    m_filter->setPlaceholderText(S::products_filterProducts());
    m_filter->setClearButtonEnabled(true);
    m_filter->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #b0bec5; border-radius: 8px;"
                                           " padding: 4px 8px; font-size: 11pt; }"));
    bar->addWidget(m_filter, 1);
    m_gaps[1] = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    bar->addItem(m_gaps[1]);
    m_columnsGroup = new QWidget(this);
    auto* group = new QHBoxLayout(m_columnsGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(2);
    QToolButton* more = barButton(icons::Glyph::ZoomIn, QColor(0x15, 0x65, 0xc0), QStringLiteral("panelZoomIn"), this);
    m_columnsText = new QLabel(m_columnsGroup);
    m_columnsText->setObjectName(QStringLiteral("panelColumns"));
    m_columnsText->setAlignment(Qt::AlignCenter);
    QToolButton* fewer =
        barButton(icons::Glyph::ZoomOut, QColor(0x15, 0x65, 0xc0), QStringLiteral("panelZoomOut"), this);
    QToolButton* close = barButton(icons::Glyph::Close, QColor(0xe5, 0x39, 0x35), QStringLiteral("panelClose"), this);
    // Adding the buttons to this layout makes m_columnsGroup their parent, although they were
    // created on the panel, so the group's fixed width governs them too.
    group->addWidget(more);
    group->addWidget(m_columnsText, 1);
    group->addWidget(fewer);
    group->addWidget(close);
    bar->addWidget(m_columnsGroup);
    column->addLayout(bar);

    m_chips = new CategoryChips(chipsHeight, CategoryChips::Bar::AlwaysShown, this);
    column->addWidget(m_chips);

    m_model = new ProductPagesModel(m_products, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("panelGrid"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new ProductCardDelegate(m_config.priceText, m_config.showImages, m_grid));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Even hidden, the headers decide the size of the cells. Fixed mode leaves that size to the
    // default section sizes set in fitCells().
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setShowGrid(false);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setMouseTracking(true);
    // The cells share the width left beside the scroll bar, whenever it
    // comes or goes.
    m_grid->viewport()->installEventFilter(this);
    column->addWidget(m_grid, 1);

    auto* handle = new QLabel(this);
    handle->setAlignment(Qt::AlignCenter);
    handle->setPixmap(icons::pixmap(icons::Glyph::Move, 18, Qt::white));
    m_handle = handle;
    m_handle->setObjectName(QStringLiteral("panelResizeHandle"));
    m_handle->setFixedSize(handleSize, handleSize);
    m_handle->setStyleSheet(QStringLiteral("background: rgba(33, 150, 243, 178); border-radius: 4px;"));
    m_handle->setCursor(Qt::SizeFDiagCursor);
    m_handle->installEventFilter(this);

    // A tap anywhere on the panel leaves the keyboard in the filter, so that
    // the barcode reader keeps waiting while the cashier picks.
    setFocusPolicy(Qt::ClickFocus);
    // Set after the focus policy on purpose: a policy set on a widget that already has a proxy is
    // passed on to the proxy, and the filter field would then accept focus by click only.
    setFocusProxy(m_filter);

    connect(more, &QToolButton::clicked, this, [this] { changeColumns(true); });
    connect(fewer, &QToolButton::clicked, this, [this] { changeColumns(false); });
    connect(close, &QToolButton::clicked, this, &FloatingProductPanel::closeTapped);
    connect(m_filter, &QLineEdit::textChanged, this, &FloatingProductPanel::filterEdited);
    connect(m_chips, &CategoryChips::chipTapped, this, &FloatingProductPanel::categoryTapped);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // The last row can have cells without a product: 10 products in 4 columns fill 3 rows, and
        // places 10 and 11 are blank.
        if (m_model->placeOf(index) >= m_model->count())
            return;
        const Row product = m_model->product(index);
        // The row is also empty when its page could not be read; such a tap adds nothing.
        if (!product.isEmpty() && m_config.add)
            m_config.add(product);
    });
    // Last, because place() uses the labels, gaps, model and grid created above.
    place();
}

Status FloatingProductPanel::load(const std::optional<counter::Category>& category)
{
    counter::ProductQuery query;
    query.text = m_filter->text();
    query.category = category.value_or(counter::Category::all());
    query.stock = m_config.stock;
    auto pages = counter::ProductPages::open(pos::sqldb(), query);
    // Assigned into the screen's own object, which the model also refers to. This must come before
    // refresh(), since the reset makes the view ask for the new count at once.
    m_products = pages ? std::move(pages.value()) : counter::ProductPages();
    m_model->refresh();
    m_grid->scrollToTop();
    if (!pages)
        return pages.failure();
    return {};
}

void FloatingProductPanel::setCategories(const QStringList& labels, int highlighted)
{
    m_chips->setChips(labels, highlighted);
}

// The single route from the layout to the widgets: whoever changes the layout calls this
// afterwards. It reads the window's size anew each time, so it can be repeated freely.
void FloatingProductPanel::place()
{
    const QSize window = windowSize();
    m_columnsText->setText(S::products_perRow().arg(m_layout.gridColumns));
    // A tenth of the window, but at least 120: a window 1366 wide gives 136, one 1000 wide gives
    // 120.
    m_columnsGroup->setFixedWidth(qMax(120, window.width() / 10));
    for (QSpacerItem* gap : m_gaps)
        gap->changeSize(window.width() / 100, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A spacer's new size takes effect only once the layout holding it is invalidated.
    if (layout())
        layout()->invalidate();
    setGeometry(QRect(m_layout.panelOffset.toPoint(), QSize(m_layout.width(), m_layout.height(window.height()))));
    // The model resets only when the number of columns really changes. The cells are fitted here
    // as well, because setGeometry() brings a resize event only when the panel's size changes.
    m_model->setColumns(m_layout.gridColumns);
    fitCells();
    // Needed even when nothing moved: the delegate asks for the price texts while painting, so a
    // repaint is what brings in new prices.
    m_grid->viewport()->update();
}

void FloatingProductPanel::changeColumns(bool more)
{
    if (more)
        m_layout.zoomIn();
    else
        m_layout.zoomOut();
    place();
    m_layout.savecrossaxiscount(m_config.keys);
}

// Divides the viewport's width, which leaves out the scroll bar, evenly among the columns and
// derives the height from cellRatio. A viewport 503 wide with 4 columns gives cells 125 wide and
// 156 high, with 3 pixels left over at the side. Both lower bounds of 1 keep the division and the
// section sizes valid while the grid has no width yet.
void FloatingProductPanel::fitCells()
{
    const int columns = qMax(1, m_layout.gridColumns);
    const int cell = qMax(1, m_grid->viewport()->width() / columns);
    m_grid->horizontalHeader()->setDefaultSectionSize(cell);
    m_grid->verticalHeader()->setDefaultSectionSize(int(cell / cellRatio));
}

QSize FloatingProductPanel::windowSize() const
{
    return window() ? window()->size() : size();
}

bool FloatingProductPanel::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // totalScaleFactor() counts from the start of the gesture, so it is paired with the
            // height factor remembered here. Pairing it with the current factor would apply the
            // earlier steps again.
            if (pinch->state() == Qt::GestureStarted)
                m_pinchStart = m_layout.panelHeightFactor;
            m_layout.pinch(m_pinchStart, pinch->totalScaleFactor());
            place();
            if (pinch->state() == Qt::GestureFinished)
                m_layout.saveoffset(m_config.keys);
            gestures->accept(pinch);
            return true;
        }
    }
    return QFrame::event(event);
}

// Watches two widgets. A resize of the grid's viewport only refits the cells and then goes on as
// usual; the mouse events of the handle are consumed, so that they don't reach the panel and move
// it as well.
bool FloatingProductPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        fitCells();
    if (watched != m_handle)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Global positions are used because the handle moves along with the corner it resizes,
        // which would shift local ones under the pointer.
        m_resizeFrom = static_cast<QMouseEvent*>(event)->globalPosition();
        return true;
    case QEvent::MouseMove:
        if (m_resizeFrom) {
            const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
            m_layout.resizeBy(at - *m_resizeFrom, windowSize());
            // Each move passes on only the step since the last one: a pointer going from 100 to
            // 110 to 125 resizes by 10 and then by 15.
            m_resizeFrom = at;
            place();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (m_resizeFrom) {
            m_resizeFrom.reset();
            // Saved once, at the release, and not at every step of the drag.
            m_layout.savecontainer(m_config.keys);
        }
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

// Gets the presses that no child widget handled, which is what makes the free area the place to
// drag by.
void FloatingProductPanel::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(event);
    QFrame::mousePressEvent(event);
}

void FloatingProductPanel::mouseMoveEvent(QMouseEvent* event)
{
    // move() gives a step only when there is one to apply; without it the panel stays where it is.
    if (const auto by = m_drag.move(event)) {
        m_layout.moveBy(*by);
        place();
    }
    QFrame::mouseMoveEvent(event);
}

void FloatingProductPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag.release())
        m_layout.saveoffset(m_config.keys);
    QFrame::mouseReleaseEvent(event);
}

void FloatingProductPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Pictures changed in the product form since the panel was last shown
    // are read again.
    productthumbnails::clear();
    // The window may have changed its size while the panel was hidden.
    place();
    m_filter->setFocus();
}

void FloatingProductPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The handle is in no layout and lies over the grid's corner, so it is moved by hand and
    // raised above its siblings. In a panel of 500 x 600 it goes to 476, 576.
    m_handle->move(width() - handleSize, height() - handleSize);
    m_handle->raise();
    fitCells();
}
