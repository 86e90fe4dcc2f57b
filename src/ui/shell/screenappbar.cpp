/*
 * Lays out a selling screen's top bar and keeps its texts within the width at hand. Clicks leave
 * as signals, so the screen decides what they do. A new title, a resize or a language change leads
 * to fitCaptions(), which first chooses one-line or two-line key captions and then the title's
 * font size. It measures through titleRoom() and the row's size hints, so the buttons and the
 * title must exist before its first call.
 */
#include "ui/shell/screenappbar.h"

#include "base/texts/s.h"
#include "ui/widgets/advancedbutton.h"
#include "ui/widgets/colors.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTransform>

namespace {

const QColor darkBlue(0x0d, 0x47, 0xa1);
constexpr int titleLines = 2;
// The title's size, and the least it is set to so as to hold on one line.
constexpr int titlePoints = 20;
constexpr int smallestTitlePoints = 14;

// The text on two lines, broken at the blank nearest its middle; a text of
// one word stays on one line.
QString onTwoLines(const QString& text)
{
    // Trimming first means a blank found below has text on both sides. "Add new client" has 14
    // characters and blanks at 3 and 7; 7 is the middle, so it becomes "Add new" over "client". Of
    // two blanks equally near, the earlier wins.
    QString t = text.trimmed();
    int best = -1;
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - t.size() / 2) < qAbs(best - t.size() / 2)))
            best = i;
    }
    if (best > 0)
        t[best] = QLatin1Char('\n');
    return t;
}

} // namespace

ScreenAppBar::ScreenAppBar(const QString& name, KeyText keyText, QWidget* parent, Options options)
    : QWidget(parent)
    , m_keyText(std::move(keyText))
{
    setObjectName(name + QStringLiteral("AppBar"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pos::primarycolor());
    setPalette(pal);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setFocusPolicy(Qt::NoFocus);
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(26, 26));
    connect(m_back, &QToolButton::clicked, this, &ScreenAppBar::backTapped);
    row->addWidget(m_back);
    pointBackArrow();

    m_clock = new DigitalClock(options.clock, this);
    row->addWidget(m_clock);

    // Makes one function key's button and files it at number - 1, where the caption and tooltip
    // loops look for it. The caption stays empty until retranslate() runs at the end of the
    // constructor.
    const auto key = [this](int number) {
        AdvancedButton::Parts parts;
        parts.keyboardShortcut = QStringLiteral("F%1").arg(number);
        auto* button = new AdvancedButton(QString(), parts, this);
        button->setObjectName(QStringLiteral("functionKey%1").arg(number));
        connect(button, &AdvancedButton::clicked, this, [this, number] { Q_EMIT functionKeyTapped(number); });
        m_keys[number - 1] = button;
        return button;
    };
    row->addWidget(key(1));
    row->addWidget(key(2));

    m_title = new QLabel(this);
    m_title->setObjectName(name + QStringLiteral("Title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    // m_titlePoints is still 0 here, so this first call does set the style sheet.
    setTitlePoints(titlePoints);
    row->addWidget(m_title, 1);

    row->addWidget(key(3));
    row->addWidget(key(4));
    if (options.f5FocusHolder) {
        m_f5Holder = new QWidget(this);
        m_f5Holder->setObjectName(QStringLiteral("functionKey5FocusHolder"));
        m_f5Holder->setFocusPolicy(Qt::StrongFocus);
        auto* holder = new QHBoxLayout(m_f5Holder);
        holder->setContentsMargins(0, 0, 0, 0);
        // The layout moves the button into the holder, so the row's item is the holder and
        // fitCaptions() measures that.
        holder->addWidget(key(5));
        row->addWidget(m_f5Holder);
    } else {
        row->addWidget(key(5));
    }

    m_menu = new QToolButton(this);
    m_menu->setObjectName(name + QStringLiteral("MenuButton"));
    m_menu->setFocusPolicy(Qt::NoFocus);
    m_menu->setAutoRaise(true);
    m_menu->setIconSize(QSize(26, 26));
    m_menu->setIcon(icons::pixmap(icons::Glyph::Menu, 26, darkBlue));
    connect(m_menu, &QToolButton::clicked, this, &ScreenAppBar::menuTapped);
    row->addWidget(m_menu);

    // Must come last: it goes through all five buttons and measures the complete row.
    retranslate();
}

void ScreenAppBar::setTitle(const QString& title)
{
    // An unchanged title skips the whole measuring round.
    if (m_title->text() == title)
        return;
    m_title->setText(title);
    fitCaptions();
}

void ScreenAppBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCaptions();
}

// The least width at which the title breaks into no more lines than it may
// take.
int ScreenAppBar::titleRoom() const
{
    const QString text = m_title->text();
    if (text.trimmed().isEmpty())
        return 0;
    const QFontMetrics fm = m_title->fontMetrics();
    const int lines = titleLines * fm.lineSpacing();
    const auto height = [&](int width) {
        return fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text).height();
    };
    // Binary search between 1 and the width of the whole text on one line, plus 1. With high at
    // 201 the first try is 101: if the text fits the allowed height, high becomes 101, otherwise
    // low becomes 102. The loop ends when both meet.
    int low = 1;
    int high = fm.horizontalAdvance(text) + 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (height(mid) <= lines)
            high = mid;
        else
            low = mid + 1;
    }
    // Adds the label's margin on both sides and 4 pixels to spare; fitCaptions() takes off the
    // same amounts.
    return high + 2 * m_title->margin() + 4;
}

void ScreenAppBar::setTitlePoints(int points)
{
    // Setting a style sheet makes the label be styled again, so a size already in force is left
    // alone on repeated resizes.
    if (points == m_titlePoints)
        return;
    m_titlePoints = points;
    m_title->setStyleSheet(
        QStringLiteral("QLabel { font-size: %1pt; font-weight: bold; color: #0d47a1; }").arg(points));
}

void ScreenAppBar::fitCaptions()
{
    // The style sheets' fonts are those measured.
    ensurePolished();
    auto* row = layout();
    const auto set = [this](bool split) {
        for (int number = 1; number <= 5; ++number) {
            const QString text = m_keyText(number);
            m_keys[number - 1]->setCaption(split ? onTwoLines(text) : text.trimmed());
        }
    };
    // What the bar needs beside its title with the captions on one line.
    const auto need = [&] {
        // Counts the row's margins, the size hints of the shown widgets and the gaps. The title is
        // left out of the count, and n other items beside it make n gaps: 8 items at a spacing of
        // 6 take 48 pixels, and the margins 12 more.
        int width = row->contentsMargins().left() + row->contentsMargins().right();
        int items = 0;
        for (int i = 0; i < row->count(); ++i) {
            QWidget* w = row->itemAt(i)->widget();
            // isHidden() is true just for widgets hidden on purpose, so the sum also holds before
            // the bar is first shown.
            if (!w || w == m_title || w->isHidden())
                continue;
            width += w->sizeHint().width();
            ++items;
        }
        return width + items * row->spacing() + titleRoom();
    };
    set(false);
    if (need() > width())
        set(true);
    // A title that would still break onto a second line beside the keys is
    // set smaller, down to a least size: a second line pushes the screen
    // below it down.
    const QString title = m_title->text();
    // need() is asked again because the captions may have been split since. Taking titleRoom() off
    // leaves what the other items use; the rest of the width, less margin and spare, is the
    // title's.
    const int room = width() - (need() - titleRoom()) - 2 * m_title->margin() - 4;
    QFont font = m_title->font();
    int points = titlePoints;
    // Tries 20 points down to 15 and stops at the first size that holds the title on one line. If
    // none does, the loop ends at 14, which is taken unmeasured and may wrap. An empty title keeps
    // 20.
    for (; points > smallestTitlePoints && !title.trimmed().isEmpty(); --points) {
        font.setPointSize(points);
        if (QFontMetrics(font).horizontalAdvance(title) <= room)
            break;
    }
    setTitlePoints(points);
    // Follows the size just set, since the line spacing comes from the label's current font. Two
    // lines of it, the margins and 2 pixels are the tallest the title may get.
    m_title->setMaximumHeight(titleLines * m_title->fontMetrics().lineSpacing() + 2 * m_title->margin() + 2);
}

void ScreenAppBar::pointBackArrow()
{
    // The arrow points to the start edge: to the right in a right-to-left
    // layout.
    QPixmap arrow = icons::pixmap(icons::Glyph::Back, 26, darkBlue);
    if (isRightToLeft())
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(arrow);
}

void ScreenAppBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::LayoutDirectionChange)
        pointBackArrow();
    QWidget::changeEvent(event);
}

void ScreenAppBar::retranslate()
{
    // The tooltip carries the caption's text without the line break that the button may show.
    for (int number = 1; number <= 5; ++number)
        m_keys[number - 1]->setToolTip(m_keyText(number));
    fitCaptions();
}
