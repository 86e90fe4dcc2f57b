#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {

// Keys: expenses01 to expenses03, detaiinven1, detaiinven3 to detaiinven7, t270.
void addStockCashReportEntries(ReportRegistry& registry)
{
    Q_UNUSED(registry);
}

} // namespace reportentries
