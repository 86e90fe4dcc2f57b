#include "ui/suppliers/rasresc.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/suppliers/voucherform.h"
#include "ui/shared/tablecolumns.h"
#include "ui/shared/balanceoperationheader.h"
#include "ui/shared/icons.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/partybalancemodel.h"
#include "ui/shared/partylistcells.h"
#include "ui/shared/paymentdialog.h"
#include "ui/shared/snackbar.h"
#include "ui/shared/voucherprint.h"
#include "ui/shared/voucherreprintdialog.h"
#include "ui/suppliers/voucherentry.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using suppliers::BalanceFilter;
using suppliers::OperationKind;
namespace codes = suppliers::codes;

namespace {

QToolButton* menuButton(QWidget* parent, const QString& name, icons::Glyph glyph, QMenu* menu)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QIcon(icons::pixmap(glyph, 28, QColor(0x37474F))));
    b->setIconSize(QSize(28, 28));
    b->setAutoRaise(true);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setMenu(menu);
    return b;
}

QString filterWord(BalanceFilter filter)
{
    switch (filter) {
    case BalanceFilter::Credit: return QStringLiteral("له");
    case BalanceFilter::Debit: return QStringLiteral("عليه");
    case BalanceFilter::All: break;
    }
    return QStringLiteral("الكل");
}

} // namespace

Rasresc::Rasresc(QWidget* parent)
    : QWidget(parent)
    , m_opened(supplierdocuments::Stamp::now())
    , m_date(m_opened.date)
{
    setObjectName(QStringLiteral("Rasresc"));
    m_bar = new PageBar(QStringLiteral("الأرصدة الإفـتـتـاحية للموردين "), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_filterMenu = new QMenu(this);
    m_filterMenu->setObjectName(QStringLiteral("filterMenu"));
    for (BalanceFilter f : {BalanceFilter::All, BalanceFilter::Credit, BalanceFilter::Debit}) {
        QAction* a = m_filterMenu->addAction(QString());
        a->setData(int(f));
    }
    connect(m_filterMenu, &QMenu::triggered, this,
            [this](QAction* a) { setFilter(BalanceFilter(a->data().toInt())); });
    m_filterButton = menuButton(this, QStringLiteral("filterButton"), icons::Glyph::Filter, m_filterMenu);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("بحث"));
    m_search->setMinimumHeight(40);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("balancesMenu"));
    const char* const items[] = {"تقرير", "إعادة طباعة سند القبض", "إعادة طباعة سند الصرف"};
    for (int i = 0; i < 3; ++i)
        m_menu->addAction(QString::fromUtf8(items[i]))->setData(i);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* a) {
        using voucherreprint::Kind;
        using voucherreprint::Party;
        switch (a->data().toInt()) {
        case Report:
            // The rows listed now, dated with the operation date.
            supplierdocuments::openOpeningBalancesDocument(this, m_model->rows(), {m_date, m_opened.time});
            break;
        case ReprintReceipt:
            VoucherReprintDialog::start(this, Party::Supplier, Kind::Receipt);
            break;
        case ReprintPayment:
            VoucherReprintDialog::start(this, Party::Supplier, Kind::Payment);
            break;
        }
    });
    m_menuButton = menuButton(this, QStringLiteral("menuButton"), icons::Glyph::Menu, m_menu);

    m_filterLine = new QLabel(this);
    m_filterLine->setObjectName(QStringLiteral("filterLine"));
    m_filterLine->setStyleSheet(QStringLiteral("QLabel { color: #1565c0; font-size: 12pt; font-weight: bold; }"));
    m_filterLine->hide();

    m_model = new PartyBalanceModel({QStringLiteral("resc_num"), QStringLiteral("resc_name"), QStringLiteral("rasrec")},
                                    [] { return QStringList{S::Supnum(), S::Supnm()}; },
                                    PartyBalanceModel::Figure::Cut, this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("balancesList"));
    m_view->setModel(m_model);
    auto* cells = new partycells::AmountCell(m_view, 16);
    m_view->setItemDelegateForColumn(PartyBalanceModel::Credit, cells);
    m_view->setItemDelegateForColumn(PartyBalanceModel::Debit, cells);
    partycells::setUpList(m_view, 52);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_filterButton);
    bar->addWidget(m_search, 1);
    bar->addWidget(m_menuButton);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->addLayout(bar);
    body->addWidget(m_filterLine);
    body->addWidget(m_view, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addLayout(body, 1);

    connect(m_search, &QLineEdit::textChanged, this, &Rasresc::readDa);
    partycells::onRowChosen(m_view, [this](const QModelIndex& index) { openOperation(index.row()); });

    retranslate();
    readDa();
}

void Rasresc::readDa()
{
    auto rows = suppliers::balanceRows(m_db, m_search->text(), m_filter);
    if (!rows) {
        // The rows shown stay.
        qWarning().noquote() << "supplier balances:" << rows.failure().detail;
        snackbar::showError(this, rows.failure().userText());
        return;
    }
    m_model->setRows(rows.value());
}

void Rasresc::setFilter(BalanceFilter filter)
{
    m_filter = filter;
    m_filterLine->setText(QStringLiteral("تصفية  حسب: ") + filterWord(filter));
    m_filterLine->setVisible(filter != BalanceFilter::All);
    readDa();
}

PaymentDialog* Rasresc::openOperation(int row)
{
    const Row supplier = m_model->partyRow(row);
    const qint64 id = supplier.integer(QStringLiteral("resc_num"));
    if (id <= 0)
        return nullptr;
    const codes::MethodCodes& c = codes::balanceOperationMethods;
    auto* header = new BalanceOperationHeader(supplier.text(QStringLiteral("resc_name")), QStringLiteral("supplierName"),
                                              m_kind == OperationKind::Credit, m_method == c.cash);

    PaymentDialog::Setup s;
    s.title = QStringLiteral("الرصيد الافتتاحي للمورد");
    s.header = header;
    s.order = {PaymentDialog::Section::Header, PaymentDialog::Section::Statement, PaymentDialog::Section::Date,
               PaymentDialog::Section::Methods, PaymentDialog::Section::Amount};
    s.statement = m_statement;
    s.statementCaption = S::Bayn();
    s.date = m_date;
    s.methodsCaption = S::Paymentmethod();
    s.methods = {{S::Cash(), icons::Glyph::Banknote, c.cash, QStringLiteral("cash")},
                 {S::Card(), icons::Glyph::Card, c.card, QStringLiteral("card")},
                 {S::Cheque(), icons::Glyph::Receipt, c.cheque, QStringLiteral("cheque")}};
    s.method = m_method;
    s.amountCaption = S::Amount();
    s.amountText = m_amount;
    s.places = pos::decimalplaces;
    s.payText = S::save();
    s.cancelText = S::Cancel();

    auto* dialog = new PaymentDialog(this, s);
    dialog->setObjectName(QStringLiteral("operationDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // What is typed outlives the dialog, for the next one.
    connect(dialog, &PaymentDialog::statementEdited, this, [this, dialog] { m_statement = dialog->statement(); });
    connect(dialog, &PaymentDialog::amountEdited, this, [this, dialog] { m_amount = dialog->amountText(); });
    connect(dialog, &PaymentDialog::dateChanged, this, [this](const QString& date) { m_date = date; });
    connect(dialog, &PaymentDialog::methodChanged, this, [this, header](int method) {
        m_method = method;
        header->setCashChosen(method == codes::balanceOperationMethods.cash);
    });
    connect(header, &BalanceOperationHeader::creditChanged, this,
            [this](bool credit) { m_kind = credit ? OperationKind::Credit : OperationKind::Debit; });
    dialog->setPay([this, id, header](PaymentDialog& d) {
        save(d, id, header->credit() ? OperationKind::Credit : OperationKind::Debit, header->boxSwitch());
    });
    dialog->open();
    return dialog;
}

void Rasresc::save(PaymentDialog& dialog, qint64 supplierId, OperationKind kind, bool boxSwitch)
{
    const int places = pos::decimalplaces;
    if (!voucherentry::passes(dialog))
        return;
    suppliers::SupplierOperation op;
    op.supplierId = supplierId;
    op.kind = kind;
    op.method = codes::methodOf(codes::balanceOperation, dialog.method());
    op.boxSwitch = boxSwitch;
    op.amount = suppliers::voucherAmount(dialog.amountText(), places).value_or(0);
    op.statement = dialog.statement();
    op.date = dialog.date();
    op.time = moment::timeNow();
    op.places = places;

    dialog.setPosting(true);
    auto posted = suppliers::saveOperation(m_db, op);
    dialog.setPosting(false);
    if (!posted) {
        qWarning().noquote() << "supplier balance operation:" << posted.failure().detail;
        dialog.showFailure(posted.failure().userText());
        return;
    }
    dialog.accept();
    readDa();

    const bool credit = kind == OperationKind::Credit;
    const qint64 number = posted.value().voucher;
    voucherprint::Offer offer;
    offer.text = (credit ? QStringLiteral(" تم حفظ سند قبض رقم ") : QStringLiteral("  تم حفظ سند صرف رقم "))
        + QString::number(number) + QStringLiteral("   ");
    offer.rollText = QStringLiteral("80/50 طباعة سند  قياس");
    offer.exitText = QStringLiteral("إنهاء");
    QPointer<Rasresc> self(this);
    voucherprint::offerSaved(this, voucherreprint::Party::Supplier,
                             credit ? voucherreprint::Kind::Receipt : voucherreprint::Kind::Payment, number, offer,
                             [self] {
                                 if (!self)
                                     return;
                                 self->m_statement.clear();
                                 self->m_amount.clear();
                             });
}

void Rasresc::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Rasresc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void Rasresc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sizeColumns();
}

void Rasresc::sizeColumns()
{
    // Number, name and the two balances in the shares 20, 25, 15 and 15.
    tablecolumns::shareWidth(m_view, {20, 25, 15, 15});
}

void Rasresc::retranslate()
{
    const QString texts[] = {S::All(), S::lho(), S::alih()};
    const QList<QAction*> filters = m_filterMenu->actions();
    for (int i = 0; i < filters.size(); ++i)
        filters[i]->setText(texts[i]);
    m_model->retranslate();
}
