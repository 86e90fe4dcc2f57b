/*
 * Builds the about page: a title bar over a scrolling column with the product card, the contact
 * buttons and a service note. The contact buttons exist twice, as a wide and a narrow page of one
 * stack, and resizeEvent() shows the one that fits. A press goes through launchWhatsAppsp() or
 * launchInBrowser() to a shared link opener, which setLinkOpener() can replace for all screens.
 */
#include "ui/about/aboutscreen.h"

#include "base/assets.h"
#include "base/config.h"
#include "base/texts/s.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/icons.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// In pixels of the whole screen's width: 800 is still narrow, 801 is wide. The wide row needs 4
// buttons of 180 and 3 gaps of 16, which is 768 before margins.
constexpr int wideFrom = 801;

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return open;
}

QString setting(const char* key)
{
    return config::value(QLatin1String(key));
}

QLabel* text(const QString& t, int points, bool bold, QWidget* parent)
{
    auto* label = new QLabel(t, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(points);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

} // namespace

void AboutScreen::setLinkOpener(std::function<bool(const QUrl&)> open)
{
    // An empty function brings back the desktop's opener, so the stored one can be called without
    // a test.
    opener() = open ? std::move(open) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QUrl AboutScreen::whatsAppLink()
{
    // The phone setting may be written for reading; the link takes its digits alone, so "+00
    // 12-34" becomes "001234".
    QString digits;
    for (const QChar c : setting("SUPPORT_PHONE")) {
        if (c.isDigit())
            digits += c;
    }
    QUrl url(config::value(QStringLiteral("CHAT_HOST"), QStringLiteral("https://wa.me")) + QLatin1Char('/') + digits);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("text"), QStringLiteral("السلام عليكم ورحمة الله تعالى و بركاته"));
    // The greeting is set as a query item and not joined to the text of the address, so QUrl
    // encodes its spaces and Arabic letters.
    url.setQuery(query);
    return url;
}

AboutScreen::AboutScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AboutScreen"));
    setAutoFillBackground(true);
    auto* bar = new PageBar(S::aboutTitle(), this);
    bar->setTitleAlignment(Qt::AlignCenter);

    auto* column = new QWidget(this);
    column->setMaximumWidth(1200);
    auto* c = new QVBoxLayout(column);
    c->setSpacing(16);

    auto* card = new QFrame(column);
    card->setObjectName(QStringLiteral("aboutCard"));
    // The style names the card by its id because QLabel is a QFrame too: a rule for QFrame would
    // draw the border around each label in the card.
    card->setStyleSheet(QStringLiteral("#aboutCard { background: white; border-radius: 16px; border: 1px solid #E0E0E0; }"));
    auto* k = new QVBoxLayout(card);
    auto* avatar = new QLabel(card);
    avatar->setAlignment(Qt::AlignCenter);
    // Fits the picture into 96 by 96 without distorting it: one of 200 by 100 becomes 96 by 48.
    avatar->setPixmap(QPixmap(assets::path(QStringLiteral("assets/sdd.png"))).scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    k->addWidget(avatar);
    k->addWidget(text(config::value(QStringLiteral("PRODUCT_NAME"), QStringLiteral("BelvoqPOS")), 22, true, card));
    k->addWidget(text(setting("MAKER_DESCRIPTION"), 13, false, card));
    auto* line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    k->addWidget(line);
    auto* welcome = text(S::WelcomeMessage(), 13, false, card);
    welcome->setObjectName(QStringLiteral("welcome"));
    k->addWidget(welcome);
    c->addWidget(card);

    c->addWidget(text(S::aboutContact(), 18, true, column));
    m_buttons = new QStackedWidget(column);
    // The order matters: resizeEvent() picks page 0 for wide and page 1 for narrow.
    m_buttons->addWidget(contactButtons(false));
    m_buttons->addWidget(contactButtons(true));
    c->addWidget(m_buttons);

    auto* service = new QFrame(column);
    // Having no selector, this style also reaches the labels inside the frame.
    service->setStyleSheet(QStringLiteral("background: #E3F2FD; border-radius: 12px;"));
    auto* s = new QHBoxLayout(service);
    s->addWidget(text(QStringLiteral("🎧"), 28, false, service));
    auto* lines = new QVBoxLayout;
    lines->addWidget(text(S::aboutService(), 15, true, service));
    lines->addWidget(text(S::aboutAlways(), 13, false, service));
    s->addLayout(lines, 1);
    c->addWidget(service);
    c->addStretch();

    auto* row = new QWidget(this);
    auto* r = new QHBoxLayout(row);
    r->addStretch();
    // The column has the only stretch factor, so it takes the width first, up to its 1200 pixels;
    // the stretches on both sides share what is left and keep it centred.
    r->addWidget(column, 1);
    r->addStretch();
    auto* scroll = new QScrollArea(this);
    // Lets the row follow the width of the view, so the texts wrap anew instead of keeping their
    // first size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(row);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The bar lies outside the scroll area and stays in place while the page scrolls.
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);
}

// Builds one page of the stack. The labels are read now, while the link settings are read when a
// button is pressed. An empty icon text selects the drawn handset.
QWidget* AboutScreen::contactButtons(bool small)
{
    auto* box = new QWidget(this);
    box->setObjectName(small ? QStringLiteral("mobileButtons") : QStringLiteral("desktopButtons"));
    const struct {
        QString label;
        QString icon;
        QString color;
        std::function<void()> action;
    } buttons[] = {
        // The handset is drawn: the fonts have no picture for it.
        {setting("SUPPORT_PHONE"), QString(), QStringLiteral("#2E7D32"), [this] { launchWhatsAppsp(); }},
        {QStringLiteral("Facebook"), QStringLiteral("f"), QStringLiteral("#1565C0"), [this] { launchInBrowser(setting("FACEBOOK_URL")); }},
        {QStringLiteral("Twitter"), QStringLiteral("𝕏"), QStringLiteral("#03A9F4"), [this] { launchInBrowser(setting("TWITTER_URL")); }},
        {QStringLiteral("Instagram"), QStringLiteral("◎"), QStringLiteral("#D81B60"), [this] { launchInBrowser(setting("INSTAGRAM_URL")); }},
    };
    QGridLayout* grid = new QGridLayout(box);
    grid->setSpacing(16);
    int i = 0;
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.icon.isEmpty() ? b.label : b.icon + QStringLiteral("  ") + b.label, box);
        if (b.icon.isEmpty()) {
            button->setIcon(QIcon(icons::pixmap(icons::Glyph::Phone, 24, Qt::white)));
            button->setIconSize(QSize(24, 24));
        }
        // Both pages use the names contact0 to contact3, so a search must start from one page, as
        // contactButton() does.
        button->setObjectName(QStringLiteral("contact%1").arg(i));
        button->setFixedWidth(small ? 160 : 180);
        button->setMinimumHeight(small ? 40 : 48);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 12px; font-size: %2pt; }")
                                  .arg(b.color)
                                  .arg(small ? 14 : 16) /* text size */);
        // The connection keeps its own copy of the action, so the local array may end with this
        // method.
        connect(button, &QPushButton::clicked, this, b.action);
        // Wide: one row; narrow: two by two.
        grid->addWidget(button, small ? i / 2 : 0, small ? i % 2 : i, Qt::AlignCenter);
        ++i;
    }
    return box;
}

bool AboutScreen::wide() const
{
    return width() >= wideFrom;
}

// Searches the page now shown, so the answer changes with the width; an index outside 0 to 3 gives
// null.
QPushButton* AboutScreen::contactButton(int index) const
{
    return m_buttons->currentWidget()->findChild<QPushButton*>(QStringLiteral("contact%1").arg(index));
}

void AboutScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // width() already holds the new size here. Qt also sends a resize event before a widget is
    // first shown, so the fitting page is chosen from the start.
    m_buttons->setCurrentIndex(wide() ? 0 : 1);
}

void AboutScreen::launchWhatsAppsp()
{
    opener()(whatsAppLink());
}

void AboutScreen::launchInBrowser(const QString& link)
{
    const QUrl url(link);
    // The tests run in this order so that a missing setting, which gives an empty address, is
    // logged without reaching the opener.
    if (!url.isValid() || url.isEmpty() || !opener()(url))
        qWarning().noquote() << "Could not launch " + link;
}
