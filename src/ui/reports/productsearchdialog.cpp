/*
 * Shows a dialog in which typed text is searched after a pause and one of the rows found can be
 * picked. A change in the field goes to DelayedSearch, whose callback runs the caller's search
 * function and puts the rows in the list model, after which showResults chooses between the list
 * and a hint. When the list needs further rows, the view asks the model, which passes the request
 * to the dialog through two function members. The searches run on the thread of the window, so the
 * dialog waits for each answer.
 */
#include "ui/reports/productsearchdialog.h"

#include "base/texts/s.h"
#include "ui/widgets/delayedsearch.h"
#include "ui/widgets/icons.h"

#include <QAbstractListModel>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTransform>
#include <QVariantAnimation>
#include <QVBoxLayout>

// The rows found, one entry each: a stock sign and the row's value of the
// shown column. Only the entries in sight are drawn.
class SearchRowsModel : public QAbstractListModel {
public:
    SearchRowsModel(QString displayKey, QObject* parent)
        : QAbstractListModel(parent)
        , m_key(std::move(displayKey))
        , m_icon(icons::pixmap(icons::Glyph::Inventory, 22, QColor(0x19, 0x76, 0xD2)))
    {
    }

    // A reset makes the view drop its selection and scroll position, which suits the rows of a new
    // search; append keeps both.
    void setRows(Rows rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void append(const Rows& more)
    {
        // Nothing may be announced for an empty batch, since the last row would come before the
        // first. With 5 rows held, 3 more are announced as rows 5 to 7, but none would be 5 to 4.
        if (more.isEmpty())
            return;
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + more.size()) - 1);
        m_rows << more;
        endInsertRows();
    }
    const Rows& rows() const { return m_rows; }

    // The dialog sets both after creating the model. Left empty, they make canFetchMore answer
    // false and fetchMore do nothing.
    std::function<bool()> canMore;
    std::function<void()> more;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        if (role == Qt::DisplayRole) {
            const Row& r = m_rows[index.row()];
            // A null in the shown column gives an entry with the icon and no text; the row can
            // still be picked.
            return r.isNull(m_key) ? QString() : r.text(m_key);
        }
        if (role == Qt::DecorationRole)
            return m_icon;
        return {};
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && canMore && canMore();
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (!parent.isValid() && more)
            more();
    }

private:
    QString m_key;
    QPixmap m_icon;
    Rows m_rows;
};

namespace {

// An entry with a forward arrow at its end.
class ResultDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        // The base class draws the entry 24 pixels narrower, which leaves a strip for the arrow.
        // In a right-to-left list the narrowed rectangle moves over by the same 24, so the strip
        // lies on the left.
        o.rect.adjust(0, 0, -24, 0);
        if (option.direction == Qt::RightToLeft)
            o.rect.translate(24, 0);
        QStyledItemDelegate::paint(painter, o, index);
        QPixmap arrow = icons::pixmap(icons::Glyph::Forward, 14, QColor(0x90, 0xA4, 0xAE));
        if (option.direction == Qt::RightToLeft)
            arrow = arrow.transformed(QTransform().scale(-1, 1));
        // In a row 300 wide that starts at 0, the arrow covers 279 to 292 from left to right and 6
        // to 19 from right to left, inside the free strip both times. The 7 below is half the
        // arrow's height, which centres it.
        const int x = option.direction == Qt::RightToLeft ? option.rect.left() + 6 : option.rect.right() - 20;
        painter->drawPixmap(x, option.rect.center().y() - 7, arrow);
        // The line under the entry runs its whole width, under the arrow too.
        painter->save();
        painter->setPen(QColor(0xEC, 0xEF, 0xF1));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Adds the arrow's strip to the width, to match what paint takes away, and keeps a row at
        // least 44 high.
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        return QSize(s.width() + 24, qMax(s.height(), 44));
    }
};

} // namespace

ProductSearchDialog::ProductSearchDialog(QWidget* context, const QString& displayKey, const QString& title,
                                         Search searchFunction, Pick onItemSelected, const QSize& screenSize,
                                         SearchMore more)
    : OverlayDialog(context, 128)
    , m_displayKey(displayKey)
    , m_search(std::move(searchFunction))
    , m_more(std::move(more))
    , m_onItemSelected(std::move(onItemSelected))
{
    setObjectName(QStringLiteral("productSearchDialog"));
    // Three tenths of the screen's width, so 1920 gives 576. An invalid size has a width of -1,
    // which comes to 0 and is raised to 1.
    panel()->setFixedWidth(qMax(1, screenSize.width() * 3 / 10));

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(10);

    auto* header = new QFrame(panel());
    header->setObjectName(QStringLiteral("searchHeader"));
    header->setStyleSheet(QStringLiteral("QFrame#searchHeader { background: #1976D2; border-top-left-radius: 14px;"
                                         " border-top-right-radius: 14px; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 10, 8, 10);
    auto* searchIcon = new QLabel(header);
    searchIcon->setPixmap(icons::pixmap(icons::Glyph::Search, 22, Qt::white));
    headerRow->addWidget(searchIcon);
    auto* heading = new QLabel(title, header);
    heading->setObjectName(QStringLiteral("searchTitle"));
    heading->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 17px; font-weight: bold; }"));
    headerRow->addWidget(heading, 1);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("closeSearch"));
    close->setAutoRaise(true);
    close->setIcon(icons::pixmap(icons::Glyph::Close, 20, Qt::white));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    headerRow->addWidget(close);
    column->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 0, 14, 0);
    body->setSpacing(10);
    auto* fieldRow = new QHBoxLayout;
    m_field = new QLineEdit(panel());
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(title + QStringLiteral("..."));
    m_field->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 18, QColor(0x60, 0x7D, 0x8B))),
                       QLineEdit::LeadingPosition);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #90CAF9; border-radius: 10px;"
                                          " padding: 8px; font-size: 15px; }"));
    fieldRow->addWidget(m_field, 1);
    m_spinner = new QProgressBar(panel());
    m_spinner->setObjectName(QStringLiteral("searchSpinner"));
    // A range from 0 to 0 turns the bar into a busy indicator, as the length of a search is not
    // known.
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(40, 8);
    m_spinner->hide();
    fieldRow->addWidget(m_spinner);
    body->addLayout(fieldRow);

    m_area = new QStackedWidget(panel());
    // One height for both pages, so the panel does not jump when the list and the hint change
    // places.
    m_area->setFixedHeight(350);
    m_model = new SearchRowsModel(displayKey, this);
    // More rows are offered only if the caller gave a function for them, a search has found some,
    // and no fetch since that search came back empty or failed.
    m_model->canMore = [this] { return m_more && !m_exhausted && !m_model->rows().isEmpty(); };
    m_model->more = [this] { fetchMore(); };
    m_list = new QListView(m_area);
    m_list->setObjectName(QStringLiteral("searchResults"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ResultDelegate(m_list));
    // The view measures one entry and uses its size for the rest, which is why the delegate must
    // give the same height for each row.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setStyleSheet(QStringLiteral("QListView { border: none; font-size: 15px; }"));
    // One press can send both clicked and activated, for example on a double click. pick lets only
    // the first through, because the dialog is hidden by then.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& i) { pick(i.row()); });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& i) { pick(i.row()); });
    m_area->addWidget(m_list);

    auto* empty = new QWidget(m_area);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    m_emptyIcon = new QLabel(empty);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyIcon);
    m_emptyFirst = new QLabel(empty);
    m_emptyFirst->setObjectName(QStringLiteral("emptyFirst"));
    m_emptyFirst->setAlignment(Qt::AlignCenter);
    m_emptyFirst->setStyleSheet(QStringLiteral("QLabel { color: #455A64; font-size: 16px; font-weight: bold; }"));
    emptyColumn->addWidget(m_emptyFirst);
    m_emptySecond = new QLabel(empty);
    m_emptySecond->setObjectName(QStringLiteral("emptySecond"));
    m_emptySecond->setAlignment(Qt::AlignCenter);
    m_emptySecond->setWordWrap(true);
    m_emptySecond->setStyleSheet(QStringLiteral("QLabel { color: #78909C; font-size: 13px; }"));
    emptyColumn->addWidget(m_emptySecond);
    emptyColumn->addStretch(1);
    // The second page, and so index 1, which showResults relies on when it brings up the hint.
    m_area->addWidget(empty);
    body->addWidget(m_area);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setObjectName(QStringLiteral("cancelSearch"));
    cancel->setAutoDefault(false);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #C62828; font-weight: bold; border: 1px solid #C62828;"
                                         " border-radius: 8px; padding: 8px 18px; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    body->addLayout(buttons);
    column->addLayout(body);

    m_debounce = new DelayedSearch([this](const QString& trimmed) { runSearch(trimmed); },
                                   DelayedSearch::defaultDelayMs, this);
    connect(m_field, &QLineEdit::textChanged, this, &ProductSearchDialog::_onSearchChanged);
    // Drops a search still waiting for its pause when the dialog closes, so that it does not run
    // after a pick or a cancel.
    connect(this, &QDialog::finished, m_debounce, &DelayedSearch::cancel);

    // Needs the field, the spinner, the model and both pages, so it stands after all of them. With
    // nothing typed it brings up the hint to start typing.
    showResults();
    m_field->setFocus();
    startOpening();
}

ProductSearchDialog::~ProductSearchDialog() = default;

void ProductSearchDialog::startOpening()
{
    // The panel fades in over 300 ms, drawn through an effect only while it
    // fades (a list drawn through one for good paints poorly on a real
    // window).
    auto* fade = new QGraphicsOpacityEffect(panel());
    fade->setOpacity(0.0);
    panel()->setGraphicsEffect(fade);
    auto* fadeIn = new QPropertyAnimation(fade, "opacity", fade);
    fadeIn->setDuration(300);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->setEasingCurve(QEasingCurve::InOutCubic);
    // Queued: the effect owns the animation that is finishing.
    connect(
        fadeIn, &QPropertyAnimation::finished, this,
        [this, fade] {
            // The pointer is only compared, not followed: if the panel has been given another
            // effect meanwhile, that one stays.
            if (panel()->graphicsEffect() == fade)
                panel()->setGraphicsEffect(nullptr);
        },
        Qt::QueuedConnection);
    fadeIn->start();

    // It rises from three tenths of its height below its place over 400 ms,
    // springing past it and back. The panel stands centred between two
    // stretches: a margin of twice the offset above it (below it, for an
    // offset above its place) moves it by the offset.
    auto* slideUp = new QVariantAnimation(this);
    slideUp->setDuration(400);
    slideUp->setStartValue(0.3);
    slideUp->setEndValue(0.0);
    slideUp->setEasingCurve(QEasingCurve::OutElastic);
    // Taken once before the slide, so that each step adds to the original margins and not to those
    // of the step before.
    const QMargins place = layout()->contentsMargins();
    auto below = [this, place](double share) {
        // With a panel 500 high, a share of 0.3 gives an offset of 150 and 300 more margin above;
        // centring halves that, so the panel stands 150 lower. When the spring overshoots to
        // -0.04, the offset is -20 and 40 go below, which lifts the panel by 20.
        const int offset = qRound(share * panel()->sizeHint().height());
        layout()->setContentsMargins(place + QMargins(0, qMax(0, 2 * offset), 0, qMax(0, -2 * offset)));
    };
    // Puts the panel at its starting place before the first step, or it would appear at its final
    // place and then jump down.
    below(0.3);
    connect(slideUp, &QVariantAnimation::valueChanged, this, [below](const QVariant& v) { below(v.toDouble()); });
    slideUp->start(QAbstractAnimation::DeleteWhenStopped);
}

// Returns at once, since open() does not block; the choice arrives through onItemSelected, and a
// cancelled dialog calls nothing. The dialog deletes itself when it closes, so a caller that keeps
// the pointer needs a guard such as QPointer.
ProductSearchDialog* ProductSearchDialog::show(QWidget* context, const QString& displayKey, const QString& title,
                                               Search searchFunction, Pick onItemSelected, const QSize& screenSize,
                                               SearchMore more)
{
    auto* dialog = new ProductSearchDialog(context, displayKey, title, std::move(searchFunction),
                                           std::move(onItemSelected), screenSize, std::move(more));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->m_field->setFocus();
    return dialog;
}

int ProductSearchDialog::resultCount() const
{
    return int(m_model->rows().size());
}

// Empty while the list is in front, otherwise the two lines of the hint joined by a line break.
QString ProductSearchDialog::emptyText() const
{
    if (m_area->currentWidget() == m_list)
        return {};
    return m_emptyFirst->text() + QLatin1Char('\n') + m_emptySecond->text();
}

void ProductSearchDialog::_onSearchChanged(const QString& text)
{
    // The search itself waits for the pause, but the view is refreshed at once: with no rows held,
    // the hint follows the field on each change. Rows already found stay until runSearch replaces
    // them.
    m_debounce->textChanged(text);
    showResults();
}

void ProductSearchDialog::runSearch(const QString& trimmed)
{
    // A blank text does not reach the search function. It clears the rows and the remembered text,
    // which also stops fetchMore.
    if (trimmed.isEmpty()) {
        m_searchedText.clear();
        m_model->setRows({});
        m_isLoading = false;
        showResults();
        return;
    }
    // The spinner shows before the search takes the thread; the rows found
    // so far stay until the answer replaces them.
    m_isLoading = true;
    showResults();
    // Paints at once. An ordinary update would wait for the event loop, which does not turn until
    // the search has returned.
    m_spinner->repaint();
    const Result<Rows> found = m_search(trimmed);
    if (!found)
        qWarning().noquote() << "search and pick:" << found.failure().detail;
    // The text and the flag are set before the new rows go in, because the view may then ask for
    // more, and fetchMore reads both.
    m_searchedText = trimmed;
    m_exhausted = false;
    // A failed search leaves an empty list, just like one that found nothing; the difference is
    // only in the log.
    m_model->setRows(found ? found.value() : Rows());
    m_isLoading = false;
    showResults();
}

void ProductSearchDialog::fetchMore()
{
    if (!m_more || m_exhausted || m_searchedText.isEmpty())
        return;
    // Asks with the text of the last search and not with the field's, because the rows held belong
    // to that text while newer input waits for its pause. The rows so far are passed along, so the
    // caller can work out where to go on.
    const Result<Rows> more = m_more(m_searchedText, m_model->rows());
    // A failure counts as the end too, or the view would go on asking. The next search with a text
    // clears the flag.
    if (!more || more.value().isEmpty()) {
        m_exhausted = true;
        return;
    }
    m_model->append(more.value());
}

void ProductSearchDialog::showResults()
{
    m_spinner->setVisible(m_isLoading);
    // Rows come first: as long as there are any, the list stays in front, even during a search or
    // after the field has been emptied.
    if (!m_model->rows().isEmpty()) {
        m_area->setCurrentWidget(m_list);
        return;
    }
    m_area->setCurrentIndex(1);
    // What the field holds as typed, blanks included, decides the words.
    if (m_field->text().isEmpty()) {
        m_emptyIcon->setPixmap(icons::pixmap(icons::Glyph::Search, 56, QColor(0xB0, 0xBE, 0xC5)));
        m_emptyFirst->setText(S::reports_startTyping());
        m_emptySecond->setText(S::reports_typeAbove());
    } else {
        m_emptyIcon->setPixmap(icons::pixmap(icons::Glyph::Inventory, 56, QColor(0xB0, 0xBE, 0xC5)));
        m_emptyFirst->setText(S::reports_noResults());
        m_emptySecond->setText(S::reports_tryOtherWords());
    }
}

void ProductSearchDialog::pick(int row)
{
    // Refuses a row outside the list, and a second signal once the dialog has been hidden by the
    // first.
    if (row < 0 || row >= m_model->rows().size() || !isVisible())
        return;
    // The row and the callback are copied before accept(), so that the call below uses nothing of
    // the dialog, whatever closing it sets off.
    const Row picked = m_model->rows()[row];
    // The dialog closes at once; what the pick starts runs after it.
    Pick onPick = m_onItemSelected;
    accept();
    if (onPick)
        onPick(picked);
}
