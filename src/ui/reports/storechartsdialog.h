#pragma once

#include "ui/reports/reportcontext.h"
#include "ui/shared/overlaydialog.h"

#include <QList>

class ReportItemTile;
class QLabel;

// The store charts dialog: five entries, each pushing one chart screen over
// the report period as it stands at the tap. Only its close button closes
// it; while a chart screen is up the dialog waits hidden and comes back when
// the report centre is on top again.
class StoreChartsDialog : public OverlayDialog {
    Q_OBJECT
public:
    StoreChartsDialog(QWidget* screen, const ReportContext& context, const QSize& screenSize);

    // Shows a new one over the report centre without waiting for it.
    static StoreChartsDialog* open(const ReportRun& run);

    ReportItemTile* entry(int index) const { return m_entries.value(index); }
    int entryCount() const { return int(m_entries.size()); }

private:
    void pushChart(int index);
    void comeBackWhenOnTop();

    QWidget* m_screen = nullptr;
    const ReportContext& m_context;
    QList<ReportItemTile*> m_entries;
};
