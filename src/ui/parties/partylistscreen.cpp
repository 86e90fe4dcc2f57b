/*
 * Shows one side's parties in a searchable list and opens or deletes the one chosen. What differs
 * between the sides comes in m_side: texts, the model, and the functions that read, edit, test and
 * remove. Typing in the search reads the rows again; taps and row keys lead to openEdit or
 * askDelete. A delete goes through the right, the rule and the question before deleteParty removes
 * the party, and the rows are then read again.
 */
#include "ui/parties/partylistscreen.h"

#include "base/bidi.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/parties/partydeletedialog.h"
#include "ui/parties/partylistcells.h"
#include "ui/shell/home.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/tablerows.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

PartyListScreen::PartyListScreen(PartyListSide side, QWidget* parent)
    : PartyListPage(side.screenName, side.readsAgainOnShow, parent)
    , m_side(std::move(side))
{
    m_search = partycells::searchField(this);

    m_model = m_side.model(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QString::fromLatin1(m_side.listName));
    m_view->setModel(m_model);
    m_view->setItemDelegateForColumn(PartyListModel::Delete, new partycells::DeleteCell(m_view));
    m_view->setItemDelegateForColumn(PartyListModel::Phone, new partycells::LeftToRightCell(m_view));
    partycells::setUpList(m_view, 52);
    // The page watches the view itself for its row keys; eventFilter below handles them.
    m_view->installEventFilter(this);

    QWidget* empty = nullptr;
    // A side without an empty text gets no empty face, and listFaces then returns the bare view.
    if (!m_side.emptyText.isEmpty()) {
        empty = new QWidget(this);
        auto* emptyIcon = new QLabel(empty);
        emptyIcon->setAlignment(Qt::AlignCenter);
        emptyIcon->setPixmap(icons::pixmap(icons::Glyph::Person, 80, QColor(0x90A4AE)));
        QLabel* emptyText = partycells::emptyText(empty, m_side.emptyText);
        auto* emptyLayout = new QVBoxLayout(empty);
        emptyLayout->addStretch(1);
        emptyLayout->addWidget(emptyIcon);
        emptyLayout->addWidget(emptyText);
        emptyLayout->addStretch(1);
    }
    QWidget* list = listFaces(empty);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addWidget(m_search);
    body->addWidget(list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);

    connect(m_search, &QLineEdit::textChanged, this, &PartyListScreen::reload);
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // The row is turned into the party's id at once, because a later read may put another
        // party in that row.
        const qint64 id = m_model->partyAt(index.row());
        if (index.column() == PartyListModel::Delete)
            askDelete(id);
        else
            openEdit(id);
    });

    // The virtual calls made here reach this class's own versions, since its constructor is
    // already running. The texts come first, then the first read fills the model and picks the
    // face.
    retranslate();
    reload();
}

QDebug PartyListScreen::warn() const
{
    // Each call starts a new log message, written when the caller's statement ends. noquote keeps
    // quotation marks off the strings.
    return qWarning().noquote() << QString::fromLatin1(m_side.logName) + QLatin1Char(':');
}

void PartyListScreen::reload()
{
    auto rows = m_side.read(m_db, m_search->text());
    if (!rows) {
        warn() << rows.failure().detail;
        if (m_side.saysReadFailure)
            snackbar::showError(this, rows.failure().userText());
    }
    // A failed read empties the list rather than leaving old rows under a new search. The empty
    // face then shows if the side has one, whether or not the failure is told to the user.
    m_model->setRows(rows.valueOr(Rows()));
    showFace();
}

void PartyListScreen::openEdit(qint64 id)
{
    // Three outcomes: a failure, an empty function when the party is gone, or the function that
    // opens the form. The form is opened only at the end, once the right has been granted.
    auto opening = m_side.edit(*this, m_db, id);
    if (!opening) {
        warn() << m_side.partyName << id << ":" << opening.failure().detail;
        snackbar::showError(this, opening.failure().userText());
        return;
    }
    if (!opening.value()) {
        // Deleted meanwhile, from another workstation.
        reload();
        return;
    }
    // The right is asked after the lookup, so a party that is gone only refreshes the list and
    // raises no question of permission.
    if (!Home::permitted(this, *m_side.right))
        return;
    opening.value()();
}

void PartyListScreen::askDelete(qint64 id)
{
    // Deleting changes the register: the right to edit it, asked before
    // anything else.
    if (!Home::permitted(this, *m_side.right))
        return;
    // The rule is tested before the question, so the user is not asked to confirm a delete that
    // would be refused.
    auto block = m_side.rule(m_db, id, pos::decimalplaces);
    if (!block) {
        warn() << "delete rule:" << block.failure().detail;
        snackbar::showError(this, block.failure().userText());
        return;
    }
    if (block.value() != parties::DeleteBlock::None) {
        refuseDelete(block.value());
        return;
    }
    auto* ask = PartyDeleteDialog::open(PartyDeleteDialog::Kind::Confirmation, m_side.askText, this);
    if (!m_side.askName.isEmpty())
        ask->setObjectName(m_side.askName);
    // The dialog returns at once and the answer comes later by signal. The id is captured, not the
    // row, so a list read again meanwhile cannot turn the delete on another party.
    connect(ask, &QDialog::finished, this, [this, id](int result) {
        if (result == QDialog::Accepted)
            deleteParty(id);
    });
}

void PartyListScreen::deleteParty(qint64 id)
{
    // The removal reports a block of its own, so the earlier test in askDelete is not relied on:
    // the register may have changed while the question stood open.
    auto deleted = m_side.remove(m_db, id, pos::decimalplaces);
    if (!deleted) {
        warn() << "delete:" << deleted.failure().detail;
        snackbar::showError(this, deleted.failure().userText());
        // After a failure the rows are read again, so the list shows what the database now holds.
        reload();
        return;
    }
    if (deleted.value() != parties::DeleteBlock::None) {
        // Something came to refer to the party since the question.
        refuseDelete(deleted.value());
        return;
    }
    reload();
}

void PartyListScreen::refuseDelete(parties::DeleteBlock block)
{
    auto* refusal = PartyDeleteDialog::open(PartyDeleteDialog::Kind::Refusal, m_side.refusalText(block), this);
    // A side that gives no name leaves the dialog the one it has.
    if (!m_side.refusalName.isEmpty())
        refusal->setObjectName(m_side.refusalName);
}

bool PartyListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The first function serves the delete key press and the second the opening one, both with the
    // same checks as a tap. A key handled here returns true and goes no further.
    if (watched == m_view
        && tablerows::rowKeys(event, m_view, [this](int row) { askDelete(m_model->partyAt(row)); },
                              [this](int row) { openEdit(m_model->partyAt(row)); }))
        return true;
    return PartyListPage::eventFilter(watched, event);
}

void PartyListScreen::resizeEvent(QResizeEvent* event)
{
    PartyListPage::resizeEvent(event);
    // The constructor has the page watch the view and not its viewport, so the base's resize
    // branch does not fire for that watch; the page's own resize shares out the columns instead.
    sizeColumns();
}

void PartyListScreen::sizeColumns()
{
    // 15, 30 and 30 parts of the width, the delete cell taking what is left.
    tablerows::shareColumns(m_view, {15, 30, 30});
}

void PartyListScreen::retranslate()
{
    m_bar->setTitle(m_side.title());
    // The Arabic hint in a left-to-right field is one unit of its own after
    // a left-to-right mark: it then starts beside the search icon, instead
    // of being set against the far edge and cut there.
    const QString hint = S::partySearchDots();
    m_search->setPlaceholderText(isRightToLeft() ? hint : QChar(0x200E) + bidi::isolate(hint));
    // The model names its own texts again, as the page's calls above do not reach them.
    m_model->retranslate();
}
