#include "ui/reports/storechartsdialog.h"

#include "base/texts/s.h"
#include "ui/shared/icons.h"
#include "ui/shared/reportitemtile.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ChartEntry {
    QString (*title)();
    QColor accent;
    ScreenId screen;
};

const ChartEntry chartEntries[] = {
    {&S::Stoore1, QColor(0x10B981), ScreenId::Columnsbar},
    {&S::Stoore2, QColor(0x3B82F6), ScreenId::Cirecle},
    {&S::Stoore3, QColor(0x8B5CF6), ScreenId::mabiaattype},
    {&S::Stoore4, QColor(0xF59E0B), ScreenId::Bestfaida},
    {&S::expenses, QColor(0xEF4444), ScreenId::masrofatcercle},
};

} // namespace

StoreChartsDialog::StoreChartsDialog(QWidget* screen, const ReportContext& context, const QSize& screenSize)
    : OverlayDialog(screen, 128)
    , m_screen(screen)
    , m_context(context)
{
    setObjectName(QStringLiteral("storeChartsDialog"));
    keepOpenOutside();
    panel()->setFixedWidth(qBound(500, screenSize.width() * 45 / 100, 600));
    panel()->setMaximumHeight(qMin(700, screenSize.height() * 80 / 100));

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(0, 0, 0, 16);

    auto* header = new QFrame(panel());
    header->setObjectName(QStringLiteral("storeChartsHeader"));
    header->setStyleSheet(QStringLiteral("QFrame#storeChartsHeader { background: #1565C0;"
                                         " border-top-left-radius: 14px; border-top-right-radius: 14px; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 8, 12);
    auto* title = new QLabel(S::Stoore1(), header);
    title->setObjectName(QStringLiteral("storeChartsTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 18px; font-weight: bold; }"));
    headerRow->addWidget(title, 1);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("closeStoreCharts"));
    close->setAutoRaise(true);
    close->setIcon(icons::pixmap(icons::Glyph::Close, 22, Qt::white));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    headerRow->addWidget(close);
    column->addWidget(header);

    auto* caption = new QLabel(QStringLiteral("اختر نوع التقرير المطلوب"), panel());
    caption->setObjectName(QStringLiteral("storeChartsCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("QLabel { color: #374151; font-size: 16px; padding: 12px; }"));
    column->addWidget(caption);

    auto* scroll = new QScrollArea(panel());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* items = new QVBoxLayout(list);
    items->setContentsMargins(16, 0, 16, 0);
    items->setSpacing(12);
    for (int i = 0; i < int(std::size(chartEntries)); ++i) {
        auto* tile = new ReportItemTile(chartEntries[i].accent, [this, i] { pushChart(i); },
                                        chartEntries[i].title(), false, list);
        tile->setObjectName(QStringLiteral("chartEntry%1").arg(i + 1));
        tile->setAutoDefault(false);
        m_entries.append(tile);
        items->addWidget(tile);
    }
    items->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

StoreChartsDialog* StoreChartsDialog::open(const ReportRun& run)
{
    auto* dialog = new StoreChartsDialog(run.screen, run.context, run.screenSize);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->QDialog::open();
    return dialog;
}

void StoreChartsDialog::pushChart(int index)
{
    ScreenArgs args;
    args.period = m_context.period;
    hide();
    if (!screens::push(m_screen, chartEntries[index].screen, args)) {
        show();
        return;
    }
    comeBackWhenOnTop();
}

void StoreChartsDialog::comeBackWhenOnTop()
{
    Navigator* nav = Navigator::of(m_screen);
    if (!nav)
        return;
    QPointer<StoreChartsDialog> self(this);
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = connect(nav, &Navigator::changed, this, [this, nav, watch] {
        if (nav->top() != nav->pageOf(m_screen))
            return;
        disconnect(*watch);
        show();
        raise();
        activateWindow();
    });
}
