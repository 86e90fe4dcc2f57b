/*
 * Shows a modal list of reports and runs the action of the one clicked. The look picks one of two
 * layouts on the panel of OverlayDialog: flat text buttons between lines, or a coloured header
 * over painted tiles. In both, the entries sit in a scroll area and a click calls the entry's
 * action with the dialog itself, so closing is left to that action.
 */
#include "ui/shared/reportmenudialog.h"

#include "ui/shared/icons.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QSize windowOf(QWidget* context)
{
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
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// A sheet with its corner folded and "PDF" across it.
QPixmap pdfMark(int size, const QColor& colour)
{
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is laid out on a 24 by 24 grid and scaled: at size 28 one unit is about 1.17
    // pixels, so the sheet's left edge at 4 falls at about 4.7.
    const qreal s = size / 24.0;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPolygonF sheet({QPointF(4 * s, 2 * s), QPointF(15 * s, 2 * s), QPointF(20 * s, 7 * s), QPointF(20 * s, 22 * s),
                     QPointF(4 * s, 22 * s)});
    p.drawPolygon(sheet);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    // At size 28 this gives int(7.58) = 7 pixels; the lower bound keeps very small marks from
    // asking for a font size of 0, which Qt refuses.
    f.setPixelSize(std::max(1, int(6.5 * s)));
    p.setFont(f);
    p.drawText(QRectF(4 * s, 10 * s, 16 * s, 9 * s), Qt::AlignCenter, QStringLiteral("PDF"));
    return pix;
}

// A report tile: the title in a frame of the entry's colour, the mark at
// its end. Its text is the title, as any button's.
class ReportTile : public QAbstractButton {
public:
    ReportTile(const ReportMenuDialog::Entry& entry, QWidget* parent)
        : QAbstractButton(parent)
        , m_colour(entry.colour)
        , m_excel(entry.isExcel)
    {
        setObjectName(QStringLiteral("reportEntry"));
        setText(entry.text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont f = font();
        f.setPixelSize(16);
        f.setWeight(QFont::DemiBold);
        setFont(f);
    }

    bool isExcel() const { return m_excel; }

    QSize sizeHint() const override
    {
        // A width below 200 counts as 200, so the text width below stays positive: 200 - 56 - 48 =
        // 96 with the Excel badge.
        const int w = std::max(200, width());
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, w - markWidth() - 48, 1000), Qt::TextWordWrap, this->text());
        return QSize(w, std::max(56, text.height() + 24));
    }
    // Long titles wrap, so the layout has to ask for a height for each width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // The 48 covers the 16-pixel margins on both sides, the 12-pixel gap and 4 spare pixels in
        // paintEvent(): a tile 400 wide with the badge measures its text at 296 and draws it in
        // 300. Keep both in step, or a wrapped title may no longer fit its tile.
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(1, w - markWidth() - 48), 1000), Qt::TextWordWrap, this->text());
        return std::max(56, text.height() + 24);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor ground = m_colour;
        ground.setAlphaF(isDown() ? 0.22 : underMouse() ? 0.14 : 0.06);
        // Insetting by half of the thickest pen, 3 pixels with focus, keeps the frame's outer edge
        // within the widget.
        const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        p.setPen(QPen(m_colour, hasFocus() ? 3.0 : 2.0));
        p.setBrush(ground);
        p.drawRoundedRect(frame, 12, 12);

        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int mark = markWidth();
        // The title at the start, the mark at the end.
        QRect textRect = rect().adjusted(16, 8, -16, -8);
        QRect markRect = textRect;
        // QRect is not mirrored for right-to-left, so both rectangles are placed by hand. For a
        // width of 400 and the 56-pixel badge, the text spans 84 to 383 here and 16 to 315 in the
        // other branch.
        if (rtl) {
            markRect.setRight(textRect.left() + mark);
            textRect.setLeft(markRect.right() + 12);
        } else {
            markRect.setLeft(textRect.right() - mark);
            textRect.setRight(markRect.left() - 12);
        }
        p.setPen(QColor(0x1F, 0x29, 0x37));
        p.setFont(font());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextWordWrap, text());

        if (m_excel) {
            QFont badge = font();
            badge.setPixelSize(13);
            badge.setBold(true);
            const QRect b(markRect.left(), markRect.center().y() - 12, mark, 24);
            p.setPen(Qt::NoPen);
            p.setBrush(m_colour);
            p.drawRoundedRect(b, 6, 6);
            p.setPen(Qt::white);
            p.setFont(badge);
            p.drawText(b, Qt::AlignCenter, QStringLiteral("Excel"));
        } else {
            const QPixmap pdf = pdfMark(28, QColor(0xE5, 0x39, 0x35));
            p.drawPixmap(markRect.left() + (mark - 28) / 2, markRect.center().y() - 14, pdf);
        }
    }
    void enterEvent(QEnterEvent* e) override
    {
        // paintEvent() reads underMouse(), so entering and leaving have to ask for a repaint.
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QAbstractButton::leaveEvent(e);
    }

private:
    int markWidth() const { return m_excel ? 56 : 28; }

    QColor m_colour;
    bool m_excel;
};

} // namespace

// The dim is an alpha out of 255: tiles darken the page by about half, the plain menu slightly
// less.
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
    // Three fifths of the window, but at least 560: 1366 gives 819, 800 gives 560 instead of 480.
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
    for (const Entry& entry : entries) {
        items->addWidget(divider(list));
        auto* button = new QPushButton(entry.text, list);
        button->setObjectName(QStringLiteral("reportEntry"));
        button->setFlat(true);
        // Push buttons in a QDialog are auto-default, which would let Enter start the first entry.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { color: black; font-size: 24pt; font-weight: bold;"
                                             " border: none; padding: 4px; }"
                                             "QPushButton:hover { background: #eeeeee; }"));
        // The action is copied into the connection, because the entries are only borrowed for the
        // constructor.
        connect(button, &QPushButton::clicked, this, [this, run = entry.run] { run(*this); });
        items->addWidget(button);
        items->addWidget(divider(list));
    }
    items->addStretch(1);
    // The layout is filled before setWidget(), as QScrollArea needs; the height hint read next
    // then counts every entry. In a window 768 high the minimum stops at 576.
    scroll->setWidget(list);
    // As tall as the entries, up to most of the window; scrolled beyond.
    scroll->setMinimumHeight(qMin(list->sizeHint().height(), window.height() * 3 / 4));
    column->addWidget(scroll, 1);
}

void ReportMenuDialog::buildTiles(QWidget* context, const QString& title, const QList<Entry>& entries)
{
    keepOpenOutside();
    const QSize window = windowOf(context);
    // 45% of the width held between 500 and 600, and 80% of the height up to 700: 1366 by 768
    // gives 600 by 614.
    panel()->setFixedSize(std::clamp(window.width() * 45 / 100, 500, 600), std::min(window.height() * 80 / 100, 700));
    // Replaces the sheet set by OverlayDialog, so it names the same object and restates the
    // background.
    panel()->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: white; border: none; border-radius: 16px; }"));

    auto* column = new QVBoxLayout(panel());
    // No margins, so the band reaches the panel's edges; its upper corners repeat the panel's
    // 16-pixel radius, or they would stick out of the rounding.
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
    auto* caption = new QLabel(QStringLiteral("اختر نوع التقرير المطلوب"), panel());
    caption->setObjectName(QStringLiteral("reportMenuCaption"));
    caption->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 16px; font-weight: 500;"));
    body->addWidget(caption);
    body->addSpacing(20);

    auto* scroll = scrolling(panel());
    auto* list = new QWidget(scroll);
    auto* items = new QVBoxLayout(list);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(12);
    for (const Entry& entry : entries) {
        auto* button = new ReportTile(entry, list);
        connect(button, &QAbstractButton::clicked, this, [this, run = entry.run] { run(*this); });
        items->addWidget(button);
    }
    // Takes up the height left by a short list, so the tiles stay at the top at their own height.
    items->addStretch(1);
    scroll->setWidget(list);
    body->addWidget(scroll, 1);
    column->addLayout(body, 1);
}
