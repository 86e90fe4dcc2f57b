/*
 * Builds a floating panel for finding and picking a party, and keeps it placed over its parent
 * widget. Typing in the search field starts a zero-interval timer whose timeout emits
 * searchEdited; the screen then reads its rows again and calls showRows. Clicks on a row or a
 * button only emit signals, so acting on them and closing the panel are left to the screen. The
 * offset is shared with the screen by reference: a drag adds to it, and place() turns it into a
 * geometry.
 */
#include "ui/parties/partypanel.h"

#include "ui/parties/partyrowdelegate.h"
#include "ui/parties/partyrowsmodel.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/floatingcard.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Keeps a reference to the offset, not a copy, so the screen's value must outlive the panel. No
// geometry is set here; the panel takes its place when it is shown.
PartyPanel::PartyPanel(const Rows& rows, QPointF& offset, Config config, BarcodeScannerService* reader,
                       QWidget* parent)
    : QFrame(parent)
    , m_offset(offset)
    , m_config(std::move(config))
{
    // Read from m_config, since the parameter has been moved from by now.
    const QString& name = m_config.name;
    setObjectName(name + QStringLiteral("Panel"));
    floatingcard::apply(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(4);

    auto* bar = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(name + QStringLiteral("PanelTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 13pt; }"));
    auto* close = new QToolButton(this);
    close->setObjectName(name + QStringLiteral("PanelClose"));
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 22, QColor(0xe5, 0x39, 0x35))));
    close->setAutoRaise(true);
    // A click must not take the keyboard from the search field; the add button and the list refuse
    // the focus for the same reason.
    close->setFocusPolicy(Qt::NoFocus);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &PartyPanel::closeTapped);
    // The title stays in the middle: the close button's width on both sides.
    bar->addSpacing(28);
    bar->addWidget(m_title, 1);
    bar->addWidget(close);
    column->addLayout(bar);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(2);
    m_search = new BarcodeAwareTextField(reader, this);
    m_search->setObjectName(name + QStringLiteral("Search"));
    m_search->setFrame(false);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { border: none; font-size: 12pt; padding: 4px; }"));
    searchRow->addWidget(m_search, 1);
    m_add = new QToolButton(this);
    m_add->setObjectName(name + QStringLiteral("Add"));
    m_add->setIcon(QIcon(icons::badge(icons::Glyph::Add, 26, QColor(0x43, 0xa0, 0x47))));
    m_add->setIconSize(QSize(26, 26));
    m_add->setAutoRaise(true);
    m_add->setFocusPolicy(Qt::NoFocus);
    m_add->setCursor(Qt::PointingHandCursor);
    connect(m_add, &QToolButton::clicked, this, &PartyPanel::addTapped);
    searchRow->addWidget(m_add);
    m_searchSign = new QLabel(this);
    m_searchSign->setPixmap(icons::pixmap(icons::Glyph::Search, 22, QColor(0x9e, 0x9e, 0x9e)));
    searchRow->addWidget(m_searchSign);
    column->addLayout(searchRow);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    column->addWidget(divider);

    m_model = new PartyRowsModel(rows, m_config.nameColumn, m_config.phoneColumn, this);
    m_list = new QListView(this);
    m_list->setObjectName(name + QStringLiteral("List"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new PartyRowDelegate(m_list));
    // The delegate gives each row the same height, so the view can measure one row and use that
    // for the others.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { Q_EMIT rowTapped(index.row()); });
    column->addWidget(m_list, 1);

    // A burst of keys (a fast typist, a scanner) is searched once, with the
    // text the field holds when the keys have been taken.
    m_searchTurn = new QTimer(this);
    m_searchTurn->setObjectName(QStringLiteral("searchTurn"));
    m_searchTurn->setSingleShot(true);
    m_searchTurn->setInterval(0);
    // textEdited comes only from the user's typing, so text set by code starts no search.
    connect(m_search, &QLineEdit::textEdited, m_searchTurn, qOverload<>(&QTimer::start));
    connect(m_searchTurn, &QTimer::timeout, this, &PartyPanel::searchEdited);

    // A tap on the panel leaves the keyboard in the search field.
    setFocusPolicy(Qt::ClickFocus);
    // Focus given to the panel itself is passed on to the field.
    setFocusProxy(m_search);
    retranslate();
    showAddButton(false);
}

// The panel does not watch the rows itself: the screen has to call this after changing them.
void PartyPanel::showRows()
{
    m_model->refresh();
}

// Exactly one of the two is visible, so the field's end is neither empty nor doubled.
void PartyPanel::showAddButton(bool shown)
{
    m_add->setVisible(shown);
    m_searchSign->setVisible(!shown);
}

// Only the geometry is bounded; m_offset keeps its value. In a body 1000 wide at the window's left
// edge, a panel 300 wide with an offset of 900 stands at 700, and dragging it back by 100 (offset
// 800) still leaves it at 700. Without a parent the offset is used as it is.
void PartyPanel::place()
{
    QWidget* body = parentWidget();
    const QPoint offset = m_offset.toPoint();
    const QPoint at = body && m_config.offsetInWindow ? body->mapFrom(window(), offset) : offset;
    QRect placed(at, m_config.size(body ? body->size() : QSize()));
    // Put down near a button at the end edge (a left-to-right screen), the
    // panel would run off the screen: it stays inside.
    if (body) {
        // The inner qMax keeps the upper limit from falling below 0: a panel wider than the body
        // starts at its left edge.
        placed.moveLeft(qBound(0, placed.left(), qMax(0, body->width() - placed.width())));
        placed.moveTop(qBound(0, placed.top(), qMax(0, body->height() - placed.height())));
    }
    setGeometry(placed);
}

void PartyPanel::retranslate()
{
    m_title->setText(m_config.title());
    m_search->setPlaceholderText(m_config.hint());
}

void PartyPanel::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(event);
    QFrame::mousePressEvent(event);
}

void PartyPanel::mouseMoveEvent(QMouseEvent* event)
{
    // Outside a drag there is no step, and the offset stays as it is.
    if (const auto by = m_drag.move(event)) {
        m_offset += *by;
        place();
    }
    QFrame::mouseMoveEvent(event);
}

void PartyPanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QFrame::mouseReleaseEvent(event);
}

// Placing at each showing takes up a change of the body's size made while the panel was hidden.
void PartyPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    place();
    m_search->setFocus();
}

void PartyPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}
