/*
 * Shows categories as a grid of coloured cards in a dialog and makes a report for the one clicked.
 * The categories are either handed over ready or read by a callback after a loading notice has
 * been painted; both ways end in buildBody(), which gives the grid, an empty notice or an error
 * notice, and setBody(), which swaps it in. A click goes to pick(), which runs the report under a
 * progress dialog, then closes the picker and opens the result, or stays open with an error
 * message.
 */
#include "ui/reports/categorypicker.h"

#include "base/texts/s.h"

#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/openwritten.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using icons::Glyph;

constexpr int spacing = 12;
constexpr int bodyMargin = 24;

QLabel* centred(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// A sign and one or two lines under it, in the middle of the body.
QWidget* notice(Glyph glyph, const QColor& colour, const QString& heading, const QString& line, const char* name,
                QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* sign = new QLabel(box);
    sign->setPixmap(icons::pixmap(glyph, 64, colour));
    sign->setAlignment(Qt::AlignCenter);
    column->addWidget(sign);
    auto* head = centred(heading, QStringLiteral("font-size: 18px; font-weight: 600; color: #374151;"), box);
    head->setObjectName(QStringLiteral("noticeHeading"));
    column->addWidget(head);
    // Without a second line no label is made, so the heading has no empty space under it.
    if (!line.isEmpty()) {
        auto* text = centred(line, QStringLiteral("font-size: 14px; color: #6B7280;"), box);
        text->setObjectName(QStringLiteral("noticeText"));
        column->addWidget(text);
    }
    column->addStretch(1);
    return box;
}

// A spinner over the loading text, in the middle of the body.
QWidget* loadingNotice(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("categoryLoading"));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* spinner = new QProgressBar(box);
    // Equal limits of 0 make the bar a busy indicator, as the length of the reading is not known.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(160, 8);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* text = centred(CategoryPicker::loadingText(), QStringLiteral("font-size: 16px; color: #6B7280;"), box);
    text->setObjectName(QStringLiteral("noticeHeading"));
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

} // namespace

// Delegates with an empty Load, so the shared constructor sets up neither the loading notice nor
// the event filter, and the body is put in here at once.
CategoryPicker::CategoryPicker(QWidget* context, const QSize& screenSize, const Categories& categories, Run run, Texts texts)
    : CategoryPicker(context, screenSize, Load(), std::move(run), std::move(texts))
{
    setBody(buildBody(categories));
}

CategoryPicker::CategoryPicker(QWidget* context, const QSize& screenSize, Load load, Run run, Texts texts)
    : OverlayDialog(context, 128)
    , m_context(context)
    , m_load(std::move(load))
    , m_run(std::move(run))
    , m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("categoryPicker"));
    keepOpenOutside();
    // Sixty per cent of the screen's width and seventy of its height, within limits: 1920 by 1080
    // gives 800 by 600, 1024 by 768 gives 614 by 537. The size is fixed before the body is built
    // because buildBody() works out the card width from it.
    const QSize size(std::clamp(screenSize.width() * 60 / 100, 600, 800), std::clamp(screenSize.height() * 70 / 100, 400, 600));
    panel()->setFixedSize(size);
    panel()->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: white; border: none; border-radius: 16px; }"));

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* band = new QFrame(panel());
    band->setObjectName(QStringLiteral("categoryPickerBand"));
    // The band covers the panel's upper corners, so it repeats the panel's radius of 16; square
    // corners would stick out.
    band->setStyleSheet(QStringLiteral("QFrame#categoryPickerBand { background: #2B5CE6; border-top-left-radius: 16px;"
                                       " border-top-right-radius: 16px; }"));
    auto* head = new QHBoxLayout(band);
    head->setContentsMargins(20, 16, 16, 16);
    head->setSpacing(12);
    auto* icon = new QLabel(band);
    icon->setPixmap(icons::pixmap(Glyph::Category, 26, Qt::white));
    head->addWidget(icon);
    auto* title = new QLabel(S::categoryPickerTitle(), band);
    title->setObjectName(QStringLiteral("categoryPickerTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-size: 20px; font-weight: 700; background: transparent;"));
    head->addWidget(title, 1);
    auto* close = new QToolButton(band);
    close->setObjectName(QStringLiteral("categoryPickerClose"));
    close->setIcon(QIcon(icons::pixmap(Glyph::Close, 22, Qt::white)));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px; }"
                                        "QToolButton:hover { background: rgba(255, 255, 255, 0.2); border-radius: 16px; }"));
    connect(close, &QToolButton::clicked, this, &CategoryPicker::reject);
    head->addWidget(close);
    column->addWidget(band);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(bodyMargin, 16, bodyMargin, 16);
    body->setSpacing(8);
    auto* caption = new QLabel(S::categoryPickerCaption(), panel());
    caption->setObjectName(QStringLiteral("categoryPickerCaption"));
    caption->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 16px; font-weight: 500;"));
    body->addWidget(caption);
    column->addLayout(body, 1);
    m_body = body;
    if (m_load) {
        setBody(loadingNotice(panel()));
        // The categories are read once the notice has been drawn.
        panel()->installEventFilter(this);
    }
}

QString CategoryPicker::loadingText()
{
    return S::categoryPickerLoading();
}

// Keeps one body at a time in the layout. The old one is taken out before the new one is added, so
// they never share the space, and is deleted later, once control is back in the event loop.
void CategoryPicker::setBody(QWidget* body)
{
    if (m_shown) {
        m_body->removeWidget(m_shown);
        m_shown->deleteLater();
    }
    m_shown = body;
    m_body->addWidget(body, 1);
    // At once, not when the layout's show comes round.
    if (isVisible())
        body->show();
}

bool CategoryPicker::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the paint event before the panel does, so reading here would hold up the
    // notice. The queued call runs after the painting is done, and removing the filter first keeps
    // a second paint from queuing another load.
    if (watched == panel() && event->type() == QEvent::Paint && m_load) {
        panel()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &CategoryPicker::load, Qt::QueuedConnection);
    }
    return OverlayDialog::eventFilter(watched, event);
}

void CategoryPicker::load()
{
    if (!m_load)
        return;
    // The callback is taken out before it runs, so load() can act only once, even if called again
    // during the reading. The explicit null is needed because a moved-from function object need
    // not be empty.
    const Load read = std::move(m_load);
    m_load = nullptr;
    setBody(buildBody(read()));
}

namespace {

// The picker deletes itself on closing, so callers must not keep the returned pointer beyond that.
// The base class is named because the static open() overloads hide QDialog::open(), which shows
// the dialog and returns without waiting for it.
CategoryPicker* opened(CategoryPicker* picker)
{
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->QDialog::open();
    return picker;
}

} // namespace

CategoryPicker* CategoryPicker::open(QWidget* context, const QSize& screenSize, const Categories& categories, Run run,
                                     Texts texts)
{
    return opened(new CategoryPicker(context, screenSize, categories, std::move(run), std::move(texts)));
}

CategoryPicker* CategoryPicker::open(QWidget* context, const QSize& screenSize, Load load, Run run, Texts texts)
{
    return opened(new CategoryPicker(context, screenSize, std::move(load), std::move(run), std::move(texts)));
}

// More cards get more columns: 6 cards stand in 3, 7 to 12 in 4, 13 to 20 in 5, and from 21 on in
// 6.
int CategoryPicker::columnsFor(int cards)
{
    if (cards <= 6)
        return 3;
    if (cards <= 12)
        return 4;
    if (cards <= 20)
        return 5;
    return 6;
}

QColor CategoryPicker::cardColor(int i)
{
    static const QRgb palette[] = {0x10B981, 0x3B82F6, 0x8B5CF6, 0xF59E0B, 0xEF4444,
                                   0x06B6D4, 0x84CC16, 0xEC4899, 0x6366F1, 0x059669};
    // The colours repeat after ten: card 12 gets entry 2. Adding ten before the second remainder
    // keeps a negative index in range, as -3 % 10 is -3 in C++ and becomes 7.
    return QColor(palette[((i % 10) + 10) % 10]);
}

QString CategoryPicker::labelOf(const std::optional<QString>& category)
{
    // Only a missing category gets the substitute text; one that is present but empty keeps its
    // empty name.
    return category.value_or(S::reports_uncategorised());
}

QWidget* CategoryPicker::buildBody(const Categories& categories)
{
    // A failed reading is told apart from an empty list: it shows the failure's text, or its
    // detail when there is no text.
    if (!categories) {
        const Failure& f = categories.failure();
        return notice(Glyph::Warning, QColor(0xEF4444), S::categoryPickerFailed(),
                      f.text.isEmpty() ? f.detail : f.text, "categoryError", panel());
    }
    const QList<std::optional<QString>>& list = categories.value();
    if (list.isEmpty())
        return notice(Glyph::Inventory, QColor(0x9CA3AF), S::categoryPickerEmpty(),
                      S::categoryPickerEmptyDetail(), "categoryEmpty", panel());

    auto* scroll = new QScrollArea(panel());
    scroll->setObjectName(QStringLiteral("categoryGrid"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#categoryCards { background: white; }"));
    auto* grid = new QWidget(scroll);
    grid->setObjectName(QStringLiteral("categoryCards"));
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 8, 0, 8);
    cells->setSpacing(spacing);
    m_columns = columnsFor(int(list.size()));
    // Cards 0.8 times as wide as high, in the room the scroll bar leaves.
    const int room = panel()->width() - 2 * bodyMargin - 16;
    // A panel 800 wide leaves 800 - 48 - 16 = 736. Eight categories make 4 columns with three gaps
    // of 12, so each card is 700 / 4 = 175 wide and 218 high.
    const int width = (room - (m_columns - 1) * spacing) / m_columns;
    const int height = int(width / 0.8);
    for (int i = 0; i < list.size(); ++i) {
        QPushButton* c = card(list[i], cardColor(i), grid);
        c->setFixedSize(width, height);
        // Fills row by row: with 4 columns, card 5 goes to row 1, column 1.
        cells->addWidget(c, i / m_columns, i % m_columns);
        m_cards.append(c);
    }
    // Gives the spare height to the first row after the cards, so few cards stay at the top. The
    // division rounds up: 8 cards in 4 columns use rows 0 and 1 and stretch row 2; 9 cards stretch
    // row 3.
    cells->setRowStretch(int((list.size() + m_columns - 1) / m_columns), 1);
    scroll->setWidget(grid);
    return scroll;
}

QPushButton* CategoryPicker::card(const std::optional<QString>& category, const QColor& colour, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("categoryCard"));
    // Otherwise a dialog's push buttons become default candidates, and Enter could start a report
    // by itself.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    QColor tint = colour;
    tint.setAlpha(30);
    QColor edge = colour;
    edge.setAlpha(90);
    // The three shades are the card's colour at alpha 30, 90 and 60 of 255. HexArgb is needed to
    // write the alpha; the default name format would drop it and give solid colours.
    button->setStyleSheet(QStringLiteral("QPushButton#categoryCard { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                         "QPushButton#categoryCard:hover { background: %3; }")
                              .arg(tint.name(QColor::HexArgb), edge.name(QColor::HexArgb),
                                   QColor(colour.red(), colour.green(), colour.blue(), 60).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(10, 10, 10, 10);
    auto* sign = new QLabel(button);
    sign->setPixmap(icons::pixmap(Glyph::Category, 22, colour));
    // The labels lie over the button, so they let mouse events through; a click on the sign, the
    // text or the arrow still presses the card.
    sign->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(sign, 0, Qt::AlignLeading | Qt::AlignTop);
    column->addStretch(1);
    auto* label = new QLabel(labelOf(category), button);
    label->setObjectName(QStringLiteral("categoryLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("background: transparent; color: #1F2937; font-size: 15px; font-weight: 600;"));
    // At most two lines.
    label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * 2 + 8);
    column->addWidget(label);
    column->addStretch(1);
    auto* arrow = new QLabel(button);
    arrow->setPixmap(icons::pixmap(Glyph::Forward, 16, colour));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(arrow, 0, Qt::AlignTrailing | Qt::AlignBottom);
    // The category is captured by value, since the click comes long after the list it was taken
    // from may be gone.
    connect(button, &QPushButton::clicked, this, [this, category] { pick(category); });
    return button;
}

void CategoryPicker::pick(const std::optional<QString>& category)
{
    // The progress dialog covers the picker while the report is made; a
    // tap that still reaches it meanwhile is dropped.
    if (m_running)
        return;
    m_running = true;
    // A failure the report returns and a FailureError it throws both end as one Result, so the
    // code below has a single failure path.
    const Result<QString> written = [&]() -> Result<QString> {
        try {
            return LoadingDialogManager::runWithLoadingDialog(this, [&] { return m_run(category); }, m_texts.progress);
        } catch (const FailureError& e) {
            return e.failure();
        }
    }();
    // Cleared before the result is looked at, so after a failed report the user can pick a card
    // again.
    m_running = false;
    // The detail goes to the log only; the user sees the caller's fixed text, and the picker stays
    // open.
    if (!written) {
        qWarning().noquote() << "category report:" << written.failure().detail;
        snackbar::showError(this, m_texts.failed);
        return;
    }
    // Taken before accept(), which closes the picker and so starts its deletion. The QPointer
    // turns null if the context is destroyed meanwhile, and the report is then opened without one.
    QPointer<QWidget> context(m_context);
    accept();
    openwritten::open(context ? context.data() : nullptr, written, QStringLiteral("category report"));
}
