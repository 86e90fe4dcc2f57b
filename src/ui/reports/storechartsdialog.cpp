/*
 * Turns one constant table into chart tiles. A tile's action carries its row index to pushChart,
 * which finds the screen to push there. Titles are stored as functions, so their text is asked for
 * when a dialog is built.
 */
#include "ui/reports/storechartsdialog.h"

#include "base/texts/s.h"
#include "ui/reports/pushoverdialog.h"
#include "ui/widgets/reportitemtile.h"

namespace {

struct ChartEntry {
    QString (*title)();
    QColor accent;
    ScreenId screen;
};

const ChartEntry charts[] = {
    {&S::Stoore1, QColor(0x10B981), ScreenId::Columnsbar},
    {&S::Stoore2, QColor(0x3B82F6), ScreenId::Cirecle},
    {&S::Stoore3, QColor(0x8B5CF6), ScreenId::mabiaattype},
    {&S::Stoore4, QColor(0xF59E0B), ScreenId::Bestfaida},
    {&S::expenses, QColor(0xEF4444), ScreenId::masrofatcercle},
};

} // namespace

QList<ReportMenuDialog::Entry> StoreChartsDialog::chartEntries()
{
    QList<Entry> entries;
    // The entries are made before the dialog exists, so the action captures the index by value and
    // gets its dialog as an argument.
    for (int i = 0; i < int(std::size(charts)); ++i)
        entries.append({charts[i].title(),
                        [i](ReportMenuDialog& dialog) { static_cast<StoreChartsDialog&>(dialog).pushChart(i); },
                        charts[i].accent});
    return entries;
}

StoreChartsDialog::StoreChartsDialog(QWidget* screen, const ReportContext& context)
    : ReportMenuDialog(screen, S::Stoore1(), chartEntries(), Look::Tiles)
    , m_screen(screen)
    , m_context(context)
{
    setObjectName(QStringLiteral("storeChartsDialog"));
    m_entries = findChildren<ReportItemTile*>();
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i]->setObjectName(QStringLiteral("chartEntry%1").arg(i + 1));
}

StoreChartsDialog* StoreChartsDialog::open(const ReportRun& run)
{
    auto* dialog = new StoreChartsDialog(run.screen, run.context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The qualified name is needed because the static open(const ReportRun&) hides QDialog's own.
    dialog->QDialog::open();
    return dialog;
}

void StoreChartsDialog::pushChart(int index)
{
    // The context is held by reference: the period is read at the tap, and the context must
    // outlive the dialog.
    ScreenArgs args;
    args.period = m_context.period;
    pushOverDialog(this, m_screen, charts[index].screen, args);
}
