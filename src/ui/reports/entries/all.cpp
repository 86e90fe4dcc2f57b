/*
 * Builds the registry of the standard reports: one empty registry is handed to each family of
 * entries in turn and returned by value once filled.
 */
#include "ui/reports/entries/entries.h"
#include "ui/reports/reportregistry.h"

ReportRegistry standardRegistry()
{
    ReportRegistry registry;
    reportentries::addCentreEntries(registry);
    reportentries::addInvoiceListEntries(registry);
    reportentries::addSalesReportEntries(registry);
    reportentries::addProfitReportEntries(registry);
    reportentries::addPartyReportEntries(registry);
    reportentries::addPurchaseReportEntries(registry);
    reportentries::addStockCashReportEntries(registry);
    return registry;
}
