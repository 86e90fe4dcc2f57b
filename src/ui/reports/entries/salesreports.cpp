#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {

// Keys: Rapoortbey, r4, r0402, r019, t27, r010.
void addSalesReportEntries(ReportRegistry& registry)
{
    Q_UNUSED(registry);
}

} // namespace reportentries
