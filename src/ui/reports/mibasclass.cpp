/*
 * Shows the products sold in a period with their average price and quantity, and writes two
 * documents about them. Typing passes through DelayedSearch to getSalesProducts(), which reads the
 * rows, keeps them in m_productRows and gives them to the model together with the search text. The
 * name cells ask the model for that text again through SearchRole and mark it. Table and notice
 * share one stacked area, so the user sees either the rows or a message. The document by product
 * uses the rows already kept, while the one by client runs a query of its own.
 */
#include "ui/reports/mibasclass.h"

#include "base/bidi.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "documents/common/numbertext.h"
#include "documents/reports/productsalesdocs.h"
#include "domain/settings/shopsettings.h"
#include "ui/parties/partylistcells.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/damagedfilenote.h"
#include "ui/widgets/delayedsearch.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/openwritten.h"
#include "ui/widgets/reportmenudialog.h"
#include "ui/widgets/substringcoloredtext.h"
#include "ui/widgets/tablecolumns.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The product's name with every occurrence of the search on yellow.
class MarkedNameCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Takes the search text from the model on each paint and stores nothing itself, so the marks
    // fit the rows the model holds at that moment.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option passed in is const and lacks the cell's own data; the copy is filled from the
        // model with its text, colours and alignment before it is drawn.
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        SubstringColoredText::paintMarkedCell(painter, o, index.data(ProductSalesModel::SearchRole).toString(),
                                              Qt::AlignCenter);
    }
};

} // namespace

// Rows and search text change within one reset. Set apart, the view could paint the new names with
// marks for the old search.
void ProductSalesModel::setRows(const QList<reportdata::ProductSale>& rows, const QString& search)
{
    beginResetModel();
    m_rows = rows;
    m_search = search;
    endResetModel();
}

int ProductSalesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProductSalesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProductSalesModel::data(const QModelIndex& index, int role) const
{
    // A valid index has a row of 0 or more, so only the upper end needs a test.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const reportdata::ProductSale& r = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Product:
            return r.product_name;
        case AveragePrice:
            return formatdrhm::textformat(pos::decimalplaces, r.avg_price);
        case Quantity:
            return doctext::plainNumber(r.total_quantity);
        default:
            return {};
        }
    // The same answer for every cell: the text these rows were read with, not what the search
    // field holds during the pause.
    case SearchRole:
        return m_search;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (index.column() == AveragePrice)
            return QColor(0x2E, 0x7D, 0x32);
        if (index.column() == Quantity)
            return QColor(0x15, 0x65, 0xC0);
        return {};
    case Qt::BackgroundRole:
        // Stripes go by position in the list: rows 0, 2 and 4 are white, 1, 3 and 5 light grey.
        // They stay regular however the search narrows the rows.
        return index.row() % 2 == 0 ? QColor(Qt::white) : QColor(0xF5, 0xF5, 0xF5);
    default:
        return {};
    }
}

QVariant ProductSalesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Product:
        return S::product();
    case AveragePrice:
        return S::reports_averageSalePrice();
    case Quantity:
        // The translated header has a place marker, which arg() fills with the word for quantity.
        return S::reports_quantitySold().arg(S::Quantity());
    default:
        return {};
    }
}

Mibasclass::Mibasclass(const reportdata::Period& period, QWidget* parent)
    : QWidget(parent)
    , m_period(period)
{
    setObjectName(QStringLiteral("Mibasclass"));
    // The price cells are formatted with pos::decimalplaces, so this runs before the first rows
    // are read. A failure is logged and the page still opens.
    if (Status loaded = startup::getNOP(m_db); !loaded)
        qWarning().noquote() << "product sales: decimal places:" << loaded.failure().detail;
    // If the settings cannot be loaded, logo and name both stay empty and the documents are
    // written with empty texts for them.
    if (auto shop = settings::load(m_db)) {
        m_storeImage = shop.value().store_image.value_or(QString());
        m_storeName = shop.value().Storename.value_or(QString());
    }

    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setMinimumHeight(40);
    m_search->addAction(QIcon(icons::pixmap(icons::Glyph::Search, 24, QColor(0x546E7A))), QLineEdit::LeadingPosition);
    m_report = new QPushButton(this);
    m_report->setObjectName(QStringLiteral("report"));
    m_report->setAutoDefault(false);
    m_report->setMinimumHeight(40);
    m_report->setIcon(QIcon(icons::pixmap(icons::Glyph::Notes, 22, QColor(0xC6, 0x28, 0x28))));
    // Room on both sides of the icon and the word, as the invoice lists'
    // button has: without it a right-to-left button draws its word past its
    // left edge.
    m_report->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 16px; }"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_report);

    m_model = new ProductSalesModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("productTable"));
    m_view->setModel(m_model);
    partycells::setUpList(m_view, 40);
    // The model gives each row its background, so the view's own striping is turned off. It comes
    // after setUpList() to have the last word.
    m_view->setAlternatingRowColors(false);
    m_view->setItemDelegateForColumn(ProductSalesModel::Product, new MarkedNameCell(m_view));
    for (int c : {ProductSalesModel::AveragePrice, ProductSalesModel::Quantity})
        m_view->setItemDelegateForColumn(c, new partycells::LeftToRightCell(m_view));
    QFont f = m_view->font();
    f.setPointSize(12);
    f.setBold(true);
    m_view->setFont(f);
    m_view->horizontalHeader()->setFont(f);
    // The header itself keeps the columns equally wide at every size, so this page needs no resize
    // filter like the one on the invoice lists.
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; color: #546e7a; }"));
    auto* listArea = new QWidget(this);
    // Shows one of its pages at a time; showRows() and getSalesProducts() choose which.
    m_stack = new QStackedLayout(listArea);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_notice);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 10);
    body->setSpacing(8);
    body->addLayout(searchRow);
    body->addWidget(listArea, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    m_damaged = new DamagedFileNote(this);
    layout->addWidget(m_damaged);
    layout->addLayout(body, 1);

    // The search runs a pause after the last key; the text as typed, blanks
    // and all, narrows the list.
    m_delayed = new DelayedSearch([this](const QString&) { getSalesProducts(); }, 300, this);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Stored at once, ahead of the pause. getSalesProducts() reads this member and not the
        // argument of the delayed call, so it works with the newest text whoever calls it.
        m_searchText = text;
        m_delayed->textChanged(text);
    });
    connect(m_report, &QPushButton::clicked, this, [this] { showReportDialog(); });

    setFocusProxy(m_search);
    // retranslate() sets the first texts. The first reading then runs directly, without the pause,
    // and decides whether the table or the notice is seen. Both need the widgets and the stack
    // made above.
    retranslate();
    getSalesProducts();
}

void Mibasclass::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Mibasclass::retranslate()
{
    m_bar->setTitle(S::Miin() + QStringLiteral(" ") + bidi::ltr(m_period.from) + QStringLiteral(" ") + S::illa() +
                    QStringLiteral(" ") + bidi::ltr(m_period.to));
    m_search->setPlaceholderText(S::srch8());
    m_report->setText(S::REPORT());
    // headerData() builds its texts on request, but the view asks again only when told that they
    // changed.
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, ProductSalesModel::ColumnCount - 1);
    // After a failed reading the notice holds the error. showRows() would cover it with the older
    // rows or with the text for no sales, as if the reading had worked.
    if (!m_failed)
        showRows();
}

void Mibasclass::showRows()
{
    // An empty list is a normal result, for a period without sales or a search that matches
    // nothing. The text is set on each call, so a language change renews it too.
    if (m_productRows.isEmpty()) {
        m_notice->setText(S::noProductSales());
        m_stack->setCurrentWidget(m_notice);
    } else {
        m_stack->setCurrentWidget(m_view);
    }
}

bool Mibasclass::searchPending() const
{
    return m_delayed->pending();
}

void Mibasclass::getSalesProducts()
{
    // Used for the first reading and after each pause in typing; both take the search from
    // m_searchText.
    auto rows = reportdata::getSalesProducts(m_db, m_period, m_searchText);
    m_damaged->refresh();
    if (!rows) {
        qWarning().noquote() << "product sales:" << rows.failure().detail;
        // m_productRows and the model are left alone, so they keep the last good reading behind
        // the notice. The flag stops retranslate() from uncovering it.
        m_failed = true;
        m_notice->setText(QStringLiteral("Error: ") + rows.failure().userText());
        m_stack->setCurrentWidget(m_notice);
        return;
    }
    // Cleared on each success, so one failed reading does not block later language changes.
    m_failed = false;
    m_productRows = rows.value();
    // The text goes along with the rows it narrowed, which keeps the yellow marks in step with the
    // names.
    m_model->setRows(m_productRows, m_searchText);
    showRows();
}

ReportMenuDialog* Mibasclass::showReportDialog()
{
    // Each entry closes the dialog first and then writes its document, with 0 for the list by
    // product and 1 for the list by client. open() does not wait for the choice, and the dialog
    // deletes itself on closing, so the returned pointer is good only until then.
    auto* dialog = new ReportMenuDialog(
        this, S::productSalesReportKind(),
        {{S::productSalesByProduct(),
          [this](ReportMenuDialog& d) {
              d.accept();
              generateReport(0);
          }},
         {S::productSalesByClient(), [this](ReportMenuDialog& d) {
              d.accept();
              generateReport(1);
          }}});
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void Mibasclass::generateReport(int kind)
{
    // By product: no new query. The document holds the rows of the last good reading, already
    // narrowed by the search of that time.
    if (kind == 0) {
        // Read once for both texts, so date and time belong to the same moment, that of the click.
        const QDateTime now = QDateTime::currentDateTime();
        openwritten::open(this,
                          shoppdf::pdfshop2(m_productRows, m_period.to, m_period.from,
                                            now.date().toString(QStringLiteral("yyyy-MM-dd")),
                                            now.time().toString(QStringLiteral("HH:mm:ss")), m_storeImage, m_storeName,
                                            pos::decimalplaces),
                          QStringLiteral("sales by product"));
        return;
    }
    // The rows split by client are not kept by the page, so they are read now, with the same
    // period and the search as typed.
    auto rows = reportdata::getallbyamil(m_db, m_period, m_searchText);
    // A failed query becomes a Result<QString> carrying that failure, so openwritten::open() takes
    // both outcomes in one call.
    const Result<QString> written =
        rows ? shoppdf::generateProductSalesReport(rows.value(), m_storeImage) : Result<QString>(rows.failure());
    openwritten::open(this, written, QStringLiteral("sales by product and client"));
}
