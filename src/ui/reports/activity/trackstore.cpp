/*
 * Shows a period's store figures as four cards of labelled amounts. The constructor first makes
 * the rows from the label lists, then lets each figure method write its amounts into them, and
 * builds the widgets last, since cardView() turns the amounts into text once. Rows are addressed
 * by number throughout: the label lists, the figure methods and the widgets' object names must
 * agree on the same positions. Later events change only the labels' language and the sizes.
 */
#include "ui/reports/activity/trackstore.h"

#include "base/assets.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/reports/activity/periodtitle.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/damagedfilenote.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

using CardRow = Trackstore::CardRow;

// The labels of each card's rows, its heading first.
QStringList purchasesNames()
{
    // The positions are what mchtrayat(), returnmosht(), totalrasmord() and totalpaymoard() write
    // to: 6 is the returns, 7 to 9 what is owed and paid. A label put in the middle shifts all
    // later rows, and the numbers in those methods must follow.
    return {S::purchases(), S::reports_totalPurchases(), S::reports_purchasesCash(), S::reports_purchasesCredit(),
            S::reports_purchasesCard(), S::reports_purchasesCheque(), S::reports_purchaseReturns(),
            S::reports_owedToSuppliersInvoices(), S::reports_owedToSuppliersOpening(), S::reports_paidToSuppliers()};
}

QStringList expensesNames()
{
    return {S::expenses(), S::reports_totalExpenses()};
}

QStringList cashNames()
{
    return {S::reports_cashbox(), S::reports_cashBalance(), S::reports_cashBalancePeriod()};
}

QStringList salesNames()
{
    // Positions again matter: bey() fills 1 to 5 and 7 to 9, rett() 6, totalrasamil() 10,
    // totalpayamil() 11 and faida() 12 and 13.
    return {S::sales(), S::reports_totalSales(), S::reports_salesCash(), S::reports_salesCredit(),
            S::reports_salesCard(), S::reports_salesCheque(), S::reports_totalReturns(), S::reports_totalDiscounts(),
            S::reports_totalTaxes(), S::reports_owedByClientsInvoices(), S::reports_owedByClientsOpening(),
            S::reports_paidByClients(), S::reports_totalProfits(), S::reports_profitsAfterExpenses()};
}

QList<CardRow> rowsOf(const QStringList& labels)
{
    QList<CardRow> rows;
    // Only the name is given, so a row starts with amount 0 and not failed until a figure method
    // writes to it.
    for (const QString& label : labels)
        rows.append({label});
    return rows;
}

// The row numbers are not checked against the card's size; they must exist in its label list.
void fail(QList<CardRow>& card, std::initializer_list<int> rows)
{
    for (int row : rows)
        card[row].failed = true;
}

// The rows a figure fills, or marks failed when its reading failed.
template <typename T, typename Fill>
void write(QList<CardRow>& card, const Result<T>& figure, std::initializer_list<int> rows, Fill fill)
{
    // One failed reading marks all its rows together and fill is not called, so no row shows a
    // part of a figure that was not read.
    if (!figure.ok()) {
        fail(card, rows);
        return;
    }
    fill(figure.value());
}

// For a figure that fills a single row. The lambda may capture by reference because it runs before
// this call returns.
void write(QList<CardRow>& card, const Result<double>& figure, int row)
{
    write(card, figure, {row}, [&](double value) { card[row].val = value; });
}

// The row heights and margins: a row is 5 % of the window's height high; a
// gap of 2 pixels between rows keeps the sales column within a 768-pixel
// screen.
constexpr int rowGap = 1;
constexpr int rowSide = 5;

} // namespace

Trackstore::Trackstore(const reportdata::Period& period, QWidget* parent)
    : QWidget(parent)
    , m_period(period)
    , m_fromDate(period.from)
    , m_toDate(period.to)
{
    setObjectName(QStringLiteral("Trackstore"));

    // The rows must exist before any figure is written, as the figure methods index straight into
    // these lists.
    m_purchasesCard = rowsOf(purchasesNames());
    m_expensesCard = rowsOf(expensesNames());
    m_cashCard = rowsOf(cashNames());
    m_salesCard = rowsOf(salesNames());

    // Computed once, here; the screen never reads them again.
    returnmosht();
    totalrasmord();
    rett();
    totalpayamil();
    allmoney();
    totalrasamil();
    moneydays();
    bey();
    faida();
    mchtrayat();
    totalpaymoard();

    buildView();
}

QString Trackstore::amountText(const CardRow& row)
{
    if (row.failed)
        return QStringLiteral("—");
    return money::cutTowardZeroText(pos::decimalplaces, row.val);
}

void Trackstore::bey()
{
    SqlDb db;
    // The list of rows must match those the lambda sets: a row set but not listed would show 0
    // instead of a dash after a failed read. Row 6 is left out because rett() reads it separately.
    write(m_salesCard, reportdata::trackstore::bey(db, m_period), {1, 2, 3, 4, 5, 7, 8, 9},
          [this](const reportdata::trackstore::SalesFigures& f) {
              m_salesCard[1].val = f.total;
              m_salesCard[2].val = f.cash;
              m_salesCard[3].val = f.credit;
              m_salesCard[4].val = f.card;
              m_salesCard[5].val = f.cheque;
              m_salesCard[7].val = f.discounts;
              m_salesCard[8].val = f.taxes;
              m_salesCard[9].val = f.owed;
          });
}

void Trackstore::rett()
{
    SqlDb db;
    write(m_salesCard, reportdata::trackstore::rett(db, m_period), 6);
}

void Trackstore::totalrasamil()
{
    SqlDb db;
    // Takes no period, unlike the other figures of the sales card.
    write(m_salesCard, reportdata::trackstore::totalrasamil(db), 10);
}

void Trackstore::totalpayamil()
{
    SqlDb db;
    write(m_salesCard, reportdata::trackstore::totalpayamil(db, m_period), 11);
}

void Trackstore::faida()
{
    SqlDb db;
    const Result<double> profit = reportdata::trackstore::faida(db, m_period);
    // One reading of the expenses serves two cards: row 1 of the expenses card and the subtraction
    // for sales row 13.
    const Result<double> expenses = reportdata::expensesTotal(db, m_period);
    write(m_salesCard, profit, 12);
    write(m_expensesCard, expenses, 1);
    // Profits of 500 and expenses of 120 leave 380. If only the expenses fail, row 12 still shows
    // 500, while row 13 and the expenses row show a dash.
    if (profit.ok() && expenses.ok())
        m_salesCard[13].val = profit.value() - expenses.value();
    else
        fail(m_salesCard, {13});
}

void Trackstore::mchtrayat()
{
    SqlDb db;
    // Works as bey() does for sales: one reading fills six rows, and row 6 is left to
    // returnmosht().
    write(m_purchasesCard, reportdata::trackstore::mchtrayat(db, m_period), {1, 2, 3, 4, 5, 7},
          [this](const reportdata::trackstore::PurchaseFigures& f) {
              m_purchasesCard[1].val = f.total;
              m_purchasesCard[2].val = f.cash;
              m_purchasesCard[3].val = f.credit;
              m_purchasesCard[4].val = f.card;
              m_purchasesCard[5].val = f.cheque;
              m_purchasesCard[7].val = f.owed;
          });
}

void Trackstore::returnmosht()
{
    SqlDb db;
    write(m_purchasesCard, reportdata::trackstore::returnmosht(db, m_period), 6);
}

void Trackstore::totalrasmord()
{
    SqlDb db;
    write(m_purchasesCard, reportdata::trackstore::totalrasmord(db), 8);
}

void Trackstore::totalpaymoard()
{
    SqlDb db;
    write(m_purchasesCard, reportdata::trackstore::totalpaymoard(db, m_period), 9);
}

void Trackstore::allmoney()
{
    SqlDb db;
    // The balance in row 1 is read without a period; moneydays() fills row 2 with the figure for
    // the chosen period.
    write(m_cashCard, reportdata::trackstore::allmoney(db), 1);
}

void Trackstore::moneydays()
{
    SqlDb db;
    write(m_cashCard, reportdata::trackstore::moneydays(db, m_period), 2);
}

void Trackstore::buildView()
{
    auto* bar = new PageBar(QString(), this);
    m_title = activityparts::periodTitle(S::reports_storeActivityFrom(), m_fromDate, m_toDate, 50, bar);
    bar->setTitleWidget(m_title);

    // Made without a parent: the scroll area takes ownership in setWidget() below.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("trackstoreBody"));
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 4, 0, 4);
    columns->setSpacing(20);
    auto* first = new QVBoxLayout;
    auto* second = new QVBoxLayout;
    first->setSpacing(0);
    second->setSpacing(0);
    first->addWidget(cardView(QStringLiteral("cash"), m_cashCard, QStringLiteral("assets/box.png"), QColor(0x00796B),
                              QColor(0xE0F2F1)));
    first->addWidget(cardView(QStringLiteral("sales"), m_salesCard, QStringLiteral("assets/cart.png"),
                              QColor(0x2E7D32), QColor(0xE8F5E9)));
    // The stretch under each column takes the spare height, so the shorter column keeps its cards
    // at the top.
    first->addStretch(1);
    second->addWidget(cardView(QStringLiteral("purchases"), m_purchasesCard, QStringLiteral("img/shop.png"),
                               QColor(0xEF6C00), QColor(0xFFF3E0)));
    second->addWidget(cardView(QStringLiteral("expenses"), m_expensesCard, QStringLiteral("assets/mon.png"),
                               QColor(0xC62828), QColor(0xFFEBEE)));
    second->addStretch(1);
    columns->addStretch(1);
    columns->addLayout(first);
    columns->addLayout(second);
    columns->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("trackstoreScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // The figures above were read before the view: the note says whether
    // those reads met damage.
    layout->addWidget(new DamagedFileNote(this));
    layout->addWidget(scroll, 1);
    // Must come after the cardView() calls, which collect the rows and pictures it sizes. The
    // window may not have its final size yet; resizeEvent() repeats the work.
    sizeRows();
}

void Trackstore::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Changes texts in place and reads no figures. Labels are found by the names cardView() gave them,
// such as "salesLabel3", and the stored rows are renamed too, so the card getters return the new
// language. Amount texts stay as they are.
void Trackstore::retranslate()
{
    activityparts::retitle(m_title, S::reports_storeActivityFrom());
    const auto rename = [this](const QString& card, QList<CardRow>& rows, const QStringList& names) {
        for (int i = 0; i < rows.size() && i < names.size(); ++i) {
            rows[i].name = names.at(i);
            if (auto* label = findChild<QLabel*>(card + QStringLiteral("Label") + QString::number(i)))
                label->setText(names.at(i));
        }
    };
    rename(QStringLiteral("cash"), m_cashCard, cashNames());
    rename(QStringLiteral("sales"), m_salesCard, salesNames());
    rename(QStringLiteral("purchases"), m_purchasesCard, purchasesNames());
    rename(QStringLiteral("expenses"), m_expensesCard, expensesNames());
}

// Builds one card and adds its row frames to m_rows and its picture label to m_pictures, which
// gather those of all four cards for sizeRows(). The object names are made from the card's name
// and the row number; retranslate() depends on the "Label" ones.
QWidget* Trackstore::cardView(const QString& name, const QList<CardRow>& rows, const QString& picture,
                              const QColor& ground, const QColor& heading)
{
    auto* card = new QWidget;
    card->setObjectName(name + QStringLiteral("Card"));
    auto* list = new QVBoxLayout(card);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new QFrame(card);
        row->setObjectName(name + QStringLiteral("Row") + QString::number(i));
        // The rule names the row's own id because QLabel is a QFrame too: a bare QFrame rule would
        // also give the labels inside the row this background and rounding.
        row->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 6px; }")
                               .arg(row->objectName(), (i == 0 ? heading : ground).name()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 0, 10, 0);
        auto* label = new QLabel(rows[i].name, row);
        label->setObjectName(name + QStringLiteral("Label") + QString::number(i));
        label->setTextFormat(Qt::PlainText);
        QFont f = label->font();
        f.setBold(true);
        f.setPixelSize(15);
        label->setFont(f);
        if (i == 0) {
            auto* image = new QLabel(row);
            image->setObjectName(name + QStringLiteral("Picture"));
            // Only the path is kept here; sizeRows() loads the picture from it at each resize, so
            // it is scaled from the original and not from an already scaled copy.
            image->setProperty("asset", picture);
            image->setAlignment(Qt::AlignCenter);
            m_pictures.append(image);
            label->setStyleSheet(QStringLiteral("color: #D32F2F;"));
            line->addWidget(image);
            line->addWidget(label);
            line->addStretch(1);
        } else {
            label->setStyleSheet(QStringLiteral("color: white;"));
            auto* icon = new QLabel(row);
            icon->setPixmap(icons::pixmap(icons::Glyph::Banknote, 20, Qt::white));
            auto* value = new QLabel(amountText(rows[i]), row);
            value->setObjectName(name + QStringLiteral("Value") + QString::number(i));
            value->setFont(f);
            value->setStyleSheet(QStringLiteral("color: white;"));
            line->addWidget(label);
            line->addStretch(1);
            line->addWidget(icon);
            line->addSpacing(6);
            line->addWidget(value);
        }
        // The row has a fixed size, so its outer margins come from this wrapper. One pixel above
        // and one below make the two pixels between neighbouring rows.
        auto* box = new QWidget(card);
        auto* margin = new QVBoxLayout(box);
        margin->setContentsMargins(rowSide, rowGap, rowSide, rowGap);
        margin->addWidget(row);
        list->addWidget(box);
        m_rows.append(row);
    }
    return card;
}

void Trackstore::sizeRows()
{
    const QSize window = this->window()->size();
    // A window 768 high gives rows of 38; below 560 the lower limit of 28 holds.
    const int height = qMax(28, window.height() * 5 / 100);
    // 48 % of the window's width, while two of them and the gap between
    // the columns fit on the page.
    const int width = qMax(200, qMin(window.width() * 48 / 100, (this->width() - 20 - 4 * rowSide - 16) / 2));
    // In a window 1920 wide with a page as wide, 48 % is 921 and the room per column is (1920 -
    // 56) / 2 = 932, so rows are 921 wide. In a window of 1366 with a page of 1200 the room
    // decides: 572 against 655.
    for (QWidget* row : std::as_const(m_rows))
        row->setFixedSize(width, height);
    const QSize box(qMax(16, window.width() * 3 / 100), qMax(16, window.height() * 3 / 100));
    for (QLabel* image : std::as_const(m_pictures)) {
        image->setFixedSize(box);
        // A picture that can't be loaded gives a null pixmap and is skipped; its label still takes
        // up the box, so the headings stay aligned.
        const QPixmap pixmap(assets::path(image->property("asset").toString()));
        if (!pixmap.isNull())
            image->setPixmap(pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void Trackstore::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Runs for this widget's new width, which sizeRows() uses besides the window's size.
    sizeRows();
}
