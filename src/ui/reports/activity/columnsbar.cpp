/*
 * Turns one period's totals into a chart of seven bars with an amount text at each. The
 * constructor reads the figures first and builds the view last, because the bars, the axis range
 * and the texts are all taken from the stored figures through getChartData(). Every figure carries
 * a flag for a failed read, which the derived margin and profit take over from their parts. The
 * texts are graphics items apart from the series, so placeValueTexts() has to move them whenever
 * the plot area changes.
 */
#include "ui/reports/activity/columnsbar.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/damagedfilenote.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

QFont boldPixels(int pixels)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

} // namespace

Columnsbar::Columnsbar(const reportdata::Period& period, QWidget* parent)
    : QWidget(parent)
    , m_period(period)
    , m_fromDate(period.from)
    , m_toDate(period.to)
{
    setObjectName(QStringLiteral("Columnsbar"));

    // Computed once, here, each after the figures it uses.
    moneydays();
    bey();
    faida();
    saffaida();
    returns();

    buildView();
}

void Columnsbar::moneydays()
{
    SqlDb db;
    const Result<double> box = reportdata::activitycharts::moneydays(db, m_period);
    // A failed read stores 0 beside its flag: the cash-box bar then has no height, and the flag is
    // what tells the failure from a true zero.
    m_box = {box.valueOr(0), !box.ok()};
}

void Columnsbar::bey()
{
    SqlDb db;
    const Result<double> sales = reportdata::activitycharts::bey(db, m_period);
    m_sales = {sales.valueOr(0), !sales.ok()};
}

void Columnsbar::faida()
{
    SqlDb db;
    const Result<double> paid = reportdata::activitycharts::faida(db, m_period);
    m_purchases = {paid.valueOr(0), !paid.ok()};
    // Needs m_sales, so bey() must have run. With sales of 1000 and 600 paid the margin is 400; it
    // counts as failed as soon as one of the two reads failed.
    m_margin = {m_sales.value - m_purchases.value, m_sales.failed || m_purchases.failed};
}

void Columnsbar::saffaida()
{
    SqlDb db;
    const Result<double> expenses = reportdata::activitycharts::saffaida(db, m_period);
    m_expenses = {expenses.valueOr(0), !expenses.ok()};
    // Builds on the margin left by faida(): 400 less expenses of 150 gives 250. A failed sales or
    // purchases read reaches the profit through m_margin.failed.
    m_profit = {m_margin.value - m_expenses.value, m_margin.failed || m_expenses.failed};
}

void Columnsbar::returns()
{
    SqlDb db;
    const Result<double> sales = reportdata::activitycharts::rett(db, m_period);
    m_salesReturns = {sales.valueOr(0), !sales.ok()};
    const Result<double> purchases = reportdata::activitycharts::returnmosht(db, m_period);
    m_purchaseReturns = {purchases.valueOr(0), !purchases.ok()};
}

// The order here fixes each bar's place and the index of its text in m_valueTexts, so both uses of
// this list must see the same order.
QList<Columnsbar::SalesData> Columnsbar::getChartData() const
{
    return {
        {S::reports_cashbox(), m_box.value, QColor(0x2196F3), m_box.failed},
        {S::sales(), m_sales.value, QColor(0x9C27B0), m_sales.failed},
        {S::purchases(), m_purchases.value, QColor(0xFFC107), m_purchases.failed},
        {S::reports_salesReturnsShort(), m_salesReturns.value, QColor(0x607D8B), m_salesReturns.failed},
        {S::reports_purchaseReturnsShort(), m_purchaseReturns.value, QColor(0x4CAF50), m_purchaseReturns.failed},
        {S::reports_expensesShort(), m_expenses.value, QColor(0xFF9800), m_expenses.failed},
        {S::reports_profits(), m_profit.value, QColor(0xFF5252), m_profit.failed},
    };
}

// A failed figure is told by its flag, not by its value. Others are cut, not rounded: at two
// decimal places 12.349 reads 12.34.
QString Columnsbar::valueText(const SalesData& column)
{
    if (column.failed)
        return QStringLiteral("—");
    return money::cutTowardZeroText(pos::decimalplaces, column.value);
}

void Columnsbar::buildView()
{
    const QList<SalesData> columns = getChartData();

    // One stacked set per column, holding its amount at its own place and
    // nothing elsewhere: each column keeps the whole width of its place and
    // its own colour.
    auto* series = new QStackedBarSeries;
    series->setObjectName(QStringLiteral("columns"));
    series->setBarWidth(0.7);
    series->setLabelsVisible(false);
    QStringList labels;
    double low = 0;
    double high = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const SalesData& c = columns[i];
        labels << c.label;
        auto* set = new QBarSet(c.label);
        // Set i is zero except at place i: the third of seven holds 0, 0, value, 0, 0, 0, 0.
        // Stacking zeros adds no height, so the bar stands alone.
        for (int j = 0; j < columns.size(); ++j)
            set->append(j == i ? c.value : 0.0);
        set->setColor(c.color);
        set->setBorderColor(c.color);
        series->append(set);
        low = std::min(low, c.value);
        high = std::max(high, c.value);
    }

    m_chart = new QChart;
    m_chart->setObjectName(QStringLiteral("columnsChart"));
    m_chart->addSeries(series);
    m_chart->legend()->hide();
    m_chart->setAnimationOptions(QChart::SeriesAnimations);
    m_chart->setAnimationDuration(1500);

    auto* x = new QBarCategoryAxis;
    // The category axis skips a label it already has, so the seven labels must differ or later
    // bars would stand over the wrong names.
    x->append(labels);
    x->setLabelsFont(boldPixels(16));
    auto* y = new QValueAxis;
    y->setLabelsFont(boldPixels(16));
    // Room above the tallest column (and below the deepest) for its amount.
    const double span = high - low > 0 ? high - low : 1;
    // Zero stays in range whatever the signs. With low -200 and high 800 the span is 1000 and the
    // range -320 to 920; with all amounts zero it is 0 to 1, as an axis needs some height.
    // applyNiceNumbers() may then widen it to round ticks.
    y->setRange(low < 0 ? low - span * 0.12 : 0, high > 0 ? high + span * 0.12 : (low < 0 ? 0 : 1));
    y->applyNiceNumbers();
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);

    for (const SalesData& c : columns) {
        // The chart is the parent item and deletes the texts; m_valueTexts only refers to them.
        auto* text = new QGraphicsSimpleTextItem(valueText(c), m_chart);
        text->setFont(boldPixels(16));
        m_valueTexts.append(text);
    }
    // The plot area is not laid out yet, so positions can't be worked out here; the signal comes
    // with the first layout and again on resizing.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeValueTexts(); });

    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("chart"));
    m_view->setRenderHint(QPainter::Antialiasing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageBar(QString(), this));
    // The figures were read before the view: the note says whether those
    // reads met damage.
    layout->addWidget(new DamagedFileNote(this));
    layout->addWidget(m_view, 1);
}

void Columnsbar::placeValueTexts()
{
    const QList<SalesData> columns = getChartData();
    QAbstractSeries* series = m_chart->series().value(0);
    for (int i = 0; i < m_valueTexts.size() && i < columns.size(); ++i) {
        QGraphicsSimpleTextItem* text = m_valueTexts[i];
        const double value = columns[i].value;
        // Place i on the category axis has its middle at x = i, and the series tells the chart
        // which axes to map through. The result is in chart coordinates, which suit the texts as
        // children of the chart.
        const QPointF top = m_chart->mapToPosition(QPointF(i, value), series);
        const QRectF box = text->boundingRect();
        // Above a column that rises, below one that falls.
        const double y = value < 0 ? top.y() + 4 : top.y() - box.height() - 4;
        text->setPos(top.x() - box.width() / 2, y);
    }
}
