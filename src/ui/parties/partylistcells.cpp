/*
 * Supplies the shared parts of the party list pages: the widgets around the list, the set-up of
 * the table, and the delegates that draw its special cells. A page makes its search field, menu
 * button and foot bar here and hands them to layOutPage, which puts them in place. The delegates
 * only paint; a tap or Return on a cell reaches the page through the view, for instance by
 * onRowChosen.
 */
#include "ui/parties/partylistcells.h"

#include "ui/parties/voucherreprintdialog.h"
#include "ui/widgets/icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace partycells {

QLineEdit* searchField(QWidget* parent, bool centred, int pointSize)
{
    auto* search = new QLineEdit(parent);
    search->setObjectName(QStringLiteral("search"));
    if (centred)
        search->setAlignment(Qt::AlignCenter);
    search->setMinimumHeight(40);
    if (pointSize > 0) {
        QFont font = search->font();
        font.setPointSize(pointSize);
        search->setFont(font);
    }
    // The leading position follows the layout direction, so the magnifier moves to the right in a
    // right-to-left screen.
    search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);
    return search;
}

QMenu* reportMenu(QWidget* page, const QString& name, const QString& style, voucherreprint::Party party,
                  std::function<void()> report)
{
    auto* menu = new QMenu(page);
    menu->setObjectName(name);
    if (!style.isEmpty())
        menu->setStyleSheet(style);
    // The entries start without text; their object names menu0 to menu2 and their data 0 to 2 let
    // the page find each one and name it in the current language.
    QAction* entries[] = {menu->addAction(QString()), menu->addAction(QString()), menu->addAction(QString())};
    for (int at = 0; at < 3; ++at) {
        entries[at]->setObjectName(QStringLiteral("menu%1").arg(at));
        entries[at]->setData(at);
    }
    // The page is the context of all three connections, so they end with it and cannot run on a
    // deleted page.
    QObject::connect(entries[0], &QAction::triggered, page, std::move(report));
    QObject::connect(entries[1], &QAction::triggered, page,
                     [page, party] { VoucherReprintDialog::start(page, party, voucherreprint::Kind::Receipt); });
    QObject::connect(entries[2], &QAction::triggered, page,
                     [page, party] { VoucherReprintDialog::start(page, party, voucherreprint::Kind::Payment); });
    return menu;
}

QLabel* emptyText(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("emptyText"));
    label->setAlignment(Qt::AlignCenter);
    QFont big = label->font();
    big.setPointSize(18);
    label->setFont(big);
    return label;
}

QToolButton* menuButton(QWidget* parent, const QString& name, icons::Glyph glyph, QMenu* menu, const QSize& minimum,
                        const QString& style)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(icons::pixmap(glyph, 28, QColor(0x37474F))));
    button->setIconSize(QSize(28, 28));
    // A default QSize is -1 by -1 and so not valid, which leaves the button at its natural size.
    if (minimum.isValid())
        button->setMinimumSize(minimum);
    button->setAutoRaise(true);
    // The menu opens on the press itself, without a click of the button's own.
    button->setPopupMode(QToolButton::InstantPopup);
    if (!style.isEmpty())
        button->setStyleSheet(style);
    // The button does not take ownership of the menu, which stays with the parent it was made
    // with.
    button->setMenu(menu);
    return button;
}

void setUpList(QTableView* view, int rowHeight)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideRight);
    view->setWordWrap(false);
    view->setShowGrid(false);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Fixed sections cannot be dragged, so the screen's code alone sets the widths. With the
    // horizontal bar off below, columns wider than the view would be out of the user's sight.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setHighlightSections(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QWidget* footBar(QWidget* page, QHBoxLayout*& row)
{
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("totalBar"));
    // The selector names the bar itself, so the grey does not spread to the labels and buttons
    // placed in it.
    bar->setStyleSheet(QStringLiteral("#totalBar { background: #eceff1; }"));
    row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 10, 24, 10);
    return bar;
}

// The outer layout has no margins or spacing, so the title bar and foot run from edge to edge
// while the search and list keep their inset. The list alone stretches in height. The page must
// not have a layout yet, and it becomes the parent of the widgets passed in.
void layOutPage(QWidget* page, QWidget* titleBar, QWidget* search, QWidget* menuButton, QWidget* list,
                QWidget* foot)
{
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search, 1);
    searchRow->addWidget(menuButton);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addLayout(searchRow);
    body->addWidget(list, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addLayout(body, 1);
    layout->addWidget(foot);
}

namespace {

// Return or Enter on a view: its current cell is chosen.
class ReturnOpens : public QObject {
public:
    // The view is the parent, so the filter lives exactly as long as the view it watches.
    ReturnOpens(QTableView* view, std::function<void(const QModelIndex&)> chosen)
        : QObject(view)
        , m_view(view)
        , m_chosen(std::move(chosen))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const QModelIndex current = m_view->currentIndex();
            // Without a current cell the key goes on to the view, so `chosen` never gets an
            // invalid index from here.
            if (current.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                m_chosen(current);
                // Taking the key here stops the view from also acting on it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView* m_view;
    std::function<void(const QModelIndex&)> m_chosen;
};

} // namespace

void onRowChosen(QTableView* view, std::function<void(const QModelIndex&)> chosen)
{
    // The connection copies `chosen` before the next line moves it; the other way round, taps
    // would call an empty function.
    QObject::connect(view, &QTableView::clicked, view, chosen);
    view->installEventFilter(new ReturnOpens(view, std::move(chosen)));
}

IconCell::IconCell(icons::Glyph glyph, const QColor& color, QObject* parent, int side)
    : QStyledItemDelegate(parent)
    , m_glyph(glyph)
    , m_color(color)
    , m_side(side)
{
}

void IconCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base draws the cell's background and selection first, so the icon lies on top of them.
    QStyledItemDelegate::paint(painter, option, index);
    // Four points stay free above and below: a row 52 high keeps a 28-point icon, while one 30
    // high cuts it to 22.
    const int side = qMin(m_side, option.rect.height() - 8);
    const QRect box(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
    painter->drawPixmap(box, icons::pixmap(m_glyph, side, m_color));
}

DeleteCell::DeleteCell(QObject* parent)
    : IconCell(icons::Glyph::DeleteForever, QColor(0xC62828), parent)
{
}

MenuCell::MenuCell(QObject* parent)
    : IconCell(icons::Glyph::Menu, QColor(0x37474F), parent, 24)
{
}

void LeftToRightCell::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The option arrives with the view's direction. In a right-to-left view a leading plus sign
    // would otherwise be drawn at the right end of the number.
    option->direction = Qt::LeftToRight;
}

AmountCell::AmountCell(QObject* parent, int pointSize)
    : QStyledItemDelegate(parent)
    , m_pointSize(pointSize)
{
}

// Draws in layers: the cell's panel, the tinted box, then the text. The base paint is not called,
// as it would draw the text a second time under the box.
void AmountCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // The row's own background and selection, without the text.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &plain, painter, widget);
    const QVariant brush = index.data(Qt::ForegroundRole);
    // A row without a foreground colour falls back to the palette's text colour, and box, frame
    // and text all derive from the one colour.
    const QColor color = brush.canConvert<QBrush>() ? brush.value<QBrush>().color() : option.palette.text().color();
    QColor fill = color;
    fill.setAlphaF(0.1);
    QColor frame = color;
    frame.setAlphaF(0.3);
    const QRect box = option.rect.adjusted(6, 5, -6, -5);
    // The view uses one painter for its cells, so the pen, font and direction set here must be
    // undone before the next cell is drawn.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(frame, 1));
    painter->setBrush(fill);
    // The half-pixel inset puts the one-pixel frame on pixel centres, so its straight sides stay
    // sharp under antialiasing.
    painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QFont f = option.font;
    f.setPointSize(m_pointSize);
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(color);
    painter->setLayoutDirection(Qt::LeftToRight);
    // The painter's metrics follow the font set above, so the text is cut by its bold size. A cell
    // 120 wide gives a box of 108 and leaves 100 for the text.
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                           box.width() - 8);
    painter->drawText(box, Qt::AlignCenter, text);
    painter->restore();
}

} // namespace partycells
