/*
 * Shows a list of rows from the hosted "wakil" table as tappable cards. The first show event or
 * the refresh button starts a load, which turns the stack to its placeholder, waits, queries the
 * table and hands the answer to show(). That turns the stack to either the error text or freshly
 * built cards. A load counter ties each answer to its request, so only the answer of the latest
 * load reaches the screen. A tap on a card opens a dialog made from the row the card keeps,
 * without another query.
 */
#include "ui/about/wakills.h"

#include "base/texts/s.h"
#include "ui/shell/pagebar.h"

#include <QBuffer>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int loadPauseMs = 2000;
// Counted in Base64 characters, four for every three bytes: 2,097,152 characters decode to at most
// 1,572,864 bytes.
constexpr qsizetype maxImageBase64 = 2 * 1024 * 1024;
// The check in pictureOf() multiplies this by four, so the side length that is really accepted
// goes up to 4096 pixels.
constexpr int maxImageSide = 1024;

QLabel* cardText(const QVariant& value, QWidget* parent)
{
    // Remote texts are plain text, never markup.
    auto* label = new QLabel(value.isNull() ? QString() : value.toString(), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(18);
    f.setBold(true);
    label->setFont(f);
    return label;
}

// A frame that runs a callback on a left click. The callback must not be empty, because calling an
// empty std::function throws.
class Card : public QFrame {
public:
    Card(std::function<void()> tap, QWidget* parent) : QFrame(parent), m_tap(std::move(tap))
    {
        // cardCount() finds the cards by this name. The labels inside a card are QFrames too, so
        // the type alone would not tell them apart.
        setObjectName(QStringLiteral("wakilCard"));
        setFrameShape(QFrame::Box);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_tap();
    }

private:
    std::function<void()> m_tap;
};

} // namespace

Wakills::Wakills(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Wakills"));
    setAutoFillBackground(true);
    auto* bar = new PageBar(S::resellersTitle(), this);
    bar->setTitleAlignment(Qt::AlignCenter);

    m_stack = new QStackedWidget(this);
    // While a load runs: eight empty rows.
    auto* placeholder = new QWidget(m_stack);
    auto* p = new QVBoxLayout(placeholder);
    for (int i = 0; i < 8; ++i) {
        auto* row = new QFrame(placeholder);
        row->setFrameShape(QFrame::Box);
        row->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
        row->setMinimumHeight(60);
        p->addWidget(row);
    }
    p->addStretch();
    // The order of the addWidget calls fixes the page indexes: 0 is the placeholder, 1 the error
    // and 2 the cards. getwakils() and show() select pages 0 and 2 by number.
    m_stack->addWidget(placeholder);

    m_error = new QLabel(m_stack);
    m_error->setObjectName(QStringLiteral("wakilError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_stack->addWidget(m_error);

    // Made without a parent, since the scroll area takes ownership in setWidget().
    m_cards = new QWidget;
    m_cardLayout = new QVBoxLayout(m_cards);
    auto* scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_cards);
    m_stack->addWidget(scroll);

    auto* refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setText(QStringLiteral("⟳"));
    refresh->setFixedSize(56, 56);
    refresh->setStyleSheet(QStringLiteral("QToolButton { background: #2E7D32; color: white; border-radius: 28px; "
                                          "font-size: 22pt; }"));
    connect(refresh, &QToolButton::clicked, this, &Wakills::getwakils);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_stack, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(refresh);
    foot->setContentsMargins(16, 8, 16, 16);
    layout->addLayout(foot);
}

void Wakills::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loaded when first shown and on refresh, never on a mere redraw.
    if (!m_shownOnce) {
        m_shownOnce = true;
        getwakils();
    }
}

void Wakills::getwakils()
{
    // Each load remembers its own number. If refresh is pressed while load 1 runs, m_load becomes
    // 2, and the answer of load 1 fails the comparison and is dropped.
    const int load = ++m_load;
    m_stack->setCurrentIndex(0);
    QPointer<Wakills> self(this);
    // With this as the context the timer is cancelled when the page is destroyed. The query's
    // callback has no such tie to the page, so it tests the QPointer before touching a member.
    QTimer::singleShot(loadPauseMs, this, [self, load] {
        hosted::supabase().selectAll(QStringLiteral("wakil"), [self, load](Result<hosted::HostedClient::Rows> rows) {
            if (self && load == self->m_load)
                self->show(rows);
        });
    });
}

hosted::HostedClient::Rows Wakills::sortedById(hosted::HostedClient::Rows rows)
{
    // Rows with equal ids keep the order they arrived in. A missing or non-numeric id counts as 0
    // and so sorts before the positive ones.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(QStringLiteral("id")).toLongLong() < b.value(QStringLiteral("id")).toLongLong();
    });
    return rows;
}

// Each check returns a null pixmap, which leaves the card's picture column empty but keeps its
// width. The text length is tested before decoding, and the picture's dimensions before its pixels
// are read.
QPixmap Wakills::pictureOf(const QVariant& img)
{
    if (img.isNull() || img.typeId() != QMetaType::QString || img.toString().size() > maxImageBase64)
        return {};
    const auto bytes = QByteArray::fromBase64Encoding(img.toString().toLatin1());
    if (!bytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes.decoded);
    QImageReader reader(&buffer);
    // The limit is in megabytes and is static in Qt, so it holds for every QImageReader in the
    // process, not just this one.
    reader.setAllocationLimit(64);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxImageSide * 4 || size.height() > maxImageSide * 4)
        return {};
    // Scales while reading and keeps the proportions: a 400 by 200 picture becomes 40 by 20.
    reader.setScaledSize(size.scaled(40, 40, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

int Wakills::cardCount() const
{
    return int(m_cards->findChildren<QFrame*>(QStringLiteral("wakilCard")).size());
}

QString Wakills::errorText() const
{
    // The label keeps its last message after a later load succeeds, so the text counts only while
    // the error page is current.
    return m_stack->currentWidget() == m_error ? m_error->text() : QString();
}

void Wakills::show(const Result<hosted::HostedClient::Rows>& rows)
{
    // A failure returns before the cards are cleared, so cardCount() still counts those of the
    // last successful load.
    if (!rows) {
        m_error->setText(QStringLiteral("Error: ") + rows.failure().userText());
        m_stack->setCurrentWidget(m_error);
        return;
    }
    // The trailing stretch is a layout item without a widget. Its widget() is null, and deleting
    // null does nothing.
    while (QLayoutItem* item = m_cardLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QVariantMap& row : sortedById(rows.value())) {
        auto* card = new Card([this, row] { showPrice(row); }, m_cards);
        // Sizes come from the page at the moment of building: a height of 900 gives 90, a height
        // of 400 gives the minimum of 60.
        card->setMinimumHeight(qMax(60, height() / 10));
        auto* l = new QHBoxLayout(card);
        auto* picture = new QLabel(card);
        picture->setFixedWidth(qMax(60, width() / 10));
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(pictureOf(row.value(QStringLiteral("img"))));
        l->addWidget(picture);
        for (const char* column : {"name", "reg", "phone", "email"})
            l->addWidget(cardText(row.value(QLatin1String(column)), card), 1);
        m_cardLayout->addWidget(card);
    }
    m_cardLayout->addStretch();
    m_stack->setCurrentIndex(2);
}

void Wakills::showPrice(const QVariantMap& row)
{
    // Its parent is the page and not the card, so a refresh that deletes the cards leaves an open
    // dialog alone.
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("wakilPrice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* title = cardText(S::resellersPrice(), dialog);
    layout->addWidget(title);
    for (const char* column : {"num", "money"}) {
        auto* line = new QLabel(QStringLiteral("  ") + row.value(QLatin1String(column)).toString(), dialog);
        line->setTextFormat(Qt::PlainText);
        line->setObjectName(QLatin1String(column));
        layout->addWidget(line);
    }
    dialog->open();
}
