/*
 * Shows the deleted products in a paged table, with a search field above it and restore and delete
 * buttons on each row and in the header. Typing restarts the list through list(), while Enter adds
 * further matches to the rows already shown. The four restoring and deleting methods check the
 * permission, ask through confirmThen(), run their operation there and then list the basket anew.
 * The model is given a function that reads pages from m_db, so reading goes on as the view
 * scrolls.
 */
#include "ui/stock/deletedprod.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/catalogue/productlist.h"
#include "domain/stock/stockaccess.h"
#include "ui/products/sectionparts.h"
#include "ui/shell/home.h"
#include "ui/stock/basketrowdelegate.h"
#include "ui/stock/baskettablemodel.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/rowtable.h"
#include "ui/widgets/snackbar.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Column = BasketTableModel::Column;
constexpr int rowHeight = 46;
constexpr int buttonColumn = 110;

QPushButton* headerButton(const QString& text, const QString& objectName, const QColor& color, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setToolTip(text);
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; font-weight: bold;"
                                         " border-radius: 6px; padding: 4px 8px; }")
                              .arg(color.name()));
    return button;
}

// The basket's own test: a refusal shows the permission-denied dialog.
bool permitted(QWidget* context, stock::BasketAction action)
{
    if (stock::allowed(action))
        return true;
    Home::notacces(context);
    return false;
}

} // namespace

Deletedprod::Deletedprod(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Deletedprod"));
    // Comes first, since the model below is given pos::decimalplaces.
    getstore();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(6);
    page->addWidget(
        sectionparts::titleBar(S::stock_deletedProducts(), QStringLiteral("assets/san.png"), 40, this));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("basketSearch"));
    m_search->setPlaceholderText(S::stock_searchProduct());
    m_search->setMinimumHeight(38);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 20, QColor(0x45, 0x5a, 0x64))),
                        QLineEdit::LeadingPosition);
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &Deletedprod::searchChanged);
    connect(m_search, &QLineEdit::returnPressed, this, &Deletedprod::addNameMatches);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->addWidget(m_search);
    page->addLayout(searchRow);

    m_model = new BasketTableModel(this);
    m_model->setDecimalPlaces(pos::decimalplaces);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("basketTable"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new BasketRowDelegate(m_view));
    rowtable::setUp(m_view, rowHeight);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->viewport()->installEventFilter(this);
    connect(m_view, &QTableView::clicked, this, &Deletedprod::cellTapped);
    page->addWidget(m_view, 1);

    // The header's own controls sit over its sections.
    QHeaderView* header = m_view->horizontalHeader();
    // The header does not lay out these children; placeHeaderWidgets() puts them over their
    // sections.
    m_tickAll = new QCheckBox(header);
    m_tickAll->setObjectName(QStringLiteral("tickAll"));
    connect(m_tickAll, &QCheckBox::toggled, m_model, &BasketTableModel::tickAll);
    m_restoreAll = headerButton(S::stock_restoreAll(), QStringLiteral("restoreAll"), QColor(0x2e, 0x7d, 0x32),
                                header);
    connect(m_restoreAll, &QPushButton::clicked, this, &Deletedprod::restoreAll);
    m_deleteAll = headerButton(S::stock_deleteAll(), QStringLiteral("deleteAll"), QColor(0xc6, 0x28, 0x28), header);
    connect(m_deleteAll, &QPushButton::clicked, this, &Deletedprod::deleteAll);
    connect(header, &QHeaderView::sectionResized, this, &Deletedprod::placeHeaderWidgets);
    connect(header, &QHeaderView::geometriesChanged, this, &Deletedprod::placeHeaderWidgets);

    updatte();
    setFocusProxy(m_search);
}

void Deletedprod::getstore()
{
    // Without a settings row the decimal places keep their value.
    auto settings = catalogue::listSettings(m_db);
    if (settings)
        pos::decimalplaces = settings.value().decimalPlaces;
}

void Deletedprod::list(const stock::BasketQuery& query, bool addToListed)
{
    // The model keeps this function after list() has returned, so the query is captured by value.
    auto fetch = [this, query](qint64 afterRowid) -> std::optional<Rows> {
        auto rows = stock::findBasketRows(m_db, query, afterRowid);
        if (!rows) {
            snackbar::showError(this, rows.failure().userText());
            // An empty optional tells the model to stop asking, so the message is not repeated
            // while scrolling.
            return std::nullopt;
        }
        return rows.value();
    };
    if (addToListed)
        m_model->addSearch(fetch);
    else
        m_model->restart(fetch);
}

// Starts again at the first page with a default-built query. The earlier rows go, and their ticks
// with them.
void Deletedprod::updatte()
{
    list({}, false);
}

void Deletedprod::searchChanged(const QString& text)
{
    // Runs at each change of the text, so typing drops the ticks as well.
    list(stock::basketQuery(text), false);
}

void Deletedprod::addNameMatches()
{
    const QString text = m_search->text();
    // Takes the text as typed, without stock::basketQuery(), and keeps the rows on screen. A
    // product found by both searches stays listed once, with its tick.
    list({0, text}, true);
}

void Deletedprod::confirmThen(const QString& title, const std::function<Status()>& operation)
{
    // These flags give a title bar without a close button. No and Escape both leave the data as it
    // is.
    QDialog dialog(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("basketConfirm"));
    dialog.setWindowTitle(title);
    dialog.setMinimumWidth(380);
    auto* column = new QVBoxLayout(&dialog);
    auto* heading = new QLabel(title, &dialog);
    heading->setObjectName(QStringLiteral("confirmTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    column->addWidget(heading);
    auto* question = new QLabel(S::stock_doYouWantToContinue(), &dialog);
    question->setStyleSheet(QStringLiteral("color: black; font-size: 15px;"));
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    auto* no = new QPushButton(S::No(), &dialog);
    no->setObjectName(QStringLiteral("confirmNo"));
    // Neither button becomes the dialog's default, which Enter would press.
    no->setAutoDefault(false);
    auto* ok = new QPushButton(S::OK(), &dialog);
    ok->setObjectName(QStringLiteral("confirmOk"));
    ok->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(no);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    connect(no, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Capturing the locals by reference works because exec() below does not return before the
    // dialog has closed.
    connect(ok, &QPushButton::clicked, &dialog, [&] {
        // One press, one run.
        ok->setEnabled(false);
        no->setEnabled(false);
        // The dialog stays open, with both buttons off, until the operation has ended.
        const Status done = operation();
        dialog.accept();
        if (!done) {
            const Failure& f = done.failure();
            snackbar::showError(this, f.key.isEmpty() && f.text.isEmpty() ? S::basketFailed() : f.userText());
        }
        // Also done after a failure, so the table shows what the data file holds now.
        updatte();
    });
    dialog.exec();
}

void Deletedprod::restoreRow(int row)
{
    // Checked before the dialog opens, so a user without the right is not asked at all.
    if (!permitted(this, stock::BasketAction::Restore))
        return;
    // The product id is taken before the dialog opens; a row number could mean another product if
    // the list changed meanwhile.
    const qint64 id = m_model->productIdAt(row);
    // Both returns must give the same type, so the lambda names Status; the value of a success is
    // dropped.
    confirmThen(S::stock_restoreProduct(), [this, id]() -> Status {
        // The time is that of the OK press, not of the tap on the row.
        auto restored = stock::restoreFromBasket(m_db, id, QDateTime::currentDateTime());
        if (!restored)
            return restored.failure();
        return {};
    });
}

void Deletedprod::deleteRow(int row)
{
    if (!permitted(this, stock::BasketAction::DeleteForGood))
        return;
    const qint64 id = m_model->productIdAt(row);
    confirmThen(S::stock_deleteForGood(), [this, id] { return stock::deleteForGood(m_db, id); });
}

void Deletedprod::restoreAll()
{
    if (!permitted(this, stock::BasketAction::Restore))
        return;
    // The operation gets neither the ticks nor the search, only the data file and the time: what
    // the table shows does not narrow it.
    confirmThen(S::stock_restoreAllProducts(), [this]() -> Status {
        auto restored = stock::restoreAllFromBasket(m_db, QDateTime::currentDateTime());
        if (!restored)
            return restored.failure();
        return {};
    });
}

void Deletedprod::deleteAll()
{
    if (!permitted(this, stock::BasketAction::DeleteForGood))
        return;
    confirmThen(S::stock_deleteAllQuestion(), [this]() -> Status {
        // Like restoreAll(), this goes by the data file and not by the ticked rows.
        auto removed = stock::deleteAllForGood(m_db);
        if (!removed)
            return removed.failure();
        return {};
    });
}

void Deletedprod::cellTapped(const QModelIndex& index)
{
    switch (index.column()) {
    case Column::Check:
        m_model->setTicked(index.row(), !m_model->isTicked(index.row()));
        return;
    case Column::Restore:
        restoreRow(index.row());
        return;
    case Column::Delete:
        deleteRow(index.row());
        return;
    default:
        return;
    }
}

bool Deletedprod::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        // Down leads from the search field to the next widget in tab order; returning true keeps
        // the key from the field.
        focusNextChild();
        return true;
    }
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    return QWidget::eventFilter(watched, event);
}

void Deletedprod::changeEvent(QEvent* event)
{
    // The header's texts are in the user's language.
    if (event->type() == QEvent::LanguageChange)
        Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, BasketTableModel::ColumnCount - 1);
    QWidget::changeEvent(event);
}

void Deletedprod::sizeColumns()
{
    // Shares of 1, 10, 10, 5 and 5 for the tick and the four texts; the
    // buttons keep their width.
    QHeaderView* header = m_view->horizontalHeader();
    // A viewport 840 wide leaves 840 - 220 = 620, shared out as 20, 200, 200, 100 and 100. Below
    // 520 the floor of 300 holds.
    const int free = qMax(300, m_view->viewport()->width() - 2 * buttonColumn);
    const int shares[] = {1, 10, 10, 5, 5};
    // The column numbers index the shares, so Check to Price must stay 0 to 4 in the enum. The
    // division rounds down, which can leave a few pixels over.
    for (int c = Column::Check; c <= Column::Price; ++c)
        header->resizeSection(c, free * shares[c] / 31);
    header->resizeSection(Column::Restore, buttonColumn);
    header->resizeSection(Column::Delete, buttonColumn);
    // resizeSection() sends no signal for a section that keeps its width, so the controls are
    // placed here in any case.
    placeHeaderWidgets();
}

void Deletedprod::placeHeaderWidgets()
{
    QHeaderView* header = m_view->horizontalHeader();
    rowtable::placeOverSection(header, m_tickAll, Column::Check);
    rowtable::placeOverSection(header, m_restoreAll, Column::Restore, 5);
    rowtable::placeOverSection(header, m_deleteAll, Column::Delete, 5);
}
