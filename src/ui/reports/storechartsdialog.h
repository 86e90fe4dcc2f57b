#pragma once

#include "ui/reports/reportcontext.h"
#include "ui/widgets/reportmenudialog.h"

#include <QList>

class ReportItemTile;

// The store charts dialog, on the report menus' Tiles look: five entries,
// each pushing one chart screen over the report period as it stands at the
// tap. Only its close button closes it; while a chart screen is up the
// dialog waits hidden and comes back when the report centre is on top
// again.
class StoreChartsDialog : public ReportMenuDialog {
    Q_OBJECT
public:
    StoreChartsDialog(QWidget* screen, const ReportContext& context);

    // Shows a new one over the report centre without waiting for it.
    static StoreChartsDialog* open(const ReportRun& run);

    ReportItemTile* entry(int index) const { return m_entries.value(index); }
    int entryCount() const { return int(m_entries.size()); }

private:
    static QList<Entry> chartEntries();
    void pushChart(int index);

    QWidget* m_screen = nullptr;
    const ReportContext& m_context;
    QList<ReportItemTile*> m_entries;
};
