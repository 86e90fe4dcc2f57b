#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {

// Keys: r029.
void addProfitReportEntries(ReportRegistry& registry)
{
    Q_UNUSED(registry);
}

} // namespace reportentries
