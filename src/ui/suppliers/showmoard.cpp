#include "ui/suppliers/showmoard.h"

#include "base/notifier.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/suppliers/supplierrecord.h"
#include "ui/home/home.h"
#include "ui/shared/icons.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/tablerows.h"
#include "ui/shared/partydeletedialog.h"
#include "ui/shared/partylistcells.h"
#include "ui/shared/partylistmodel.h"
#include "ui/shared/snackbar.h"
#include "ui/suppliers/suppliereditdialog.h"

#include <QDebug>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString linkedText = QStringLiteral("هذا المورد مرتبط بفواتير او سندات\n لايمكن حذفه");

} // namespace

showmoard::showmoard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("showmoard"));
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("بحث..."));
    m_search->setMinimumHeight(40);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);

    m_model = new PartyListModel(
        {QStringLiteral("resc_num"), QStringLiteral("resc_name"), QStringLiteral("resc_number")},
        [] { return QStringList{S::Supnum(), S::Supnm(), S::SupplierPhoneNumber(), QString()}; }, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("supplierList"));
    m_view->setModel(m_model);
    m_view->setItemDelegateForColumn(PartyListModel::Delete, new partycells::DeleteCell(m_view));
    m_view->setItemDelegateForColumn(PartyListModel::Phone, new partycells::LeftToRightCell(m_view));
    partycells::setUpList(m_view, 52);
    m_view->installEventFilter(this);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addWidget(m_search);
    body->addWidget(m_view, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);

    connect(m_search, &QLineEdit::textChanged, this, &showmoard::reload);
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const qint64 id = m_model->partyAt(index.row());
        if (index.column() == PartyListModel::Delete)
            askDelete(id);
        else
            openEdit(id);
    });

    retranslate();
    reload();
}

void showmoard::reload()
{
    auto rows = suppliers::readSuppliers(m_db, m_search->text());
    if (!rows) {
        qWarning().noquote() << "supplier list:" << rows.failure().detail;
        snackbar::showError(this, rows.failure().userText());
    }
    m_model->setRows(rows.valueOr(Rows()));
}

void showmoard::openEdit(qint64 supplierId)
{
    auto stored = suppliers::supplierFields(m_db, supplierId);
    if (!stored) {
        qWarning().noquote() << "supplier list: supplier" << supplierId << ":" << stored.failure().detail;
        snackbar::showError(this, stored.failure().userText());
        return;
    }
    if (!stored.value()) {
        // Deleted meanwhile, from another workstation.
        reload();
        return;
    }
    if (!Home::permitted(this, pos::salison23))
        return;
    auto* dialog = new SupplierEditDialog(supplierId, *stored.value(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        Notifier::notify(Notifier::Topic::Suppliers);
        reload();
        connect(showSupplierUpdated(this), &QDialog::finished, this, &showmoard::reload);
    });
    dialog->open();
}

void showmoard::askDelete(qint64 supplierId)
{
    // Deleting changes the supplier register: the right to edit suppliers,
    // asked before anything else.
    if (!Home::permitted(this, pos::salison23))
        return;
    auto block = suppliers::deleteBlock(m_db, supplierId, pos::decimalplaces);
    if (!block) {
        qWarning().noquote() << "supplier list: delete guard:" << block.failure().detail;
        snackbar::showError(this, block.failure().userText());
        return;
    }
    if (block.value() != suppliers::DeleteBlock::None) {
        refuseDelete(block.value());
        return;
    }
    auto* ask =
        PartyDeleteDialog::open(PartyDeleteDialog::Kind::Confirmation, QStringLiteral("سيتم حذف المورد"), this);
    ask->setObjectName(QStringLiteral("supplierDeleteConfirmation"));
    connect(ask, &QDialog::finished, this, [this, supplierId](int result) {
        if (result == QDialog::Accepted)
            deleteSupplier(supplierId);
    });
}

void showmoard::deleteSupplier(qint64 supplierId)
{
    auto deleted = suppliers::deleteSupplier(m_db, supplierId, pos::decimalplaces);
    if (!deleted) {
        qWarning().noquote() << "supplier list: delete:" << deleted.failure().detail;
        snackbar::showError(this, deleted.failure().userText());
        reload();
        return;
    }
    if (deleted.value() != suppliers::DeleteBlock::None) {
        // Something came to refer to the supplier since the question.
        refuseDelete(deleted.value());
        return;
    }
    Notifier::notify(Notifier::Topic::Suppliers);
    reload();
}

void showmoard::refuseDelete(suppliers::DeleteBlock block)
{
    // The refusal says why: a balance and a purchase order have texts of
    // their own, the rest are the invoices and vouchers of the supplier.
    const QString text = block == suppliers::DeleteBlock::Balance ? S::supplierHasBalance()
                         : block == suppliers::DeleteBlock::Order ? S::supplierHasOrder()
                                                                  : linkedText;
    PartyDeleteDialog::open(PartyDeleteDialog::Kind::Refusal, text, this)
        ->setObjectName(QStringLiteral("supplierDeleteRefusal"));
}

bool showmoard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view
        && tablerows::rowKeys(event, m_view, [this](int row) { askDelete(m_model->partyAt(row)); },
                              [this](int row) { openEdit(m_model->partyAt(row)); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void showmoard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void showmoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void showmoard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sizeColumns();
}

void showmoard::sizeColumns()
{
    // 15, 30 and 30 parts of the width, the delete cell taking what is left.
    tablerows::shareColumns(m_view, {15, 30, 30});
}

void showmoard::retranslate()
{
    m_bar->setTitle(S::disp2());
    m_model->retranslate();
}
