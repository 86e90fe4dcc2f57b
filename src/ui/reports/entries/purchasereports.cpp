#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {

// Keys: r30, r041, r042, r043.
void addPurchaseReportEntries(ReportRegistry& registry)
{
    Q_UNUSED(registry);
}

} // namespace reportentries
