/*
 * Shows the counter's current favourites as one sideways strip of painted cards, below a header
 * with their number and a strip of categories. The model and the card delegate read
 * `shownFavourites` through a reference to the state and keep no copy, so the state must outlive
 * the panel. Nothing here watches the state: after a change the owner calls the panel's `refresh`,
 * which renews chips, number, cards and visible page together. Clicks leave as signals carrying an
 * index, and the panel itself never alters the state.
 */
#include "ui/counter/favouritespanel.h"

#include "base/texts/s.h"
#include "domain/counter/productcards.h"
#include "domain/counter/shopstate.h"
#include "ui/products/categorychips.h"
#include "ui/widgets/elidedtext.h"
#include "ui/widgets/icons.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int cardWidth = 110;
constexpr int cardHeight = 75;
// The margin surrounds the card on each side, so an item takes 110 + 2 * 6 = 122 by 75 + 2 * 6 =
// 87 pixels.
constexpr int cardMargin = 6;

// A favourite card: a white rounded box with a soft shadow, the name (three
// lines at most) over the price in red.
class FavouriteCardDelegate : public QStyledItemDelegate {
public:
    FavouriteCardDelegate(const counter::ShopState& state, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_state(state)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The size is the same for each index, which the view's uniform item sizes rely on.
        return QSize(cardWidth + 2 * cardMargin, cardHeight + 2 * cardMargin);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The list in the state can shrink before the model is reset, and the view may still ask
        // for an old row then; such a row is left unpainted.
        if (index.row() >= m_state.shownFavourites.size())
            return;
        const Row& product = m_state.shownFavourites.at(index.row());
        const QRect card(option.rect.left() + cardMargin, option.rect.top() + cardMargin, cardWidth, cardHeight);
        // The view uses one painter for all its items, so pen, brush, font and render hints are
        // put back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 18));
        // The shadow is the card's own shape moved 2 pixels down and painted first, so the white
        // card covers all but its lower edge.
        painter->drawRoundedRect(QRectF(card).translated(0, 2), 10, 10);
        const bool hovered = option.state & QStyle::State_MouseOver;
        painter->setPen(QPen(hovered ? QColor(0xf4, 0x8f, 0xb1) : QColor(0xe0, 0xe0, 0xe0), 1));
        painter->setBrush(Qt::white);
        // The half pixel inset puts the centre of the 1 pixel pen in the middle of a pixel row,
        // which keeps the straight edges sharp.
        painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

        QFont price;
        price.setPixelSize(14);
        price.setBold(true);
        // The price is measured before the name is drawn, because the name gets the height that
        // the price leaves.
        const int priceHeight = QFontMetrics(price).height();
        QFont name;
        name.setPixelSize(12);
        name.setWeight(QFont::DemiBold);
        painter->setFont(name);
        painter->setPen(QColor(0x21, 0x21, 0x21));
        // The two boxes meet without overlapping. With a price height of 17 the name box starts 3
        // below the card's top and is 75 - 17 - 6 = 52 high, ending at 55; the price box starts at
        // 74 - 17 - 2 = 55, as `bottom` is the top plus 74.
        elidedtext::drawCentred(*painter, QRect(card.left() + 4, card.top() + 3, card.width() - 8,
                                                card.height() - priceHeight - 6),
                                counter::cardName(product), 3);
        painter->setFont(price);
        painter->setPen(QColor(0xd3, 0x2f, 0x2f));
        painter->drawText(QRect(card.left(), card.bottom() - priceHeight - 2, card.width(), priceHeight),
                          Qt::AlignCenter, counter::favouritePriceText(m_state, product));
        painter->restore();
    }

private:
    const counter::ShopState& m_state;
};

QLabel* glyphLabel(icons::Glyph glyph, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(icons::pixmap(glyph, 22, color));
    return label;
}

} // namespace

FavouritesModel::FavouritesModel(const counter::ShopState& state, QObject* parent)
    : QAbstractListModel(parent)
    , m_state(state)
{
}

void FavouritesModel::refresh()
{
    // Nothing happens between the two calls because the model stores no rows. The reset only tells
    // the views to drop what they know and read the state again.
    beginResetModel();
    endResetModel();
}

int FavouritesModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, meaning one of the cards, has no children.
    return parent.isValid() ? 0 : int(m_state.shownFavourites.size());
}

QVariant FavouritesModel::data(const QModelIndex& index, int role) const
{
    // Only the product name is offered, as the delegate takes what it paints from the state and
    // not from here. The row is tested against the current list for the same reason as in
    // painting.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_state.shownFavourites.size())
        return {};
    return m_state.shownFavourites.at(index.row()).text(QStringLiteral("product_name"));
}

FavouritesPanel::FavouritesPanel(const counter::ShopState& state, QWidget* parent)
    : QFrame(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("favouritesPanel"));
    setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector keeps the background and borders off the children: QLabel is
    // a QFrame too and would match the bare class name.
    setStyleSheet(QStringLiteral("QFrame#favouritesPanel { background: #fff8fb; border-top: 2px solid #f48fb1;"
                                 " border-bottom: 1px solid #f8bbd0; }"));
    setFixedHeight(panelHeight);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    // The negative offset throws the shadow upwards, over what lies above the panel.
    shadow->setOffset(0, -2);
    shadow->setColor(QColor(0, 0, 0, 50));
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 4);
    column->setSpacing(2);

    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(icons::Glyph::Heart, QColor(0xd8, 0x1b, 0x60), this));
    auto* title = new QLabel(S::counterFavourites(), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: #880e4f;"));
    header->addWidget(title);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("favouritesCount"));
    m_count->setStyleSheet(QStringLiteral("background: #d81b60; color: white; border-radius: 9px;"
                                          " padding: 0 8px; font-weight: bold;"));
    header->addWidget(m_count);
    header->addStretch(1);
    column->addLayout(header);

    auto* categories = new QHBoxLayout;
    categories->addWidget(glyphLabel(icons::Glyph::Category, QColor(0x60, 0x7d, 0x8b), this));
    categories->addWidget(new QLabel(S::counterCategories(), this));
    m_chips = new CategoryChips(38, CategoryChips::Bar::AsNeeded, this);
    categories->addWidget(m_chips, 1);
    column->addLayout(categories);

    m_body = new QStackedWidget(this);
    m_model = new FavouritesModel(m_state, this);
    m_cards = new QListView(m_body);
    m_cards->setObjectName(QStringLiteral("favouriteCards"));
    m_cards->setModel(m_model);
    m_cards->setItemDelegate(new FavouriteCardDelegate(m_state, m_cards));
    m_cards->setFlow(QListView::LeftToRight);
    // Without wrapping the cards stay in a single row, and the strip scrolls sideways when they do
    // not fit.
    m_cards->setWrapping(false);
    m_cards->setUniformItemSizes(true);
    m_cards->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cards->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards->setSelectionMode(QAbstractItemView::NoSelection);
    m_cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cards react to clicks alone and take no focus, so a click leaves the keyboard with the
    // widget that had it.
    m_cards->setFocusPolicy(Qt::NoFocus);
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->setMouseTracking(true);
    m_cards->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // The order of adding fixes the page numbers that `refresh` uses: the cards are page 0 and the
    // empty note is page 1.
    m_body->addWidget(m_cards);

    auto* empty = new QWidget(m_body);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* emptyIcon = glyphLabel(icons::Glyph::Inventory, QColor(0xb0, 0xbe, 0xc5), empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyIcon);
    auto* emptyText = new QLabel(S::counterNoProductsInCategory(), empty);
    emptyText->setObjectName(QStringLiteral("favouritesEmpty"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("color: #78909c;"));
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    m_body->addWidget(empty);
    column->addWidget(m_body, 1);

    connect(m_chips, &CategoryChips::chipTapped, this, &FavouritesPanel::categoryTapped);
    // The row is also the product's position in `shownFavourites`, so it is only good for as long
    // as that list stays unchanged.
    connect(m_cards, &QListView::clicked, this, [this](const QModelIndex& index) { Q_EMIT cardTapped(index.row()); });
}

void FavouritesPanel::refresh()
{
    // The labels and the highlighted chip come from one call on the state, so they belong to the
    // same list of categories.
    const counter::Chips chips = counter::categoryChips(m_state, counter::ChipStrip::Favourites);
    m_chips->setChips(chips.labels, chips.highlighted);
    m_count->setText(QString::number(m_state.shownFavourites.size()));
    m_model->refresh();
    // The page is chosen anew at each refresh, so the note gives way to the cards as soon as the
    // category has a favourite.
    m_body->setCurrentIndex(m_state.shownFavourites.isEmpty() ? 1 : 0);
}
