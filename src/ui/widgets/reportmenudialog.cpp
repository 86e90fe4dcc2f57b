/*
 * Fills the overlay's panel with a scrolling list of entries in one of two looks, chosen once in
 * the constructor: flat text buttons between lines, or tiles under a coloured band. Either way a
 * click calls the entry's function with this dialog, and nothing here closes the dialog
 * afterwards, so that is up to the function. Sizes are worked out from the context's window at
 * construction and don't follow it later.
 */
#include "ui/widgets/reportmenudialog.h"

#include "base/texts/s.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/reportitemtile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QSize windowOf(QWidget* context)
{
    // Without a context a fixed size stands in, so that the panel's sizes can still be worked out.
    return context ? context->window()->size() : QSize(1366, 768);
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #bdbdbd;"));
    return line;
}

QScrollArea* scrolling(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    // The list inside takes the width of the view, so it needs no sideways scrolling and its
    // entries stretch across.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace

// The look also sets the darkness of the page: 128 of 255 is about half, 110 about 43 percent. The
// base class is built first, so panel() already exists when the build methods use it.
ReportMenuDialog::ReportMenuDialog(QWidget* context, const QString& title, const QList<Entry>& entries, Look look)
    : OverlayDialog(context, look == Look::Tiles ? 128 : 110)
    , m_look(look)
{
    setObjectName(QStringLiteral("reportMenu"));
    if (look == Look::Tiles)
        buildTiles(context, title, entries);
    else
        buildMenu(context, title, entries);
}

void ReportMenuDialog::buildMenu(QWidget* context, const QString& title, const QList<Entry>& entries)
{
    const QSize window = windowOf(context);
    // Three fifths of the window, but at least 560: a window 1366 wide gives 819, one 800 wide
    // would give 480 and so gets 560.
    panel()->setFixedWidth(qMax(560, window.width() * 3 / 5));

    auto* column = new QVBoxLayout(panel());
    auto* heading = new QLabel(title, panel());
    heading->setObjectName(QStringLiteral("reportMenuTitle"));
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setPointSize(18);
    big.setBold(true);
    heading->setFont(big);
    column->addWidget(heading);

    auto* scroll = scrolling(panel());
    auto* list = new QWidget(scroll);
    auto* items = new QVBoxLayout(list);
    items->setSpacing(4);
    // Each entry brings a line above and one below, so two lines stand between neighbours.
    for (const Entry& entry : entries) {
        items->addWidget(divider(list));
        auto* button = new QPushButton(entry.text, list);
        button->setObjectName(QStringLiteral("reportEntry"));
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { color: black; font-size: 24pt; font-weight: bold;"
                                             " border: none; padding: 4px; }"
                                             "QPushButton:hover { background: #eeeeee; }"));
        // The function is copied into the connection, as the list of entries need not outlive the
        // constructor. It is called without a test, so each entry must have one.
        connect(button, &QPushButton::clicked, this, [this, run = entry.run] { run(*this); });
        items->addWidget(button);
        items->addWidget(divider(list));
    }
    // Takes up spare height, so that a few entries stay together at the top instead of spreading
    // out.
    items->addStretch(1);
    scroll->setWidget(list);
    // As tall as the entries, up to most of the window; scrolled beyond.
    scroll->setMinimumHeight(qMin(list->sizeHint().height(), window.height() * 3 / 4));
    column->addWidget(scroll, 1);
}

void ReportMenuDialog::buildTiles(QWidget* context, const QString& title, const QList<Entry>& entries)
{
    // Here a tap outside or Escape does not close the dialog; the close button in the band rejects
    // it, and an entry's function can close it too.
    keepOpenOutside();
    const QSize window = windowOf(context);
    // In a window of 1366 by 768, 45 percent of the width is 614, cut to 600, and 80 percent of
    // the height is 614, under the limit of 700. A window 1000 wide would give 450 and is raised
    // to 500.
    panel()->setFixedSize(std::clamp(window.width() * 45 / 100, 500, 600), std::min(window.height() * 80 / 100, 700));
    // Replaces the style OverlayDialog gave the panel, under the same object name. The radius
    // equals that of the band's upper corners, so the band doesn't stick out of the rounded card.
    panel()->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: white; border: none; border-radius: 16px; }"));

    auto* column = new QVBoxLayout(panel());
    // No margins here, so that the band reaches the card's edges; the body below brings its own.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* band = new QFrame(panel());
    band->setObjectName(QStringLiteral("reportMenuBand"));
    band->setStyleSheet(QStringLiteral("QFrame#reportMenuBand { background: #2B5CE6; border-top-left-radius: 16px;"
                                       " border-top-right-radius: 16px; }"));
    auto* head = new QHBoxLayout(band);
    head->setContentsMargins(24, 24, 24, 24);
    head->setSpacing(12);
    auto* icon = new QLabel(band);
    icon->setPixmap(icons::pixmap(icons::Glyph::Notes, 28, Qt::white));
    head->addWidget(icon);
    auto* heading = new QLabel(title, band);
    heading->setObjectName(QStringLiteral("reportMenuTitle"));
    heading->setStyleSheet(QStringLiteral("color: white; font-size: 22px; font-weight: 700; background: transparent;"));
    head->addWidget(heading, 1);
    auto* close = new QToolButton(band);
    close->setObjectName(QStringLiteral("reportMenuClose"));
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 22, Qt::white)));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px; }"
                                        "QToolButton:hover { background: rgba(255, 255, 255, 0.2); border-radius: 16px; }"));
    connect(close, &QToolButton::clicked, this, &ReportMenuDialog::reject);
    head->addWidget(close);
    column->addWidget(band);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 24, 24, 24);
    body->setSpacing(0);
    auto* caption = new QLabel(S::reportMenuCaption(), panel());
    caption->setObjectName(QStringLiteral("reportMenuCaption"));
    caption->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 16px; font-weight: 500;"));
    body->addWidget(caption);
    body->addSpacing(20);

    auto* scroll = scrolling(panel());
    auto* list = new QWidget(scroll);
    // The style set on the scroll area picks the list out by this name, so the two must stay the
    // same.
    list->setObjectName(QStringLiteral("reportMenuList"));
    // The tiles on the card's white, not on the window's ground.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#reportMenuList { background: white; }"));
    auto* items = new QVBoxLayout(list);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(12);
    for (const Entry& entry : entries) {
        // The tile tests its action for being empty, but this wrapper never is, so the entry's own
        // function must be set here as well.
        auto* tile = new ReportItemTile(entry.colour, [this, run = entry.run] { run(*this); }, entry.text, entry.isExcel, list);
        tile->setAutoDefault(false);
        items->addWidget(tile);
    }
    items->addStretch(1);
    scroll->setWidget(list);
    // The panel's size is fixed, so the list takes the height the band and the caption leave and
    // scrolls when the tiles need more.
    body->addWidget(scroll, 1);
    column->addLayout(body, 1);
}
