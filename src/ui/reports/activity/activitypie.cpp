/*
 * Draws named shares as a pie with a legend, or puts a notice in its place. A subclass hands its
 * reading to drawShares, which goes on to draw or drawFailed; both refresh the damaged-file note
 * and clear the old slices first. The chart view and the notice share one place in the layout, and
 * one of them is hidden whenever the other is shown.
 */
#include "ui/reports/activity/activitypie.h"

#include "base/texts/s.h"
#include "ui/reports/activity/periodtitle.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/damagedfilenote.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

namespace {

QFont boldPixels(int pixels)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

} // namespace

ActivityPie::ActivityPie(const QString& name, const QString& title, const reportdata::Period& period,
                         QWidget* parent)
    : QWidget(parent)
    , m_period(period)
    , m_fromDate(period.from)
    , m_toDate(period.to)
{
    setObjectName(name);

    auto* bar = new PageBar(QString(), this);
    bar->setTitleWidget(activityparts::periodTitle(title, m_fromDate, m_toDate, 0, bar));

    m_series = new QPieSeries;
    m_series->setObjectName(QStringLiteral("slices"));
    m_chart = new QChart;
    // The chart takes ownership of the series, and the view below takes the chart, so neither
    // needs a parent here.
    m_chart->addSeries(m_series);
    m_chart->setAnimationOptions(QChart::SeriesAnimations);
    m_chart->setAnimationDuration(1500);
    m_chart->legend()->setVisible(true);
    m_chart->legend()->setAlignment(Qt::AlignRight);
    m_chart->legend()->setFont(boldPixels(24));

    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("chart"));
    m_view->setRenderHint(QPainter::Antialiasing);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("pieNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setFont(boldPixels(24));
    m_notice->setStyleSheet(QStringLiteral("color: #616161;"));
    m_notice->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    m_damaged = new DamagedFileNote(this);
    layout->addWidget(m_damaged);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_notice, 1);
}

QString ActivityPie::notice() const
{
    // isHidden tells whether the label itself was hidden, so the answer is right even before the
    // page is on screen, when isVisible would be false.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

QString ActivityPie::sliceLabel(const QString& name, double share)
{
    // Escaping keeps a name with "<" or "&" from being read as markup; the break is added
    // afterwards so that it stays one.
    return name.toHtmlEscaped() + QStringLiteral("<br>") + QString::number(share, 'f', 2) + QLatin1Char('%');
}

QString ActivityPie::noDataText()
{
    return S::reports_noData();
}

void ActivityPie::draw(const QList<Slice>& slices)
{
    m_damaged->refresh();
    m_series->clear();
    // Slices that add up to nothing (sales of other payment types alone)
    // draw no pie either.
    double total = 0;
    for (const Slice& s : slices)
        total += s.share;
    // Written as a negation so that a total that is not a number also ends in the notice, since
    // every comparison with NaN is false.
    if (!(total > 0)) {
        showNotice(noDataText());
        return;
    }
    for (const Slice& s : slices) {
        QPieSlice* slice = m_series->append(sliceLabel(s.name, s.share), s.share);
        // A slice of nothing has no room for a label: it would lie on its
        // neighbour's. The legend still names it.
        slice->setLabelVisible(s.share > 0);
        slice->setLabelFont(boldPixels(16));
    }
    // The legend names each slice without its share.
    const QList<QLegendMarker*> markers = m_chart->legend()->markers(m_series);
    // Markers start with their slice's label, which holds the "<br>" and the share, so the plain
    // names must be set after the slices are appended. Both bounds keep the index inside the
    // shorter list.
    for (int i = 0; i < markers.size() && i < slices.size(); ++i)
        markers[i]->setLabel(slices[i].name);
    m_notice->hide();
    m_view->show();
}

void ActivityPie::drawFailed()
{
    m_damaged->refresh();
    m_series->clear();
    showNotice(QStringLiteral("—"));
}

QList<ActivityPie::Slice> ActivityPie::drawShares(const Result<QList<reportdata::activitycharts::Slice>>& read)
{
    // After a failure the list is empty, just as after a reading without rows; only the notice
    // tells the two apart. Shares that add up to nothing are still returned, though no pie is
    // drawn.
    if (!read.ok()) {
        drawFailed();
        return {};
    }
    QList<Slice> slices;
    for (const reportdata::activitycharts::Slice& s : read.value())
        slices.append({s.name, s.share});
    draw(slices);
    return slices;
}

void ActivityPie::showNotice(const QString& text)
{
    m_notice->setText(text);
    // Hidden rather than emptied, so the notice gets the whole space below the bar.
    m_view->hide();
    m_notice->show();
}
