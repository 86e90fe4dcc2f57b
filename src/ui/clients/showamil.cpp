#include "ui/clients/showamil.h"

#include "base/notifier.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/clients/clientrecord.h"
#include "ui/clients/clientlistmodel.h"
#include "ui/home/home.h"
#include "ui/shared/icons.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/tablerows.h"
#include "ui/shared/partydeletedialog.h"
#include "ui/shared/snackbar.h"
#include "ui/shell/screens.h"

#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString linkedText = QStringLiteral("هذا العميل مرتبط بفواتير او سندات\n لايمكن حذفه");

// The delete cell: a red bin in the middle of the cell.
class DeleteCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const int side = qMin(28, option.rect.height() - 8);
        const QRect box(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
        painter->drawPixmap(box, icons::pixmap(icons::Glyph::DeleteForever, side, QColor(0xC62828)));
    }
};

// The phone cell: a number reads left to right in an Arabic screen too.
class PhoneCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->direction = Qt::LeftToRight;
    }
};

} // namespace

Showamil::Showamil(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Showamil"));
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("بحث..."));
    m_search->setMinimumHeight(40);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);

    m_model = new ClientListModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("clientList"));
    m_view->setModel(m_model);
    m_view->setItemDelegateForColumn(ClientListModel::Delete, new DeleteCell(m_view));
    m_view->setItemDelegateForColumn(ClientListModel::Phone, new PhoneCell(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setWordWrap(false);
    m_view->setShowGrid(false);
    m_view->setAlternatingRowColors(true);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(52);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->installEventFilter(this);

    auto* empty = new QWidget(this);
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setPixmap(icons::pixmap(icons::Glyph::Person, 80, QColor(0x90A4AE)));
    m_emptyText = new QLabel(QStringLiteral("لا يوجد عملاء"), empty);
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    QFont big = m_emptyText->font();
    big.setPointSize(18);
    m_emptyText->setFont(big);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addStretch(1);

    m_faces = new QStackedWidget(this);
    m_faces->addWidget(m_view);
    m_faces->addWidget(empty);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addWidget(m_search);
    body->addWidget(m_faces, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);

    connect(m_search, &QLineEdit::textChanged, this, &Showamil::reload);
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const qint64 id = m_model->clientAt(index.row());
        if (index.column() == ClientListModel::Delete)
            askDelete(id);
        else
            openEdit(id);
    });

    retranslate();
    reload();
}

bool Showamil::showsEmpty() const
{
    return m_faces->currentIndex() == 1;
}

void Showamil::reload()
{
    auto rows = clients::readDa(m_db, m_search->text());
    if (!rows)
        qWarning().noquote() << "client list:" << rows.failure().detail;
    m_model->setRows(rows.valueOr(Rows()));
    m_faces->setCurrentIndex(m_model->rowCount() == 0 ? 1 : 0);
}

void Showamil::openEdit(qint64 clientId)
{
    auto texts = clients::editTexts(m_db, clientId);
    if (!texts) {
        qWarning().noquote() << "client list: client" << clientId << ":" << texts.failure().detail;
        snackbar::showError(this, texts.failure().userText());
        return;
    }
    if (!texts.value()) {
        // Deleted meanwhile, from another workstation.
        reload();
        return;
    }
    if (!Home::permitted(this, pos::salison28))
        return;
    screens::push(this, ScreenId::Editcl, {clientId, texts.value()->toList()});
}

void Showamil::askDelete(qint64 clientId)
{
    // Deleting changes the client register: the right to edit clients.
    if (!Home::permitted(this, pos::salison28))
        return;
    auto block = clients::deleteRule(m_db, clientId, pos::decimalplaces);
    if (!block) {
        qWarning().noquote() << "client list: delete rule:" << block.failure().detail;
        snackbar::showError(this, block.failure().userText());
        return;
    }
    if (block.value() != clients::DeleteBlock::None) {
        refuseDelete(block.value());
        return;
    }
    auto* ask = PartyDeleteDialog::open(PartyDeleteDialog::Kind::Confirmation, QStringLiteral("سيتم حذف العميل"),
                                         this);
    connect(ask, &QDialog::finished, this, [this, clientId](int result) {
        if (result == QDialog::Accepted)
            deleteClient(clientId);
    });
}

void Showamil::deleteClient(qint64 clientId)
{
    auto deleted = clients::deleteClient(m_db, clientId, pos::decimalplaces);
    if (!deleted) {
        qWarning().noquote() << "client list: delete:" << deleted.failure().detail;
        snackbar::showError(this, deleted.failure().userText());
        reload();
        return;
    }
    if (deleted.value() != clients::DeleteBlock::None) {
        // Something came to refer to the client since the question.
        refuseDelete(deleted.value());
        return;
    }
    Notifier::notify(Notifier::Topic::Clients);
    reload();
}

void Showamil::refuseDelete(clients::DeleteBlock block)
{
    const QString text = block == clients::DeleteBlock::Balance ? S::clientHasBalance() : linkedText;
    PartyDeleteDialog::open(PartyDeleteDialog::Kind::Refusal, text, this);
}

bool Showamil::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view
        && tablerows::rowKeys(event, m_view, [this](int row) { askDelete(m_model->clientAt(row)); },
                              [this](int row) { openEdit(m_model->clientAt(row)); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Showamil::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Showamil::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void Showamil::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Coming back from the edit form: what it saved shows.
    if (m_shownOnce)
        reload();
    m_shownOnce = true;
    sizeColumns();
}

void Showamil::sizeColumns()
{
    // 15, 30 and 30 parts of the width, the delete cell taking what is left.
    tablerows::shareColumns(m_view, {15, 30, 30});
}

void Showamil::retranslate()
{
    m_bar->setTitle(S::disp1());
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, ClientListModel::ColumnCount - 1);
}
