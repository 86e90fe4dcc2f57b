#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {

// Keys: r3, r19.
void addInvoiceListEntries(ReportRegistry& registry)
{
    Q_UNUSED(registry);
}

} // namespace reportentries
