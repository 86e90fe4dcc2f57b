/*
 * Lays the report catalogue out as collapsible sections of tiles and turns a tap on a tile into a
 * document, a dialog or another screen. The constructor first fills one context with the dates,
 * the opening time and the shop's data, then builds the period bar and the body, and sets the
 * texts last. Sections and tiles are kept in hashes under their catalogue keys, so a tap carries
 * only a key, which _runReport looks up in the registry. Picking a date changes the same context,
 * and later runs take their period from it.
 */
#include "ui/reports/newrapportscreen.h"

#include "base/bidi.h"
#include "base/helpers.h"
#include "base/texts/s.h"
#include "documents/engine/imagedata.h"
#include "domain/settings/shopsettings.h"
#include "ui/reports/reportcatalogue.h"
#include "ui/reports/reportperiodprefs.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/screens.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/colors.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTime>
#include <QTransform>
#include <QVBoxLayout>
#include <QVariantAnimation>

// One report tile: the entry's text and a small forward arrow, the whole
// row a button that runs the entry.
class ReportTile : public QPushButton {
public:
    // The button's own text stays empty, because a push button does not wrap its text; two labels
    // in a layout stand in for it. Both labels let the mouse through, so that a press anywhere on
    // the row reaches the button and its hover colour covers the whole tile.
    ReportTile(const QString& key, QWidget* parent)
        : QPushButton(parent)
        , m_key(key)
    {
        setObjectName(QStringLiteral("tile_") + key);
        setAutoDefault(false);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; border-bottom: 1px solid #ECEFF1;"
                                     " padding: 0; }"
                                     "QPushButton:hover { background: #E3F2FD; }"
                                     "QPushButton:focus { background: #BBDEFB; }"));
        m_text = new QLabel(this);
        m_text->setObjectName(QStringLiteral("tileText"));
        m_text->setWordWrap(true);
        // AlignAbsolute holds the text at the right edge whatever its direction. Without it Qt
        // turns AlignRight into left for right-to-left text.
        m_text->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_text->setStyleSheet(QStringLiteral("QLabel { color: #263238; font-size: 13px; background: transparent; }"));
        m_arrow = new QLabel(this);
        m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_arrow->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 6, 8, 6);
        row->setSpacing(6);
        row->addWidget(m_text, 1);
        row->addWidget(m_arrow);
        pointArrow();
    }

    QString key() const { return m_key; }
    void setLabel(const QString& text) { m_text->setText(text); }
    QString label() const { return m_text->text(); }

    // QPushButton measures its own text and icon, which are empty here, so the size methods ask
    // the layout instead. heightForWidth lets a tile grow when a narrow column wraps its text onto
    // a second line; with the button's own hints that line would be cut off.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

protected:
    void changeEvent(QEvent* event) override
    {
        // Qt mirrors layouts but not the contents of a pixmap, so the arrow has to be drawn again
        // when the direction turns.
        if (event->type() == QEvent::LayoutDirectionChange)
            pointArrow();
        QPushButton::changeEvent(event);
    }

private:
    void pointArrow()
    {
        QPixmap arrow = icons::pixmap(icons::Glyph::Forward, 14, QColor(0x78, 0x90, 0x9C));
        // A horizontal scale of -1 flips the right-pointing glyph, so it points left in a
        // right-to-left window.
        if (layoutDirection() == Qt::RightToLeft)
            arrow = arrow.transformed(QTransform().scale(-1, 1));
        m_arrow->setPixmap(arrow);
    }

    QString m_key;
    QLabel* m_text = nullptr;
    QLabel* m_arrow = nullptr;
};

namespace {

constexpr int sectionMs = 400;

// Turns clockwise from a glyph that points right at 0, so 90 points down and 270 up. Between
// quarter turns the pixmap grows to its bounding box: 18 pixels become about 25 at 45 degrees,
// which still fits the 30 pixels that a header 46 high leaves between its margins of 8.
QPixmap sectionArrow(double degrees)
{
    return icons::pixmap(icons::Glyph::Forward, 18, QColor(0x0D, 0x47, 0xA1))
        .transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
}

QString now()
{
    return pos::arabicToEnglishNumbers(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

NewRapportScreen::NewRapportScreen(QWidget* parent)
    : QWidget(parent)
    , m_registry(standardRegistry())
{
    setObjectName(QStringLiteral("NewRapportScreen"));

    // The moment of the opening: the date and time of every document of
    // this visit, and To.
    m_context.printDate = reportperiodprefs::today();
    m_context.printTime = now();
    // Copied rather than read from the clock again, so that the two times cannot differ by a
    // second.
    m_context.reportTime = m_context.printTime;
    m_context.period.to = m_context.printDate;
    // From comes back from the stored preference, while To always starts at the day of the
    // opening, even though setToDate stores it as well.
    m_context.period.from = reportperiodprefs::storedFrom();
    getstore();

    m_bar = new PageBar(QString(), this);
    auto* period = new QWidget(m_bar);
    period->setObjectName(QStringLiteral("periodBar"));
    auto* periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    periodRow->setSpacing(16);
    // Makes a date button without a text; showPeriod writes the text when retranslate runs at the
    // end of the constructor.
    auto dateButton = [period](const char* name) {
        auto* b = new QPushButton(period);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(icons::pixmap(icons::Glyph::Calendar, 20, QColor(0x0D, 0x47, 0xA1)));
        b->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #0D47A1; font-size: 15px;"
                                        " font-weight: bold; border: 1px solid #90CAF9; border-radius: 10px;"
                                        " padding: 6px 14px; }"
                                        "QPushButton:hover, QPushButton:focus { background: #E3F2FD; }"));
        return b;
    };
    m_fromButton = dateButton("periodFrom");
    m_toButton = dateButton("periodTo");
    connect(m_fromButton, &QPushButton::clicked, this, &NewRapportScreen::_openFromCalendar);
    connect(m_toButton, &QPushButton::clicked, this, &NewRapportScreen::_openToCalendar);
    periodRow->addStretch(1);
    periodRow->addWidget(m_fromButton);
    periodRow->addWidget(m_toButton);
    periodRow->addStretch(1);
    m_bar->setTitleWidget(period);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(buildBody(), 1);

    // Has to follow buildBody: it writes into section titles and tiles that exist only once the
    // catalogue has been built.
    retranslate();
}

NewRapportScreen::~NewRapportScreen() = default;

QWidget* NewRapportScreen::buildBody()
{
    // The columns fit the window; a window too small for every open
    // section lets the body scroll rather than cut tiles off.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("reportBody"));
    // The body follows the width of the viewport, so the four columns share whatever width there
    // is and only the height can call for scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("reportColumns"));
    body->setStyleSheet(QStringLiteral("QWidget#reportColumns { background: #F5F7FA; }"));
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(10, 10, 10, 10);
    columns->setSpacing(10);
    // Columns count from 1. A section of the catalogue must name one from 1 to 4, because
    // retranslate later expects each section to have a title and its tiles.
    for (int c = 1; c <= 4; ++c) {
        auto* holder = new QWidget(body);
        holder->setObjectName(QStringLiteral("reportColumn%1").arg(c));
        auto* stack = new QVBoxLayout(holder);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(10);
        for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
            if (s.column == c)
                stack->addWidget(buildSection(s.key, s.entries, holder));
        }
        // The stretch takes the spare height, so sections stay packed at the top and a closed one
        // gives its room to those below it.
        stack->addStretch(1);
        columns->addWidget(holder, 1);
    }
    scroll->setWidget(body);
    return scroll;
}

// Builds one section: a header button and, below it, a card with one tile per entry. The widgets
// belong to their Qt parents; SectionView and m_tiles hold plain pointers for finding them again.
// Section keys and entry keys must each be unique over the whole catalogue, since a second insert
// under the same key replaces the first.
QWidget* NewRapportScreen::buildSection(const QString& key, const QStringList& entries, QWidget* parent)
{
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("section_") + key);
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);

    SectionView view;
    view.header = new QPushButton(section);
    view.header->setObjectName(QStringLiteral("sectionHeader_") + key);
    view.header->setAutoDefault(false);
    view.header->setCursor(Qt::PointingHandCursor);
    view.header->setMinimumHeight(46);
    view.header->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #BBDEFB;"
                                              " border-radius: 10px; }"
                                              "QPushButton:hover, QPushButton:focus { background: #E3F2FD; }"));
    view.title = new QLabel(view.header);
    view.title->setAttribute(Qt::WA_TransparentForMouseEvents);
    view.title->setStyleSheet(QStringLiteral("QLabel { color: #0D47A1; font-size: 16px; font-weight: bold;"
                                             " background: transparent; }"));
    view.arrow = new QLabel(view.header);
    view.arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    view.arrow->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
    auto* headerRow = new QHBoxLayout(view.header);
    headerRow->setContentsMargins(14, 8, 14, 8);
    headerRow->addWidget(view.title, 1);
    headerRow->addWidget(view.arrow);
    // The key is captured, not the view: the view is a local that is copied into the hash below,
    // and entries of the hash can move as it grows.
    connect(view.header, &QPushButton::clicked, this, [this, key] { _toggleSection(key); });
    stack->addWidget(view.header);

    auto* card = new QFrame(section);
    card->setObjectName(QStringLiteral("sectionContent_") + key);
    // The rule names this one card. A bare QFrame rule would also draw its border around the
    // labels in the tiles, because QLabel is a QFrame.
    card->setStyleSheet(QStringLiteral("QFrame#sectionContent_%1 { background: white; border: 1px solid #E3F2FD;"
                                       " border-radius: 8px; }")
                            .arg(key));
    auto* tiles = new QVBoxLayout(card);
    tiles->setContentsMargins(4, 4, 4, 4);
    tiles->setSpacing(0);
    for (const QString& entry : entries) {
        auto* tile = new ReportTile(entry, card);
        connect(tile, &QPushButton::clicked, this, [this, entry] { _runReport(entry); });
        tiles->addWidget(tile);
        m_tiles.insert(entry, tile);
    }
    // A section starts closed: the hidden card, the false open flag and the arrow drawn at 90
    // degrees below have to agree.
    card->hide();
    view.content = card;
    stack->addWidget(card);

    m_sections.insert(key, view);
    turnArrow(m_sections[key], false);
    return section;
}

void NewRapportScreen::getstore()
{
    // Without a settings row the defaults stand and the reports work on.
    auto shop = settings::load(m_db);
    if (!shop) {
        qWarning().noquote() << "report centre: settings:" << shop.failure().detail;
        return;
    }
    const settings::ShopSettings& s = shop.value();
    m_context.storeImage = s.store_image;
    // The documents leave out a logo they cannot draw; the red bar says so
    // once, after the first report.
    if (s.store_image && doc::imagedata::unreadable(*s.store_image))
        m_runner.noteOnce(S::shopLogoUnreadable());
    // The name is copied only when the row has one, so the context's default survives; the logo
    // above is copied as it stands, present or not.
    if (s.Storename)
        m_context.storeName = *s.Storename;
    m_context.currencyUnit = s.currencyUnit();
    m_context.currencySubunit = s.currencySubunit();
}

// value() returns a default SectionView for an unknown key, so the answer is null here and false
// in isSectionOpen, and the hash does not gain an entry as it would with operator[].
QPushButton* NewRapportScreen::sectionHeader(const QString& section) const
{
    return m_sections.value(section).header;
}

bool NewRapportScreen::isSectionOpen(const QString& section) const
{
    return m_sections.value(section).open;
}

QPushButton* NewRapportScreen::tile(const QString& key) const
{
    return m_tiles.value(key);
}

void NewRapportScreen::_runReport(const QString& key)
{
    // One run at a time: a tap that reaches the screen while a run waits is
    // dropped, so that no two runs share a moment of the screen.
    if (m_runner.busy() || !reportcatalogue::isCatalogued(key))
        return;
    // A key outside the catalogue was dropped silently above; a catalogued key with nothing
    // registered gets a grey notice instead.
    const ReportRegistry::Entry* entry = m_registry.find(key);
    if (!entry) {
        snackbar::show(this, S::notAvailableYet(), QColor(0x45, 0x5A, 0x64));
        return;
    }
    const ReportRun run{this, m_db, m_context, window()->size(), m_runner};
    switch (entry->kind) {
    case ReportRegistry::Kind::Document: {
        // The function is copied out first, so it stays alive even if the registry, which
        // registry() hands out for changing, is altered while the report runs.
        const ReportRegistry::Document document = entry->document;
        // The lambda refers to the local function and run, so it must be called before this case
        // is left.
        m_runner.run(this, [&] { return document(run); });
        break;
    }
    case ReportRegistry::Kind::Dialog: {
        const ReportRegistry::Dialog dialog = entry->dialog;
        dialog(run);
        break;
    }
    case ReportRegistry::Kind::Screen: {
        ScreenArgs args;
        // Only the period goes to a screen; the print times and the shop's data stay with
        // documents and dialogs.
        args.period = m_context.period;
        screens::push(this, entry->screen, args);
        break;
    }
    }
}

void NewRapportScreen::_toggleSection(const QString& section)
{
    auto it = m_sections.find(section);
    if (it == m_sections.end())
        return;
    // A reference into the hash, so the flipped flag is kept. Nothing below may insert into
    // m_sections while it is in use, because that could move the entry.
    SectionView& view = it.value();
    view.open = !view.open;
    // Comes after the flip, since turnArrow takes both ends of the turn from the new state.
    turnArrow(view, true);
    if (!view.open) {
        // Closing takes the content away at once; only the arrow turns back.
        view.content->hide();
        return;
    }
    auto* fade = new QGraphicsOpacityEffect(view.content);
    // Set to zero before the card is shown, or the card would flash at full strength before fading
    // in.
    fade->setOpacity(0.0);
    view.content->setGraphicsEffect(fade);
    view.content->show();
    auto* in = new QPropertyAnimation(fade, "opacity", view.content);
    in->setDuration(sectionMs);
    in->setEasingCurve(QEasingCurve::InOutCubic);
    in->setStartValue(0.0);
    in->setEndValue(1.0);
    QWidget* content = view.content;
    // Removing the effect deletes it and lets the card paint directly again. The animation belongs
    // to the card and not to the effect, so it is not deleted while it is still sending this
    // signal.
    connect(in, &QPropertyAnimation::finished, content, [content] { content->setGraphicsEffect(nullptr); });
    in->start(QAbstractAnimation::DeleteWhenStopped);
}

void NewRapportScreen::turnArrow(SectionView& view, bool animate)
{
    // Down while closed, half a turn to up while open.
    const double from = view.open ? 90.0 : 270.0;
    const double to = view.open ? 270.0 : 90.0;
    if (!animate) {
        view.arrow->setPixmap(sectionArrow(to));
        return;
    }
    QLabel* arrow = view.arrow;
    auto* turn = new QVariantAnimation(arrow);
    turn->setDuration(sectionMs);
    turn->setEasingCurve(QEasingCurve::InOutCubic);
    turn->setStartValue(from);
    turn->setEndValue(to);
    connect(turn, &QVariantAnimation::valueChanged, arrow,
            [arrow](const QVariant& v) { arrow->setPixmap(sectionArrow(v.toDouble())); });
    // Shows the start angle at once, without waiting for the first step of the animation.
    arrow->setPixmap(sectionArrow(from));
    turn->start(QAbstractAnimation::DeleteWhenStopped);
}

// exec() blocks until the calendar closes, so the dialog can live on the stack. A date takes
// effect as soon as the calendar reports it, and rejecting the dialog undoes nothing here.
void NewRapportScreen::_openFromCalendar()
{
    CalendarDialog dialog(this, QDate(), [this](const QString& date) { setFromDate(date); });
    dialog.setObjectName(QStringLiteral("fromCalendar"));
    // Save keeps the date and writes it once more.
    connect(&dialog, &QDialog::accepted, this, [this] { reportperiodprefs::storeFrom(m_context.period.from); });
    dialog.exec();
}

// Needs no handler for accepted: setToDate has already stored each date the calendar reported.
void NewRapportScreen::_openToCalendar()
{
    CalendarDialog dialog(this, QDate(), [this](const QString& date) { setToDate(date); });
    dialog.setObjectName(QStringLiteral("toCalendar"));
    dialog.exec();
}

// Changes the context, the stored preference and the button together, so that the next run, the
// next visit and the text shown agree.
void NewRapportScreen::setFromDate(const QString& date)
{
    m_context.period.from = date;
    reportperiodprefs::storeFrom(date);
    showPeriod();
}

void NewRapportScreen::setToDate(const QString& date)
{
    m_context.period.to = date;
    reportperiodprefs::storeTo(date);
    showPeriod();
}

void NewRapportScreen::showPeriod()
{
    // The date is marked as left-to-right, so its parts keep their order next to a right-to-left
    // word.
    m_fromButton->setText(S::Miin() + QStringLiteral("   ") + bidi::ltr(m_context.period.from));
    m_toButton->setText(S::illa() + QStringLiteral("   ") + bidi::ltr(m_context.period.to));
}

void NewRapportScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Sets the texts that depend on the language, at the end of the constructor and again on a
// LanguageChange. The widgets are kept and not rebuilt, so open sections stay open.
void NewRapportScreen::retranslate()
{
    showPeriod();
    for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
        m_sections[s.key].title->setText(s.title());
        for (const QString& entry : s.entries)
            m_tiles.value(entry)->setLabel(reportcatalogue::entryText(entry));
    }
}
