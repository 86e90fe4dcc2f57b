#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {

// Keys: r01, custsmo, custsmo01 to custsmo09, t04, custstt, custopenblnc, custopenblnc2 to custopenblnc10.
void addPartyReportEntries(ReportRegistry& registry)
{
    Q_UNUSED(registry);
}

} // namespace reportentries
