/*
 * Lists the parties with unpaid amounts together with their total, and leads from a line to its
 * settlement or to a reminder. The constructor builds the widgets from the side's settings, then
 * sets the texts and does the first read. Each reload takes the rows and the total from one
 * result, so the two agree with each other. A chosen cell goes through openLine, which picks the
 * action by column. The extra message column depends on one flag that the constructor, openLine
 * and sizeColumns all check.
 */
#include "ui/parties/partydebtsscreen.h"

#include "base/money.h"
#include "base/pos.h"
#include "ui/parties/partydebtsmodel.h"
#include "ui/parties/partylistcells.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/fieldhint.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tablecolumns.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

// The base takes the object name from side before the next initialiser moves it away.
PartyDebtsScreen::PartyDebtsScreen(PartyDebtsSide side, QWidget* parent)
    : PartyListPage(side.screenName, /*readsAgainOnShow: back from the settlement, what it paid shows*/ true, parent)
    , m_side(std::move(side))
{
    m_search = partycells::searchField(this, true, m_side.searchPointSize);
    // The placeholder would otherwise leave a field that has focus but no text without a hint in
    // some styles.
    fieldhint::keepShownWhileFocused(m_search);

    m_menu = partycells::reportMenu(this, QStringLiteral("debtsMenu"), m_side.menuStyle,
                                    m_side.forClients ? voucherreprint::Party::Client : voucherreprint::Party::Supplier,
                                    [this] { openReport(); });
    m_menuButton = partycells::menuButton(this, QStringLiteral("menuButton"), icons::Glyph::Menu, m_menu,
                                          m_side.menuButtonMinimum, m_side.menuButtonStyle);

    m_model = m_side.model(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("debtsList"));
    m_view->setModel(m_model);
    m_view->setItemDelegateForColumn(PartyDebtsModel::Owed, new partycells::LeftToRightCell(m_view));
    // The message column is the one after Owed, at position 3. The side's model must be made with
    // that many columns for the button to show.
    if (m_side.remindsByMessage)
        m_view->setItemDelegateForColumn(PartyDebtsModel::Owed + 1,
                                         new partycells::IconCell(icons::Glyph::Chat, QColor(0x2E7D32), m_view));
    partycells::setUpList(m_view, 48);
    if (m_side.listPointSize > 0) {
        QFont listFont = m_view->font();
        listFont.setPointSize(m_side.listPointSize);
        m_view->setFont(listFont);
        // The headings start from the list's font and differ in size and weight. headerPointSize
        // is used only when listPointSize is set, and must then be above 0, as Qt rejects a point
        // size of 0.
        QFont headerFont = listFont;
        headerFont.setPointSize(m_side.headerPointSize);
        headerFont.setBold(true);
        m_view->horizontalHeader()->setFont(headerFont);
    }
    m_view->viewport()->installEventFilter(this);

    // Without an empty text no face is passed, and the table itself stands for an empty list.
    QWidget* list = listFaces(m_side.emptyText.isEmpty() ? nullptr : partycells::emptyText(this, m_side.emptyText));

    auto* totalCaption = new QLabel(m_side.totalCaption, this);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("total"));
    // The amount keeps its left-to-right order even when the page runs from right to left.
    m_total->setLayoutDirection(Qt::LeftToRight);
    for (QLabel* l : {totalCaption, m_total}) {
        QFont f = l->font();
        f.setPointSize(18);
        f.setBold(true);
        l->setFont(f);
    }
    m_total->setStyleSheet(QStringLiteral("color: #c62828;"));
    // The caption copies the total's style sheet, so this has to follow the line that sets it.
    if (m_side.redCaption)
        totalCaption->setStyleSheet(m_total->styleSheet());
    QHBoxLayout* bottomRow = nullptr;
    // footBar sets bottomRow through the reference, so the labels can be added only after this
    // call.
    QWidget* bottom = partycells::footBar(this, bottomRow);
    bottomRow->addWidget(totalCaption);
    bottomRow->addWidget(m_total);
    bottomRow->addStretch(1);
    partycells::layOutPage(this, m_bar, m_search, m_menuButton, list, bottom);

    // Every keystroke reads the list again: one grouped statement on the
    // index, a few milliseconds.
    connect(m_search, &QLineEdit::textChanged, this, &PartyDebtsScreen::reload);
    partycells::onRowChosen(m_view, [this](const QModelIndex& index) { openLine(index); });

    if (m_side.searchTakesFocus)
        setFocusProxy(m_search);
    // The texts are set before the first read, so that a page whose read fails still has its title
    // and menu.
    retranslate();
    reload();
}

QString PartyDebtsScreen::totalText() const
{
    return m_total->text();
}

void PartyDebtsScreen::reload()
{
    auto list = m_side.read(m_db, m_search->text());
    if (!list) {
        // The rows and the total shown stay.
        qWarning().noquote() << QString::fromLatin1(m_side.logName) + QLatin1Char(':') << list.failure().detail;
        // The log gets the technical detail, while the user sees the text meant for them.
        snackbar::showError(this, list.failure().userText());
        return;
    }
    m_model->setRows(list.value().rows);
    // The total comes from the list just read, so it covers the parties matching the search and
    // not all debts.
    m_total->setText(formatdrhm::textformat(pos::decimalplaces, list.value().total));
    showFace();
}

void PartyDebtsScreen::openLine(const QModelIndex& index)
{
    // The pointer from rowAt is null for a row without a record, so both branches below start from
    // a line that exists.
    if (!index.isValid())
        return;
    const parties::DebtRow* r = m_model->rowAt(index.row());
    if (!r)
        return;
    // On a side without reminders this test fails for any column, so the whole line opens the
    // settlement.
    if (m_side.remindsByMessage && index.column() == PartyDebtsModel::Owed + 1)
        openReminder(*r);
    else
        openSettlement(index.row());
}

void PartyDebtsScreen::openSettlement(int row)
{
    // The row is looked up again because this method is public and may be called with a row that
    // does not exist.
    const parties::DebtRow* r = m_model->rowAt(row);
    if (!r)
        return;
    // The list is read again when it shows once more (showEvent).
    screens::push(this, m_side.settlement, {r->id, {r->name}});
}

void PartyDebtsScreen::sizeColumns()
{
    // Number, name and what is owed in the shares 15, 30 and 25, the
    // message button in 10.
    QList<int> shares{15, 30, 25};
    // The fourth share is added under the same flag that sets the button's delegate, so the shares
    // match the columns in use.
    if (m_side.remindsByMessage)
        shares << 10;
    tablecolumns::shareWidth(m_view, shares);
}

void PartyDebtsScreen::retranslate()
{
    m_bar->setTitle(m_side.title());
    m_search->setPlaceholderText(m_side.searchHint());
    const QList<QAction*> items = m_menu->actions();
    // Report, ReprintReceipt and ReprintPayment are 0, 1 and 2, used as positions in the menu and
    // in menuTexts alike; reordering one means reordering the others.
    for (int item : {Report, ReprintReceipt, ReprintPayment})
        items.at(item)->setText(m_side.menuTexts[item]());
    m_model->retranslate();
}
