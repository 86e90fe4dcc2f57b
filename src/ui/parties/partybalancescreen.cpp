/*
 * Builds a searchable, filterable page of party balances from the settings in a side structure,
 * and opens an operation dialog for a chosen row. Typing in the search field and choosing a filter
 * entry both end in reload, which reads the rows with the current text and sign and hands them to
 * the model. Choosing a row goes to operate, which makes the dialog and passes its save to the
 * derived class with the party's id and name. The numeric value of the sign is also the position
 * of its menu entry, its text and its mark, so these lists must keep one order.
 */
#include "ui/parties/partybalancescreen.h"

#include "base/texts/s.h"
#include "ui/parties/partybalancemodel.h"
#include "ui/parties/partylistcells.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tablecolumns.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using parties::BalanceSign;

namespace {

// The filter's entries, in the order of the signs.
const char* const filterNames[] = {"filterAll", "filterCredit", "filterDebit"};

// The filter's word, as the caption shows it.
QString filterWord(BalanceSign sign)
{
    switch (sign) {
    case BalanceSign::Positive:
        return S::lho();
    case BalanceSign::Negative:
        return S::alih();
    case BalanceSign::Any:
        break;
    }
    return S::All();
}

} // namespace

// The base is initialised before m_side, so screenName is read while side is still whole; the move
// comes after it.
PartyBalanceScreen::PartyBalanceScreen(PartyBalanceSide side, QWidget* parent)
    : PartyListPage(side.screenName, false, parent)
    , m_side(std::move(side))
{
    // The page is passed as the model's parent because a view does not take ownership of the model
    // set on it.
    m_model = m_side.model(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QString::fromLatin1(m_side.listName));
    m_view->setModel(m_model);
    if (m_side.amountPointSize > 0) {
        // One delegate draws both balance columns. The view does not own delegates set on it, so
        // m_view is given as the parent to tie their lifetimes.
        auto* cells = new partycells::AmountCell(m_view, m_side.amountPointSize);
        m_view->setItemDelegateForColumn(PartyBalanceModel::Credit, cells);
        m_view->setItemDelegateForColumn(PartyBalanceModel::Debit, cells);
    }
    partycells::setUpList(m_view, 52);
    if (!m_side.headerStyle.isEmpty())
        m_view->horizontalHeader()->setStyleSheet(m_side.headerStyle);
    if (m_side.listPointSize > 0) {
        QFont listFont = m_view->font();
        listFont.setPointSize(m_side.listPointSize);
        m_view->setFont(listFont);
        m_view->horizontalHeader()->setFont(listFont);
    }
    m_view->viewport()->installEventFilter(this);

    // A null face stands for a side without an empty text, whose empty table stays in sight.
    QWidget* list = listFaces(m_side.emptyText.isEmpty() ? nullptr : partycells::emptyText(this, m_side.emptyText));

    m_caption = new QLabel(this);
    m_caption->setObjectName(QString::fromLatin1(m_side.captionName));
    m_caption->setStyleSheet(m_side.captionStyle);
    m_caption->hide();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(m_side.bodyMargins);
    // This call creates the search field and both menus, so it must come before the connection to
    // m_search and before retranslate and reload, which use them.
    body->addWidget(buildToolBar());
    body->addWidget(m_caption);
    body->addWidget(list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only a spacing of 0 or more is applied; the default of -1 leaves the style's own.
    if (m_side.spacing >= 0)
        layout->setSpacing(m_side.spacing);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);

    connect(m_search, &QLineEdit::textChanged, this, &PartyBalanceScreen::reload);
    partycells::onRowChosen(m_view, [this](const QModelIndex& index) { operate(index.row()); });

    if (m_side.searchTakesFocus)
        setFocusProxy(m_search);
    // The filter entries are created without text and the caption starts hidden, so retranslate
    // fills them in before the first rows are read.
    retranslate();
    reload();
}

QWidget* PartyBalanceScreen::buildToolBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_filterMenu = new QMenu(this);
    m_filterMenu->setObjectName(QStringLiteral("filterMenu"));
    if (!m_side.menuStyle.isEmpty())
        m_filterMenu->setStyleSheet(m_side.menuStyle);
    for (int at = 0; at < int(std::size(filterNames)); ++at) {
        QAction* action = m_filterMenu->addAction(QString());
        action->setObjectName(QString::fromLatin1(filterNames[at]));
        // The position is turned straight into a sign below, and filterAction does the reverse, so
        // an entry placed between these would shift both.
        action->setData(at);
        action->setCheckable(m_side.marksFilter);
        const auto sign = BalanceSign(at);
        // The sign is captured by value, since the loop variable is gone by the time the entry is
        // triggered.
        connect(action, &QAction::triggered, this, [this, sign] { setSign(sign); });
    }
    m_filterButton = partycells::menuButton(bar, QStringLiteral("filterButton"), icons::Glyph::Filter, m_filterMenu,
                                            m_side.buttonMinimum, m_side.buttonStyle);

    m_search = partycells::searchField(bar, m_side.searchCentred, m_side.searchPointSize);
    m_search->setPlaceholderText(S::partySearch());

    m_menu = partycells::reportMenu(this, QString::fromLatin1(m_side.menuName), m_side.menuStyle, m_side.party,
                                    [this] { report(); });
    m_menuButton = partycells::menuButton(bar, QStringLiteral("menuButton"), icons::Glyph::Menu, m_menu,
                                          m_side.buttonMinimum, m_side.buttonStyle);

    row->addWidget(m_filterButton);
    row->addWidget(m_search, 1);
    row->addWidget(m_menuButton);
    return bar;
}

QAction* PartyBalanceScreen::filterAction(BalanceSign sign) const
{
    // A sign without an entry gives nullptr, as QList::value returns a default for a position
    // outside the list.
    return m_filterMenu->actions().value(int(sign));
}

QAction* PartyBalanceScreen::menuAction(int item) const
{
    return m_menu->actions().value(item);
}

void PartyBalanceScreen::reload()
{
    // The text and the sign are taken from the page at each call, so whoever changes either must
    // do so before calling reload.
    auto rows = m_side.read(m_db, m_search->text(), m_sign);
    if (!rows) {
        qWarning().noquote() << m_side.logName << rows.failure().detail;
        snackbar::showError(this, rows.failure().userText());
        // Leaving here skips both setRows and showFace, so the earlier rows and the face that goes
        // with them remain.
        return;
    }
    m_model->setRows(rows.value());
    showFace();
}

void PartyBalanceScreen::operate(int row)
{
    const qint64 id = m_model->partyAt(row);
    // An id of 0 or less means there is no party at that row. m_operation is a QPointer that
    // becomes null once the dialog is deleted, which is what lets the next one open.
    if (id <= 0 || m_operation)
        return;
    // The id and name are copied into the callback because the list may be read again while the
    // dialog is open, and the row number could then mean another party.
    const QString name = m_model->nameAt(row);
    m_operation = newOperation(name);
    // Closing deletes the dialog, which also clears m_operation; without this the page would
    // refuse every later row.
    m_operation->setAttribute(Qt::WA_DeleteOnClose);
    m_operation->setPay([this, id, name](PaymentDialog& dialog) {
        // The cast depends on newOperation having made this dialog as a PartyOperationDialog, so
        // an override must return that type or one derived from it.
        save(static_cast<PartyOperationDialog&>(dialog), id, name);
    });
    m_operation->open();
}

PartyOperationDialog* PartyBalanceScreen::newOperation(const QString& partyName)
{
    return new PartyOperationDialog(this, m_side.operation, partyName, m_texts);
}

void PartyBalanceScreen::setSign(BalanceSign sign)
{
    // The sign is stored first because showFilter and reload both read m_sign.
    m_sign = sign;
    showFilter();
    reload();
}

void PartyBalanceScreen::showFilter()
{
    // The colours follow the order of the signs: grey for all, green for positive and red for
    // negative.
    const QColor marks[] = {QColor(0x37474F), QColor(0x2E7D32), QColor(0xC62828)};
    for (int at = 0; at < int(std::size(filterNames)); ++at) {
        QAction* action = m_filterMenu->actions().at(at);
        const bool current = BalanceSign(at) == m_sign;
        if (m_side.marksFilter) {
            // This runs for each entry, so the earlier choice loses its tick and icon as the new
            // one gains them; the actions are not in an exclusive group here.
            action->setChecked(current);
            // The current entry is marked in its colour.
            action->setIcon(current ? QIcon(icons::pixmap(icons::Glyph::Check, 20, marks[at])) : QIcon());
        }
    }
    m_caption->setText(m_side.captionText + filterWord(m_sign));
    // Without a filter there is nothing to announce, so the caption takes no space in the layout.
    m_caption->setVisible(m_sign != BalanceSign::Any);
}

void PartyBalanceScreen::sizeColumns()
{
    // Number, name and the two balances in the shares 20, 25, 15 and 15.
    tablecolumns::shareWidth(m_view, {20, 25, 15, 15});
}

void PartyBalanceScreen::retranslate()
{
    m_bar->setTitle(m_side.title());
    const QString texts[] = {S::All(), S::lho(), S::alih()};
    const QList<QAction*> entries = m_filterMenu->actions();
    // Each menu entry needs a text at the same position; a fourth entry would read past the end of
    // texts.
    for (int at = 0; at < entries.size(); ++at)
        entries[at]->setText(texts[at]);
    // The caption contains the filter's word, so it has to be rebuilt in the new language as well.
    showFilter();
    const QList<QAction*> items = m_menu->actions();
    // The enum values serve as positions in both the menu and menuTexts, so the menu must hold its
    // three actions in this order.
    for (int item : {Report, ReprintReceipt, ReprintPayment})
        items.at(item)->setText(m_side.menuTexts[item]());
    m_model->retranslate();
}
